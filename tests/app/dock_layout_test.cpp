/*
 * Checks the default dock layout, pane by pane, as rectangles over a square of 1000, and the
 * lookup of pane titles and stored names. The rectangles are compared exactly, without a
 * tolerance.
 */
#include "app/dock_layout.hpp"

#include <gtest/gtest.h>

#include "ui/dock_geometry.hpp"

namespace vel {
namespace {

TEST(DefaultDockLayout, HasTheSixPanesInTheirProportions) {
  DockLayout dock = default_dock_layout();
  ASSERT_TRUE(is_valid_dock_state(dock));
  EXPECT_TRUE(dock.windows.empty());
  auto rects = layout_dock_tree(dock.main, {{0, 0}, {1000, 1000}}, 0);
  // Looks a pane up by its tab and returns the rectangle of its leaf, which must hold that pane
  // alone.
  auto rect_of = [&](Pane pane) {
    auto place = find_dock_tab(dock, pane);
    EXPECT_TRUE(place && place->leaf.surface == main_surface);
    EXPECT_EQ(dock.main.nodes[place->leaf.node].tabs.size(), 1u);
    return rects[place->leaf.node];
  };
  // Left column 18 %, Tools 20 % of the rest, canvas 72 % high, Properties 55 % of the row below it.
  float tools = 180 + 0.8f * 820;
  // Where the row below the canvas is split: 180 + 360.8 = 540.8.
  float relations = 180 + 0.55f * (tools - 180);
  EXPECT_EQ(rect_of(Pane::Repository), (Rect{{0, 0}, {180, 600}}));
  EXPECT_EQ(rect_of(Pane::Views), (Rect{{0, 600}, {180, 1000}}));
  EXPECT_EQ(rect_of(Pane::Tools), (Rect{{tools, 0}, {1000, 1000}}));
  EXPECT_EQ(rect_of(Pane::Canvas), (Rect{{180, 0}, {tools, 720}}));
  EXPECT_EQ(rect_of(Pane::Properties), (Rect{{180, 720}, {relations, 1000}}));
  EXPECT_EQ(rect_of(Pane::Relations), (Rect{{relations, 720}, {tools, 1000}}));
}

TEST(Pane, TitlesAndStoredNames) {
  EXPECT_EQ(pane_title(Pane::Canvas), "Tekencanvas");
  EXPECT_EQ(pane_title(Pane::Relations), "Relaties");
  EXPECT_EQ(stored_name(Pane::Properties), "Properties");
  EXPECT_EQ(value_of_stored_name<Pane>("Tools"), Pane::Tools);
  // A word that is no stored name yields nothing.
  EXPECT_EQ(value_of_stored_name<Pane>("Gereedschap"), std::nullopt);
}

}  // namespace
}  // namespace vel
