#include "ui/toolkit_stack_mark.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <new>
#include <string_view>

#include "support/headless_gui.hpp"

namespace vel::test {
namespace {

// What a step begins before it runs out of memory; the frame must end as the toolkit checks it.
struct Interrupted {
  const char* name;
  std::function<void()> begin;
};

bool reached_innermost = false;

void begin_everything_in_a_window() {
  ImGui::Begin("venster");
  ImGui::PushID("buiten");
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 0, 0, 255));
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, 0.5f);
  ImGui::PushFont(ImGui::GetFont());
  ImGui::PushTextWrapPos(100.0f);
  ImGui::BeginDisabled();
  ImGui::BeginGroup();
  ImGui::SetNextItemOpen(true);
  ImGui::TreeNodeEx("boom");
  ImGui::BeginChild("kind", ImVec2(200, 200));
  if (!ImGui::BeginTable("tabel", 2, ImGuiTableFlags_ScrollY, ImVec2(150, 150))) return;
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  ImGui::PushID(7);
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 255, 0, 255));
  if (!ImGui::BeginTable("binnen", 3)) return;
  ImGui::TableNextColumn();
  ImGui::PushID("cel");
  ImGui::PushClipRect(ImVec2(0, 0), ImVec2(50, 50), true);
  reached_innermost = true;
  ImGui::Button("knop");
}

void begin_dialog_with_a_menu_open() {
  ImGui::OpenPopup("dialoog");
  ImGui::BeginPopupModal("dialoog", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::PushID("in dialoog");
  ImGui::OpenPopup("keuze");
  ImGui::BeginPopup("keuze");
  ImGui::BeginGroup();
  ImGui::Text("open");
}

void begin_menu_bar() {
  ImGui::BeginMainMenuBar();
  ImGui::PushID("menu");
  ImGui::BeginMenu("Bestand");
  ImGui::BeginTooltip();
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(1, 1));
}

class ToolkitStackMarkTest : public ::testing::TestWithParam<Interrupted> {
 protected:
  HeadlessGui gui;
};

// From the frame's own window: every frame ends balanced, and the next frames run the same step again.
TEST_P(ToolkitStackMarkTest, UnwindsAStepCutShortToTheFrameItBeganIn) {
  for (int frame = 0; frame < 3; ++frame) {
    gui.frame([&] {
      const ImGuiContext& g = *ImGui::GetCurrentContext();
      ImGuiWindow* const window = g.CurrentWindow;
      const int ids = window->IDStack.Size;
      const ToolkitStackMark mark;
      try {
        GetParam().begin();
        throw std::bad_alloc();
      } catch (const std::bad_alloc&) {
        mark.unwind();
      }
      EXPECT_EQ(g.CurrentWindow, window);
      EXPECT_EQ(g.CurrentWindowStack.Size, 1);
      EXPECT_EQ(window->IDStack.Size, ids);
      EXPECT_EQ(g.CurrentTable, nullptr);
      EXPECT_EQ(g.GroupStack.Size, 0);
      EXPECT_EQ(g.DisabledStackSize, 0);
      // As the program closes a dialog whose step failed.
      if (g.OpenPopupStack.Size > 0) ImGui::ClosePopupToLevel(0, false);
      // The frame goes on: a window after the step is drawn where it belongs.
      ImGui::Begin("daarna");
      ImGui::Text("verder");
      ImGui::End();
    });
  }
  if (std::string_view(GetParam().name) == "AllKindsInAWindow") {
    EXPECT_TRUE(reached_innermost);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ToolkitStackMarkTest,
                         ::testing::Values(Interrupted{"AllKindsInAWindow", begin_everything_in_a_window},
                                           Interrupted{"DialogWithAPopup", begin_dialog_with_a_menu_open},
                                           Interrupted{"MenuBarWithATooltip", begin_menu_bar}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mark inside a table's cell keeps the table and what was pushed before the mark: the rest of the cell and
// the table's end come after the unwinding as they would have.
TEST(ToolkitStackMark, KeepsWhatWasBegunBeforeTheMark) {
  HeadlessGui gui;
  for (int frame = 0; frame < 3; ++frame) {
    gui.frame([] {
      ImGui::Begin("buiten");
      ImGui::PushID("voor");
      ASSERT_TRUE(ImGui::BeginTable("tabel", 2, ImGuiTableFlags_ScrollY, ImVec2(300, 200)));
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::PushID(3);
      ImGuiTable* const table = ImGui::GetCurrentTable();
      ImGuiWindow* const cell_window = ImGui::GetCurrentWindow();
      const int ids = cell_window->IDStack.Size;
      const ToolkitStackMark mark;
      try {
        ImGui::BeginChild("kind", ImVec2(100, 100));
        if (ImGui::BeginTable("binnen", 2)) {
          ImGui::TableNextColumn();
          ImGui::PushID("diep");
        }
        throw std::bad_alloc();
      } catch (const std::bad_alloc&) {
        mark.unwind();
      }
      EXPECT_EQ(ImGui::GetCurrentTable(), table);
      EXPECT_EQ(ImGui::GetCurrentWindow(), cell_window);
      EXPECT_EQ(cell_window->IDStack.Size, ids);
      ImGui::Text("rest van de cel");
      ImGui::PopID();
      ImGui::EndTable();
      ImGui::PopID();
      ImGui::End();
    });
  }
}

}  // namespace
}  // namespace vel::test
