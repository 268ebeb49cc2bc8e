#include "ui/style.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "support/headless_gui.hpp"

namespace vel {
namespace {

// An open menu over a window full of text: the menu's background, its first shape, covers the text fully.
TEST(ProgramStyle, OpenMenusArePaintedOpaque) {
  test::HeadlessGui gui;
  ImU32 background = 0;
  for (int frame = 0; frame < 2; ++frame) {
    gui.frame([&] {
      ImGui::Begin("tekst");
      for (int i = 0; i < 20; ++i) ImGui::TextUnformatted("tekst achter het menu");
      if (frame == 0) ImGui::OpenPopup("menu");
      if (ImGui::BeginPopup("menu")) {
        ImGui::MenuItem("Openen");
        background = ImGui::GetWindowDrawList()->VtxBuffer[0].col;
        ImGui::EndPopup();
      }
      ImGui::End();
    });
  }
  EXPECT_EQ(background >> IM_COL32_A_SHIFT, 255u);
}

}  // namespace
}  // namespace vel
