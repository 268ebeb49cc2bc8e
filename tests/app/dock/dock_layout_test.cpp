/*
 * Pins the default dock layout by laying its tree out over a square of 1000 and comparing each
 * pane's rectangle, then checks the titles and stored names of panes. Changing a split in the
 * default layout means changing these numbers too.
 */
#include "app/dock/dock_layout.hpp"

#include <gtest/gtest.h>

#include "ui/dock/dock_geometry.hpp"

namespace vel {
namespace {

TEST(DefaultDockLayout, HasTheSixPanesInTheirProportions) {
  DockLayout dock = default_dock_layout();
  ASSERT_TRUE(is_valid_dock_state(dock));
  EXPECT_TRUE(dock.windows.empty());
  // Without a gap between the leaves, the shares translate directly into coordinates.
  auto rects = layout_dock_tree(dock.main, {{0, 0}, {1000, 1000}}, 0);
  auto rect_of = [&](Pane pane) {
    auto place = find_dock_tab(dock, pane);
    EXPECT_TRUE(place && place->leaf.surface == main_surface);
    // A pane sharing its leaf would have the same rectangle as its neighbour, so each must be
    // alone.
    EXPECT_EQ(dock.main.nodes[place->leaf.node].tabs.size(), 1u);
    return rects[place->leaf.node];
  };
  // Left column 18 %, Tools 20 % of the rest, canvas 72 % high, Properties 55 % of the row below it. The
  // compiler may round the proportions a last bit differently from these expressions.
  float tools = 180 + 0.8f * 820;
  float relations = 180 + 0.55f * (tools - 180);
  auto expect_rect = [&](Pane pane, Rect expected) {
    Rect rect = rect_of(pane);
    SCOPED_TRACE(stored_name(pane));
    for (auto [got, want] : {std::pair{rect.min.x, expected.min.x},
                             {rect.min.y, expected.min.y},
                             {rect.max.x, expected.max.x},
                             {rect.max.y, expected.max.y}})
      EXPECT_NEAR(got, want, 1e-3f);
  };
  expect_rect(Pane::Repository, {{0, 0}, {180, 600}});
  expect_rect(Pane::Views, {{0, 600}, {180, 1000}});
  expect_rect(Pane::Tools, {{tools, 0}, {1000, 1000}});
  expect_rect(Pane::Canvas, {{180, 0}, {tools, 720}});
  expect_rect(Pane::Properties, {{180, 720}, {relations, 1000}});
  expect_rect(Pane::Relations, {{relations, 720}, {tools, 1000}});
}

TEST(Pane, TitlesAndStoredNames) {
  EXPECT_EQ(pane_title(Pane::Canvas), "Tekencanvas");
  EXPECT_EQ(pane_title(Pane::Relations), "Relaties");
  EXPECT_EQ(stored_name(Pane::Properties), "Properties");
  EXPECT_EQ(value_of_stored_name<Pane>("Tools"), Pane::Tools);
  // An unknown name gives no value rather than some default pane.
  EXPECT_EQ(value_of_stored_name<Pane>("Gereedschap"), std::nullopt);
}

}  // namespace
}  // namespace vel
