#include <algorithm>
#include <string>
#include <vector>

#include "app/dock_placement.hpp"
#include "app_fixture.hpp"

namespace vel {
namespace {

// Opens the menus of the menu bar and clicks their rows as the toolkit lays them out: menus side by side from
// the bar's left offset, each as wide as its label plus twice the item spacing; rows of frame height in the
// open drop-down "##Menu_00".
class Menus : public test::AppFixture {
 protected:
  void open_menu(std::size_t index) {
    frames(1);  // text is measured with the font of a frame
    const std::vector<std::string> labels = {"Bestand", "Bewerken", "Weergave", "Venster"};
    const ImGuiStyle& style = ImGui::GetStyle();
    float x = std::max({style.WindowPadding.x, style.ItemSpacing.x, style.DisplaySafeAreaPadding.x});
    for (std::size_t i = 0; i < index; ++i)
      x += ImGui::CalcTextSize(labels[i].c_str()).x + 2 * style.ItemSpacing.x;
    x += style.ItemSpacing.x * 0.5f + ImGui::CalcTextSize(labels[index].c_str()).x * 0.5f;
    run(test::click(ImVec2(x, ImGui::GetFrameHeight() * 0.5f)));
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
    run(test::click(ImVec2(window->Pos.x + style.WindowPadding.x + half, y)));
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
    run(test::click(ImVec2(window->Pos.x + window->Size.x * 0.5f, y)));
  }
};

constexpr std::size_t edit_menu = 1, view_menu = 2, window_menu = 3;

TEST_F(Menus, UndoAndRedoEntriesFollowTheHistory) {
  open_menu(edit_menu);
  click_entry(0);  // "Ongedaan maken", disabled on a fresh document
  EXPECT_FALSE(state.history.can_redo());

  edit("Gewijzigd");
  open_menu(edit_menu);
  click_entry(0);
  frames(1);
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  EXPECT_FALSE(state.history.can_undo());

  open_menu(edit_menu);
  click_entry(1);  // "Opnieuw"
  frames(1);
  EXPECT_EQ(state.document.model.name, "Gewijzigd");
}

TEST_F(Menus, SearchEntriesOpenTheSearchAndAddTheReplaceBar) {
  open_menu(edit_menu);
  click_entry(1, true);  // "Zoeken…"
  ASSERT_TRUE(state.search);
  EXPECT_FALSE(state.search->replacement);
  frames(2);  // the query field takes the keyboard
  run(test::typing("klant"));
  open_menu(edit_menu);
  click_entry(0, true);  // "Zoeken en vervangen…": the query stays
  ASSERT_TRUE(state.search);
  EXPECT_EQ(state.search->query, "klant");
  EXPECT_EQ(state.search->replacement, "");
  frames(2);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput);  // the query field has the keyboard
}

TEST_F(Menus, ViewMenuSwitchesTheDisplaySettingsAtOnce) {
  open_menu(view_menu);
  click_frame_row(0);  // "Typenamen in palet tonen"
  EXPECT_TRUE(state.show_type_names);
  click_frame_row(1);  // "Uitlijnen op raster"
  EXPECT_FALSE(state.canvas.snap_to_grid);
  click_frame_row(1, true);  // "Metro"
  EXPECT_EQ(state.canvas.default_routing, Routing::Orthogonal);
  click_frame_row(0, true);  // "Handmatig"
  EXPECT_EQ(state.canvas.default_routing, Routing::Manual);
  click_frame_row(0);
  EXPECT_FALSE(state.show_type_names);
}

TEST_F(Menus, WindowMenuClosesAndReopensPanesAndRestoresTheDefault) {
  open_menu(window_menu);
  click_frame_row(2);  // "Tekencanvas"
  EXPECT_FALSE(find_dock_tab(state.dock, Pane::Canvas));
  click_frame_row(2);
  DockLayout reopened = default_dock_layout();
  set_pane_open(reopened, Pane::Canvas, false);
  set_pane_open(reopened, Pane::Canvas, true);
  EXPECT_EQ(state.dock, reopened);
  click_frame_row(5);  // "Gereedschap"
  EXPECT_FALSE(find_dock_tab(state.dock, Pane::Tools));

  click_entry(0, true);  // "Standaardindeling herstellen"
  EXPECT_EQ(state.dock, default_dock_layout());
}

}  // namespace
}  // namespace vel
