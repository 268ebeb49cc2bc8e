/*
 * Checks the dock state through integer tabs: splitting, removing and moving them, the validity
 * rules, and the geometry of drops and separators. Most cases start from one tab or from three
 * leaves, change the state, then look a tab up again and compare its leaf, rectangle or the focus.
 * Places are looked up afresh after a change because node and window indices can shift. Surface 1
 * is the first floating window, surface 2 the second.
 */
#include "ui/dock/dock_state.hpp"

#include <gtest/gtest.h>

#include "ui/dock/dock_geometry.hpp"

namespace vel {
namespace {

using Dock = DockState<int>;

std::vector<int> tabs_at(const Dock& dock, DockPlace leaf) {
  return dock_tree(dock, leaf.surface).nodes[leaf.node].tabs;
}

// A missing tab fails the test but still yields a default place, so the remaining checks run.
DockPlace leaf_of(const Dock& dock, int tab) {
  auto place = find_dock_tab(dock, tab);
  EXPECT_TRUE(place) << "tab " << tab;
  return place ? place->leaf : DockPlace{};
}

// Lays the tree out without gaps, so a fraction of 0.25 puts an edge at exactly 250 in the default
// area.
Rect rect_of(const Dock& dock, int tab, Rect area = {{0, 0}, {1000, 1000}}) {
  DockPlace leaf = leaf_of(dock, tab);
  return layout_dock_tree(dock_tree(dock, leaf.surface), area, 0)[leaf.node];
}

// Main area: 1 | (2 over 3).
Dock three_leaves() {
  // In the default area tab 1 gets x 0 to 500 at full height; tab 2 gets the right half down to y
  // 500, and tab 3 the part below it.
  Dock dock = new_dock_state(1);
  auto parts = split_dock_node(dock, {main_surface, 0}, DockSplit::Right, 0.5f, {2});
  split_dock_node(dock, {main_surface, parts.added}, DockSplit::Below, 0.5f, {3});
  return dock;
}

// The fraction belongs to the left or upper part, whichever tabs are there: at 0.25 a Left split
// gives the new tabs 250 of the width, a Right split leaves the old tab 250.
TEST(DockSplit, PutsTheNewTabsOnTheAskedSideWithTheFractionForTheFirstPart) {
  struct Case {
    DockSplit side;
    Rect old_part, new_part;
  };
  const Case cases[] = {
      {DockSplit::Left, {{250, 0}, {1000, 1000}}, {{0, 0}, {250, 1000}}},
      {DockSplit::Right, {{0, 0}, {250, 1000}}, {{250, 0}, {1000, 1000}}},
      {DockSplit::Above, {{0, 250}, {1000, 1000}}, {{0, 0}, {1000, 250}}},
      {DockSplit::Below, {{0, 0}, {1000, 250}}, {{0, 250}, {1000, 1000}}},
  };
  for (const auto& c : cases) {
    Dock dock = new_dock_state(1);
    auto parts = split_dock_node(dock, {main_surface, 0}, c.side, 0.25f, {2, 3});
    EXPECT_EQ(tabs_at(dock, {main_surface, parts.former}), std::vector<int>{1});
    EXPECT_EQ(tabs_at(dock, {main_surface, parts.added}), (std::vector<int>{2, 3}));
    EXPECT_EQ(rect_of(dock, 1), c.old_part);
    EXPECT_EQ(rect_of(dock, 2), c.new_part);
    EXPECT_EQ(dock.focus, (DockPlace{main_surface, parts.added}));
    EXPECT_TRUE(is_valid_dock_state(dock));
  }
}

TEST(DockRemove, AnEmptiedLeafGivesItsPlaceToItsSiblingAndIdsFollow) {
  Dock dock = three_leaves();
  // Focus sits on the leaf that survives, so its place must still name tab 3 after the nodes are
  // renumbered.
  dock.focus = leaf_of(dock, 3);
  EXPECT_EQ(remove_dock_tab(dock, *find_dock_tab(dock, 2)), 2);
  EXPECT_FALSE(find_dock_tab(dock, 2));
  // Three leaves need two splits, five nodes in all; losing a leaf also removes its parent split,
  // which leaves three.
  EXPECT_EQ(dock.main.nodes.size(), 3u);
  EXPECT_EQ(rect_of(dock, 3), (Rect{{500, 0}, {1000, 1000}}));
  EXPECT_EQ(dock.focus, leaf_of(dock, 3));
  EXPECT_TRUE(is_valid_dock_state(dock));

  // This empties the focused leaf, so focus becomes none instead of passing to tab 1.
  remove_dock_tab(dock, *find_dock_tab(dock, 3));
  EXPECT_EQ(dock.main.nodes.size(), 1u);
  EXPECT_EQ(dock.focus, std::nullopt);
  remove_dock_tab(dock, *find_dock_tab(dock, 1));
  // The main area may be left without any node and the state is still valid.
  EXPECT_TRUE(dock.main.empty());
  EXPECT_TRUE(is_valid_dock_state(dock));
}

TEST(DockRemove, KeepsTheActiveTabWhereItCan) {
  Dock dock = new_dock_state(1);
  dock.main.nodes[0].tabs = {1, 2, 3};
  dock.main.nodes[0].active = 2;
  remove_dock_tab(dock, {{main_surface, 0}, 0});
  EXPECT_EQ(dock.main.nodes[0].active, 1u);  // still tab 3
  // Tab 3, now at index 1, is itself the active tab; with it gone, the active index falls back to
  // 0, the remaining tab 2.
  remove_dock_tab(dock, {{main_surface, 0}, 1});
  EXPECT_EQ(dock.main.nodes[0].active, 0u);
}

TEST(DockRemove, AnEmptiedFloatingWindowClosesAndLaterWindowsMoveUp) {
  Dock dock = new_dock_state(1);
  dock.windows.push_back({{{10, 10}, {200, 200}}, new_dock_tree<int>({2})});
  dock.windows.push_back({{{30, 30}, {300, 300}}, new_dock_tree<int>({3})});
  // Focus is on the second window, which becomes surface 1 once the first one closes.
  dock.focus = DockPlace{2, 0};
  remove_dock_tab(dock, *find_dock_tab(dock, 2));
  ASSERT_EQ(dock.windows.size(), 1u);
  EXPECT_EQ(dock.windows[0].tree.nodes[0].tabs, std::vector<int>{3});
  EXPECT_EQ(dock.focus, (DockPlace{1, 0}));
}

TEST(DockMove, DropsOntoATabBarASideANewWindowOrAnEmptyArea) {
  {
    Dock dock = three_leaves();
    move_dock_tab(dock, *find_dock_tab(dock, 1),
                  {.kind = DockDropKind::Tabs, .leaf = leaf_of(dock, 3), .index = 0});
    // Tab 1 leaves its leaf empty, so the left half disappears and the split of 2 over 3 fills the
    // whole area.
    EXPECT_EQ(dock.main.nodes.size(), 3u);
    EXPECT_EQ(tabs_at(dock, leaf_of(dock, 3)), (std::vector<int>{1, 3}));
    EXPECT_EQ(rect_of(dock, 2), (Rect{{0, 0}, {1000, 500}}));
  }
  {
    // Index 9 lies past the end of a one-tab bar, so tab 3 is appended at index 1, becomes active
    // and takes the focus along.
    Dock dock = three_leaves();
    move_dock_tab(dock, *find_dock_tab(dock, 3),
                  {.kind = DockDropKind::Tabs, .leaf = leaf_of(dock, 2), .index = 9});
    EXPECT_EQ(tabs_at(dock, leaf_of(dock, 2)), (std::vector<int>{2, 3}));
    EXPECT_EQ(dock_tree(dock, main_surface).nodes[leaf_of(dock, 2).node].active, 1u);
    EXPECT_EQ(dock.focus, leaf_of(dock, 3));
  }
  {
    // The drop halves tab 1's leaf, while tab 2 inherits the place tab 3 left and fills the right
    // half.
    Dock dock = three_leaves();
    move_dock_tab(dock, *find_dock_tab(dock, 3),
                  {.kind = DockDropKind::Split, .leaf = leaf_of(dock, 1), .side = DockSplit::Above});
    EXPECT_EQ(rect_of(dock, 3), (Rect{{0, 0}, {500, 500}}));
    EXPECT_EQ(rect_of(dock, 1), (Rect{{0, 500}, {500, 1000}}));
    EXPECT_EQ(rect_of(dock, 2), (Rect{{500, 0}, {1000, 1000}}));
    EXPECT_TRUE(is_valid_dock_state(dock));
  }
  {
    Dock dock = three_leaves();
    Rect where{{5, 5}, {105, 105}};
    move_dock_tab(dock, *find_dock_tab(dock, 2), {.kind = DockDropKind::Window, .window = where});
    ASSERT_EQ(dock.windows.size(), 1u);
    EXPECT_EQ(dock.windows[0].rect, where);
    EXPECT_EQ(leaf_of(dock, 2), (DockPlace{1, 0}));
    EXPECT_EQ(dock.focus, (DockPlace{1, 0}));
    // and back into the emptied main area
    remove_dock_tab(dock, *find_dock_tab(dock, 1));
    remove_dock_tab(dock, *find_dock_tab(dock, 3));
    // The main area has no nodes by now, so node 0 stands for the empty area itself; the drop
    // creates its root leaf, and the emptied window closes.
    move_dock_tab(dock, *find_dock_tab(dock, 2), {.kind = DockDropKind::Tabs, .leaf = {main_surface, 0}});
    EXPECT_TRUE(dock.windows.empty());
    EXPECT_EQ(leaf_of(dock, 2), (DockPlace{main_surface, 0}));
    EXPECT_TRUE(is_valid_dock_state(dock));
  }
}

TEST(DockMove, WithinOneLeafReordersAndALoneTabStaysPut) {
  Dock dock = new_dock_state(1);
  dock.main.nodes[0].tabs = {1, 2, 3};
  // Index 3 is the end of the bar, so tab 1 finishes at position 2 and is active there.
  move_dock_tab(dock, {{main_surface, 0}, 0},
                {.kind = DockDropKind::Tabs, .leaf = {main_surface, 0}, .index = 3});
  EXPECT_EQ(dock.main.nodes[0].tabs, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(dock.main.nodes[0].active, 2u);
  // Tabs 2 and 3 remain in the leaf, so tab 1 can be split off from its own leaf.
  move_dock_tab(dock, {{main_surface, 0}, 2},
                {.kind = DockDropKind::Split, .leaf = {main_surface, 0}, .side = DockSplit::Right});
  EXPECT_EQ(rect_of(dock, 1), (Rect{{500, 0}, {1000, 1000}}));

  // Tab 1 is now alone, and a split of its own leaf would leave nothing beside it; the whole
  // state, focus included, must stay equal.
  Dock before = dock;
  move_dock_tab(dock, *find_dock_tab(dock, 1),
                {.kind = DockDropKind::Split, .leaf = leaf_of(dock, 1), .side = DockSplit::Left});
  EXPECT_EQ(dock, before);
}

TEST(DockValidity, RefusesBrokenTreesRepeatedTabsAndAStrayFocus) {
  // Each case changes a fresh valid state in one way, so a refusal can be put down to that change
  // alone.
  auto broken = [](auto change) {
    Dock dock = three_leaves();
    change(dock);
    return !is_valid_dock_state(dock);
  };
  EXPECT_TRUE(is_valid_dock_state(three_leaves()));
  EXPECT_TRUE(broken([](Dock& d) { d.main.nodes[0].second = 0; }));    // cycle
  EXPECT_TRUE(broken([](Dock& d) { d.main.nodes[0].second = 1; }));    // shared child, orphan
  EXPECT_TRUE(broken([](Dock& d) { d.main.nodes[0].second = 99; }));   // out of range
  EXPECT_TRUE(broken([](Dock& d) { d.main.nodes[1].tabs.clear(); }));  // empty leaf
  // The leaf holds a single tab, so 0 is its only valid active index.
  EXPECT_TRUE(broken([](Dock& d) { d.main.nodes[1].active = 1; }));
  EXPECT_TRUE(broken([](Dock& d) { d.main.nodes[0].fraction = 1.5f; }));
  EXPECT_TRUE(broken([](Dock& d) { d.main.nodes.push_back({.tabs = {7}}); }));  // unreachable
  EXPECT_TRUE(broken([](Dock& d) { d.main.nodes[1].tabs.push_back(3); }));      // 3 twice
  // Tab 2 is already in the main area: a tab must be unique across all surfaces, not just within
  // one tree.
  EXPECT_TRUE(broken([](Dock& d) { d.windows.push_back({{}, new_dock_tree<int>({2})}); }));
  // Unlike the main area, a floating window may not be empty.
  EXPECT_TRUE(broken([](Dock& d) { d.windows.push_back({{}, {}}); }));
  // There are no floating windows here, so surface 1 does not exist.
  EXPECT_TRUE(broken([](Dock& d) { d.focus = DockPlace{1, 0}; }));
  // The tree has five nodes, so index 5 is the first one past the end.
  EXPECT_TRUE(broken([](Dock& d) { d.focus = DockPlace{0, 5}; }));
  // The counterpart of the repeated tab 2 above: the same window with an unused tab is accepted.
  EXPECT_FALSE(broken([](Dock& d) { d.windows.push_back({{}, new_dock_tree<int>({4})}); }));
}

// In this body the side zones are 100 wide and the upper and lower ones 50 high. The point (20, 5)
// lies in both the left and the upper zone, and the nearer top edge wins; (120, 100) is just
// outside the left zone.
TEST(DockGeometry, BodySidesAreTheOuterQuartersNearestEdgeFirst) {
  Rect body{{0, 0}, {400, 200}};
  struct Case {
    Point at;
    std::optional<DockSplit> side;
  };
  const Case cases[] = {
      {{10, 100}, DockSplit::Left},   {{390, 100}, DockSplit::Right}, {{200, 10}, DockSplit::Above},
      {{200, 190}, DockSplit::Below}, {{200, 100}, std::nullopt},     {{20, 5}, DockSplit::Above},
      {{120, 100}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(dock_body_side(body, c.at), c.side) << c.at.x << "," << c.at.y;
}

TEST(DockGeometry, SeparatorDragFollowsThePointerWithinLimits) {
  Rect area{{100, 0}, {504, 100}};  // 400 pixels of content and a 4-pixel gap
  // The pointer marks the middle of the gap: 202 - 100 - 2 = 100 of 400 pixels, hence 0.25.
  EXPECT_FLOAT_EQ(dock_fraction_at(area, DockNodeKind::Horizontal, {202, 50}, 4, 20), 0.25f);
  // A pointer left of the area is held at the 20-pixel minimum of the first part: 20 / 400 = 0.05.
  EXPECT_FLOAT_EQ(dock_fraction_at(area, DockNodeKind::Horizontal, {0, 50}, 4, 20), 0.05f);
  // Downwards 100 - 4 = 96 pixels are shared, and the second part keeps its 20.
  EXPECT_FLOAT_EQ(dock_fraction_at(area, DockNodeKind::Vertical, {0, 1000}, 4, 20), 1 - 20.0f / 96);
  // The reverse of the first drag: the first part ends at 100 + 0.25 * 400 = 200, and the second
  // starts after the gap.
  auto [first, second] = split_dock_rect(area, DockNodeKind::Horizontal, 0.25f, 4);
  EXPECT_FLOAT_EQ(first.max.x, 200);
  EXPECT_FLOAT_EQ(second.min.x, 204);
}

}  // namespace
}  // namespace vel
