/*
 * Checks where panes land when they are opened, closed or placed at a side of the main area.
 * Layouts are built by closing or floating panes of the default one, changed by one call, and
 * compared as rectangles over a square of 1000 or as whole layouts. Side panes take 20 percent of
 * the width or 25 percent of the height, and the canvas takes 70 percent of either.
 */
#include "app/dock/dock_placement.hpp"

#include <gtest/gtest.h>

#include "app/dock/dock_layout.hpp"
#include "ui/dock/dock_geometry.hpp"

namespace vel {
namespace {

constexpr Rect main_area{{0, 0}, {1000, 1000}};

// The rectangle of the pane's leaf in the main area laid out over 1000 by 1000, or none when the pane is not
// docked in the main area.
std::optional<Rect> docked_rect(const DockLayout& dock, Pane pane) {
  auto place = find_dock_tab(dock, pane);
  // A floating pane has a leaf as well, but its node index belongs to another tree and would pick
  // a wrong rectangle here.
  if (!place || place->leaf.surface != main_surface) return std::nullopt;
  return layout_dock_tree(dock.main, main_area, 0)[place->leaf.node];
}

// The default layout with the given panes closed, as the start for opening them again.
DockLayout without(std::initializer_list<Pane> panes) {
  DockLayout dock = default_dock_layout();
  for (Pane pane : panes) set_pane_open(dock, pane, false);
  return dock;
}

// Moves the pane into a floating window of its own.
void float_pane(DockLayout& dock, Pane pane) {
  DockDrop drop{.kind = DockDropKind::Window, .window = {{10, 10}, {300, 200}}};
  // The pane must be present in the layout, since its place is dereferenced unchecked.
  move_dock_tab(dock, *find_dock_tab(dock, pane), drop);
}

TEST(SetPaneOpen, OpensEachPaneAtItsPlace) {
  struct Case {
    const char* name;
    DockLayout dock;
    Pane pane;
    Rect expected;
  };
  // Repository is open but floats, so Views cannot go beneath it and falls back to the left side,
  // just as when Repository is closed.
  DockLayout repository_floating = without({Pane::Views});
  float_pane(repository_floating, Pane::Repository);
  DockLayout properties_floating = without({Pane::Relations});
  // The same for Relations, which normally goes to the right of Properties and here falls back to
  // the bottom.
  float_pane(properties_floating, Pane::Properties);
  // Repository holds the upper 600 of the left 180 once Views is gone.
  Case cases[] = {
      {"views under repository", without({Pane::Views}), Pane::Views, {{0, 600}, {180, 1000}}},
      {"views without repository",
       without({Pane::Views, Pane::Repository}),
       Pane::Views,
       {{0, 0}, {200, 1000}}},
      {"views with repository floating", repository_floating, Pane::Views, {{0, 0}, {200, 1000}}},
      {"relations without properties",
       without({Pane::Relations, Pane::Properties}),
       Pane::Relations,
       {{0, 750}, {1000, 1000}}},
      {"relations with properties floating", properties_floating, Pane::Relations, {{0, 750}, {1000, 1000}}},
      {"repository", without({Pane::Repository}), Pane::Repository, {{0, 0}, {200, 1000}}},
      {"properties", without({Pane::Properties}), Pane::Properties, {{0, 750}, {1000, 1000}}},
      {"tools", without({Pane::Tools}), Pane::Tools, {{800, 0}, {1000, 1000}}},
      {"canvas", without({Pane::Canvas}), Pane::Canvas, {{300, 0}, {1000, 1000}}},
  };
  // Taken by reference and not const, because opening the pane changes the layout kept in the
  // case.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_pane_open(c.dock, c.pane, true);
    EXPECT_TRUE(is_valid_dock_state(c.dock));
    EXPECT_EQ(docked_rect(c.dock, c.pane), c.expected);
  }
}

TEST(SetPaneOpen, RelationsTakesTheRight45PercentOfProperties) {
  DockLayout dock = without({Pane::Relations});
  // Measured before Relations opens, as opening it shrinks Properties.
  Rect properties = *docked_rect(dock, Pane::Properties);
  set_pane_open(dock, Pane::Relations, true);
  // A Properties pane 656 wide would keep 360.8 and give the remaining 295.2 to Relations.
  float split = properties.min.x + 0.55f * properties.width();
  EXPECT_EQ(docked_rect(dock, Pane::Properties), (Rect{properties.min, {split, properties.max.y}}));
  EXPECT_EQ(docked_rect(dock, Pane::Relations), (Rect{{split, properties.min.y}, properties.max}));
}

TEST(SetPaneOpen, OpeningAPresentOrClosingAMissingPaneChangesNothing) {
  DockLayout dock = default_dock_layout();
  set_pane_open(dock, Pane::Tools, true);
  EXPECT_EQ(dock, default_dock_layout());
  DockLayout closed = without({Pane::Tools});
  DockLayout before = closed;
  set_pane_open(closed, Pane::Tools, false);
  EXPECT_EQ(closed, before);
}

TEST(SetPaneOpen, ClosingRemovesThePaneFromAFloatingWindowToo) {
  DockLayout dock = default_dock_layout();
  float_pane(dock, Pane::Relations);
  ASSERT_EQ(dock.windows.size(), 1u);
  // The window held nothing but this pane, so it has to disappear along with it.
  set_pane_open(dock, Pane::Relations, false);
  EXPECT_FALSE(find_dock_tab(dock, Pane::Relations));
  EXPECT_TRUE(dock.windows.empty());
}

TEST(SetPaneOpen, AfterClosingEveryPaneOpeningOneLeavesItAlone) {
  DockLayout dock = default_dock_layout();
  float_pane(dock, Pane::Tools);
  // Tools is left out of the list because it floats: the main area becomes empty while a window
  // still exists.
  for (Pane pane : {Pane::Repository, Pane::Canvas, Pane::Properties, Pane::Views, Pane::Relations})
    set_pane_open(dock, pane, false);
  EXPECT_TRUE(dock.main.empty());
  set_pane_open(dock, Pane::Views, true);
  EXPECT_EQ(dock, new_dock_state(Pane::Views));  // the floating Tools went with the old layout
}

TEST(PlacePaneAtSide, TakesItsShareOfTheWholeMainArea) {
  struct Case {
    Pane pane;
    DockSide side;
    Rect expected;
  };
  // The shares are of the whole area, not of the leaf the pane came from: Views at the right takes
  // 800 to 1000 over the full height.
  Case cases[] = {
      {Pane::Views, DockSide::Left, {{0, 0}, {200, 1000}}},
      {Pane::Views, DockSide::Right, {{800, 0}, {1000, 1000}}},
      {Pane::Views, DockSide::Top, {{0, 0}, {1000, 250}}},
      {Pane::Views, DockSide::Bottom, {{0, 750}, {1000, 1000}}},
      {Pane::Canvas, DockSide::Left, {{0, 0}, {700, 1000}}},
      {Pane::Canvas, DockSide::Right, {{300, 0}, {1000, 1000}}},
      {Pane::Canvas, DockSide::Top, {{0, 0}, {1000, 700}}},
      {Pane::Canvas, DockSide::Bottom, {{0, 300}, {1000, 1000}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    // Each case starts from a fresh layout, so an earlier placement cannot shift a later one.
    DockLayout dock = default_dock_layout();
    place_pane_at_side(dock, c.pane, c.side);
    EXPECT_TRUE(is_valid_dock_state(dock));
    EXPECT_EQ(docked_rect(dock, c.pane), c.expected);
  }
}

TEST(PlacePaneAtSide, MovesAFloatingPaneBackIntoTheMainArea) {
  DockLayout dock = default_dock_layout();
  float_pane(dock, Pane::Properties);
  place_pane_at_side(dock, Pane::Properties, DockSide::Top);
  // The pane is moved and not copied, so its emptied window goes.
  EXPECT_TRUE(dock.windows.empty());
  EXPECT_EQ(docked_rect(dock, Pane::Properties), (Rect{{0, 0}, {1000, 250}}));
}

TEST(PlacePaneAtSide, TheOnlyDockedPaneStaysAloneAndFloatingWindowsGo) {
  DockLayout dock = new_dock_state(Pane::Canvas);
  // Tools is docked beside Canvas first, as a pane must be in the layout before it can float.
  set_pane_open(dock, Pane::Tools, true);
  float_pane(dock, Pane::Tools);
  // Canvas is the only pane left in the main area, so there is nothing to split against and the
  // side makes no difference.
  place_pane_at_side(dock, Pane::Canvas, DockSide::Bottom);
  EXPECT_EQ(dock, new_dock_state(Pane::Canvas));
}

}  // namespace
}  // namespace vel
