/*
 * Drags and clicks dock tabs with simulated pointer input and then reads the dock state. The
 * fixture works out where a tab lies by laying out the dock tree over the central panel, so frames
 * must have been drawn before a position is asked for.
 */
#include "app/app_fixture.hpp"
#include "app/dock/pane_viewer.hpp"
#include "ui/dock/dock_geometry.hpp"

namespace vel {
namespace {

class DockArea : public test::AppFixture {
 protected:
  // The dock area inside the central panel, as the last frame laid it out.
  Rect area() {
    ImGuiWindow* panel = ImGui::FindWindowByName("centraal");
    EXPECT_NE(panel, nullptr);
    ImVec2 padding = ImGui::GetStyle().WindowPadding;
    return {{panel->Pos.x + padding.x, panel->Pos.y + padding.y},
            {panel->Pos.x + panel->Size.x - padding.x, panel->Pos.y + panel->Size.y - padding.y}};
  }
  ImVec2 tab_of(Pane pane) {
    auto place = find_dock_tab(state.dock, pane);
    EXPECT_TRUE(place && place->leaf.surface == main_surface);
    // The same gap between leaves as on screen is needed, or the point found would drift from the
    // drawn tab.
    Rect leaf = layout_dock_tree(state.dock.main, area(), dock_detail::separator_gap)[place->leaf.node];
    // Just inside the leaf's left edge, which hits its first tab; a pane further along the tab bar
    // would be missed.
    return {leaf.min.x + 12.0f, leaf.min.y + ImGui::GetFrameHeight() * 0.5f};
  }
  void drag(ImVec2 from, ImVec2 to) {
    using namespace test::input;
    // The first move takes the pointer well away from the press, so that it counts as a drag and
    // not a click.
    run({MouseMove{from}, MouseDown{}, MouseMove{{from.x + 30.0f, from.y + 30.0f}}, MouseMove{to}, Idle{},
         MouseUp{}, Idle{}});
  }
};

TEST_F(DockArea, ATabDraggedToTheLeftEdgePlacesItsPaneThere) {
  frames(2);
  Rect dock = area();
  drag(tab_of(Pane::Tools), {dock.min.x + 10.0f, (dock.min.y + dock.max.y) * 0.5f});
  const auto& root = state.dock.main.nodes[0];
  ASSERT_EQ(root.kind, DockNodeKind::Horizontal);
  EXPECT_FLOAT_EQ(root.fraction, 0.2f);
  // The first child of a horizontal split is its left part.
  EXPECT_EQ(state.dock.main.nodes[root.first].tabs, std::vector<Pane>{Pane::Tools});
  EXPECT_TRUE(is_valid_dock_state(state.dock));
  EXPECT_FALSE(state.dragged_pane);
  EXPECT_FALSE(state.hovered_dock_side);
}

TEST_F(DockArea, ATabClickedWithoutMovingStaysWhereItWas) {
  frames(2);
  run(test::click(tab_of(Pane::Views)));
  frames(1);
  auto place = find_dock_tab(state.dock, Pane::Views);
  DockLayout expected = default_dock_layout();
  EXPECT_EQ(state.dock.main, expected.main);
  EXPECT_FALSE(state.dragged_pane);
  EXPECT_EQ(state.dock.focus, place->leaf);
}

}  // namespace
}  // namespace vel
