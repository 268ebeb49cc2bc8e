#include "app/panes.hpp"

#include <imgui.h>

#include <string_view>

#include "app/canvas_pane.hpp"

namespace vel {

namespace {

// The atlas holds one face only, so bold is the text drawn a second time one pixel to the right.
void show_bold_label(std::string_view text) {
  ImVec2 at = ImGui::GetCursorScreenPos();
  const char* end = text.data() + text.size();
  ImGui::TextUnformatted(text.data(), end);
  ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + 1.0f, at.y), ImGui::GetColorU32(ImGuiCol_Text),
                                      text.data(), end);
}

void show_repository_pane(const AppState& state) {
  show_bold_label(state.document.model.name);
}

}  // namespace

void show_pane(AppState& state, Pane pane) {
  switch (pane) {
    case Pane::Repository:
      show_repository_pane(state);
      break;
    case Pane::Canvas:
      show_canvas_pane(state);
      break;
    case Pane::Properties:
    case Pane::Tools:
    case Pane::Views:
    case Pane::Relations:
      break;
  }
}

}  // namespace vel
