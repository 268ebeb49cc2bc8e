#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app_fixture.hpp"

namespace vel::test {

// Opens the menus of the menu bar and clicks their rows as the toolkit lays them out: menus side by side from
// the bar's left offset, each as wide as its label plus twice the item spacing; rows of frame height in the
// open drop-down "##Menu_00".
class Menus : public AppFixture {
 protected:
  void open_menu(std::size_t index) {
    frames(1);  // text is measured with the font of a frame
    const std::vector<std::string> labels = {"Bestand", "Bewerken", "Repository", "Weergave", "Venster"};
    const ImGuiStyle& style = ImGui::GetStyle();
    float x = std::max({style.WindowPadding.x, style.ItemSpacing.x, style.DisplaySafeAreaPadding.x});
    for (std::size_t i = 0; i < index; ++i)
      x += ImGui::CalcTextSize(labels[i].c_str()).x + 2 * style.ItemSpacing.x;
    x += style.ItemSpacing.x * 0.5f + ImGui::CalcTextSize(labels[index].c_str()).x * 0.5f;
    run(click(ImVec2(x, ImGui::GetFrameHeight() * 0.5f)));
    frames(1);
  }
  ImGuiWindow* menu() {
    ImGuiWindow* window = ImGui::FindWindowByName("##Menu_00");
    EXPECT_NE(window, nullptr);
    return window;
  }
  // A checkbox or radio button, counted from the first row or, with `from_bottom`, from the last.
  void click_frame_row(std::size_t row, bool from_bottom = false) {
    const ImGuiStyle& style = ImGui::GetStyle();
    float step = ImGui::GetFrameHeight() + style.ItemSpacing.y;
    float half = ImGui::GetFrameHeight() * 0.5f;
    ImGuiWindow* window = menu();
    float y = from_bottom ? window->Pos.y + window->Size.y - style.WindowPadding.y - half - row * step
                          : window->Pos.y + style.WindowPadding.y + half + row * step;
    run(click(ImVec2(window->Pos.x + style.WindowPadding.x + half, y)));
  }
  // A plain menu entry, counted from the first or, with `from_bottom`, from the last, in a run of entries
  // without separators.
  void click_entry(std::size_t row, bool from_bottom = false) {
    const ImGuiStyle& style = ImGui::GetStyle();
    float half = ImGui::GetFontSize() * 0.5f;
    float step = ImGui::GetFontSize() + style.ItemSpacing.y;
    ImGuiWindow* window = menu();
    float y = from_bottom ? window->Pos.y + window->Size.y - style.WindowPadding.y - half - row * step
                          : window->Pos.y + style.WindowPadding.y + half + row * step;
    run(click(ImVec2(window->Pos.x + window->Size.x * 0.5f, y)));
  }
};

inline constexpr std::size_t edit_menu = 1, repository_menu = 2, view_menu = 3, window_menu = 4;

}  // namespace vel::test
