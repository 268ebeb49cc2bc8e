#pragma once

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app/app_state.hpp"
#include "app/create_app.hpp"
#include "app/frame.hpp"
#include "noted_change_guard.hpp"
#include "support/fake_platform.hpp"
#include "support/headless_gui.hpp"
#include "support/temp_dir.hpp"

namespace vel::test {

// The application as the shell runs it, on a headless toolkit context with fake platform services.
class AppFixture : public ::testing::Test {
 protected:
  AppState state = create_app(nullptr, {});
  FakePlatform platform;
  HeadlessGui gui;
  TempDir temp;
  NotedChangeGuard noted_changes{state};

  // One frame of the application; every frame checks that a change of the document was noted.
  void update() {
    update_frame(state, platform.services());
    noted_changes.check(state);
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) gui.frame([&] { update(); });
  }
  void run(const InputScript& script) {
    gui.run(script, [&] { update(); });
  }
  // A change of the document as an editing pane makes and notes it, followed by the input that carried it and
  // a quiet frame, so that the debounced snapshot records it.
  void edit(const std::string& model_name) {
    state.document.model.name = model_name;
    note_document_change(state, whole_document_change());
    run(click(ImVec2(600.0f, 400.0f)));
    frames(1);
  }
  bool popup_open(const char* id) {
    bool open = false;
    gui.frame([&] {
      update();
      open = ImGui::IsPopupOpen(id);
    });
    return open;
  }
  // Whether the dialog of that id was drawn on the last frame.
  bool dialog_shown(const char* id) const {
    const ImGuiWindow* window = ImGui::FindWindowByName(id);
    return window != nullptr && window->Active;
  }
  // Whether it was drawn and lies above every other dialog.
  bool dialog_on_top(const char* id) const {
    return dialog_shown(id) && ImGui::GetTopMostPopupModal() == ImGui::FindWindowByName(id);
  }
  // Clicks one of the three buttons of "Wijzigingen opslaan?" (0 Opslaan, 1 Niet opslaan, 2 Annuleren).
  void choose_in_unsaved_dialog(std::size_t button) {
    frames(1);  // a dialog sized to its content is laid out on its second frame
    ImVec2 at = gui.button_in_last_row("niet-opgeslagen", {"Opslaan", "Niet opslaan", "Annuleren"}, button);
    run(click(at));
  }
};

}  // namespace vel::test
