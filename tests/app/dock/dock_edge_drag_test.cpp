/*
 * Tests the geometry and the steps of dragging a pane to an edge of the dock area, without a
 * window. A hit test finds the side, a step function keeps the hovered side while the button is
 * held and places the pane on release, and further functions give the zones' shapes and colours.
 */
#include "app/dock/dock_edge_drag.hpp"

#include <gtest/gtest.h>

#include "app/dock/dock_layout.hpp"

namespace vel {
namespace {

constexpr Rect drag_area{{100, 50}, {900, 650}};

TEST(DockEdgeHit, FindsTheNearestEdgeWithinTheZones) {
  struct Case {
    Point point;
    std::optional<DockEdgeHit> expected;
  };
  // The area is 800 by 600 and the nearest edge wins: {120, 60} lies 20 from the left but 10 from
  // the top, so it hits the top. Points outside the area hit nothing, however near.
  Case cases[] = {
      {{110, 300}, DockEdgeHit{DockSide::Left, 10}},
      {{890, 300}, DockEdgeHit{DockSide::Right, 10}},
      {{500, 60}, DockEdgeHit{DockSide::Top, 10}},
      {{500, 640}, DockEdgeHit{DockSide::Bottom, 10}},
      {{120, 70}, DockEdgeHit{DockSide::Left, 20}},    // tie: the earlier side
      {{880, 630}, DockEdgeHit{DockSide::Right, 20}},  // tie of right and bottom
      {{120, 60}, DockEdgeHit{DockSide::Top, 10}},
      {{100, 300}, DockEdgeHit{DockSide::Left, 0}},  // the edge is inside
      {{132, 300}, std::nullopt},                    // 32 is outside the zone
      {{500, 300}, std::nullopt},
      {{99, 300}, std::nullopt},
      {{500, 651}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(dock_edge_hit(drag_area, c.point), c.expected);
  }
}

// Holds the state that one step hands to the next: the layout, the dragged pane and the hovered
// side.
struct EdgeDrag : ::testing::Test {
  DockLayout dock = default_dock_layout();
  std::optional<Pane> dragged = Pane::Views;
  std::optional<DockSide> hovered;

  // The default origin is the middle of the area, far enough from the points used with it that
  // they count as drags. The result is true only while a held drag has moved far enough.
  bool step(Point at, bool held, Point origin = {500, 300}) {
    return step_dock_edge_drag(dock, dragged, hovered, drag_area, {at, origin, held});
  }
};

TEST_F(EdgeDrag, ReleasedInAZonePlacesThePaneAtThatSide) {
  EXPECT_TRUE(step({500, 630}, true));
  EXPECT_EQ(hovered, DockSide::Bottom);
  EXPECT_FALSE(step({500, 630}, false));
  EXPECT_FALSE(dragged);
  EXPECT_FALSE(hovered);
  DockLayout expected = default_dock_layout();
  place_pane_at_side(expected, Pane::Views, DockSide::Bottom);
  EXPECT_EQ(dock, expected);
}

TEST_F(EdgeDrag, ReleasedInTheMiddleLeavesTheLayout) {
  EXPECT_TRUE(step({300, 300}, true));
  EXPECT_FALSE(hovered);
  // A release without a hovered side still ends the drag, so the pane is let go and the layout
  // stays.
  step({300, 300}, false);
  EXPECT_EQ(dock, default_dock_layout());
  EXPECT_FALSE(dragged);
}

TEST_F(EdgeDrag, APressThatNeverMovesFarNeverPlaces) {
  Point origin{110, 300};  // inside the left zone
  // About 7 from the press is too little to start a drag, so the left zone is not hovered although
  // the point lies in it.
  EXPECT_FALSE(step({115, 305}, true, origin));
  EXPECT_FALSE(hovered);
  step({115, 305}, false, origin);
  EXPECT_EQ(dock, default_dock_layout());
  EXPECT_FALSE(dragged);
}

TEST_F(EdgeDrag, ReturningNearThePressPointKeepsTheSideLastHovered) {
  Point origin{140, 300};
  step({110, 300}, true, origin);
  EXPECT_EQ(hovered, DockSide::Left);
  // Only 5 from the press, so this step leaves the hovered side as it was. The release below then
  // uses Left, though x = 145 is outside every zone.
  EXPECT_FALSE(step({145, 300}, true, origin));
  EXPECT_EQ(hovered, DockSide::Left);
  step({145, 300}, false, origin);
  DockLayout expected = default_dock_layout();
  place_pane_at_side(expected, Pane::Views, DockSide::Left);
  EXPECT_EQ(dock, expected);
}

TEST_F(EdgeDrag, WithoutADraggedPaneNothingHappens) {
  dragged.reset();
  // A side left over from before must neither place anything nor be cleared when no pane is
  // dragged.
  hovered = DockSide::Top;
  EXPECT_FALSE(step({500, 60}, false));
  EXPECT_EQ(dock, default_dock_layout());
  EXPECT_EQ(hovered, DockSide::Top);
}

TEST(DockEdgeZones, FourZonesWithThePreviewAfterTheHoveredOne) {
  auto shapes = dock_edge_zone_shapes(drag_area, DockSide::Right);
  // The preview is a quarter of the smaller dimension (600) deep.
  std::vector<DockZoneShape> expected = {
      {{{100, 50}, {132, 650}}, 0.25f, false},  {{{868, 50}, {900, 650}}, 0.6f, false},
      {{{750, 50}, {900, 650}}, 0.2f, true},    {{{100, 50}, {900, 82}}, 0.25f, false},
      {{{100, 618}, {900, 650}}, 0.25f, false},
  };
  EXPECT_EQ(shapes, expected);
  EXPECT_EQ(dock_edge_zone_shapes(drag_area, std::nullopt).size(), 4u);
}

TEST(DockEdgeZones, DerivedColoursScaleEveryChannel) {
  EXPECT_EQ(derive_zone_colour(0xFF00C864u, 0.25f), 0x40003219u);  // 255, 0, 200, 100 → 64, 0, 50, 25
  // 255 times 2 is held at 255, so no channel spills into the next.
  EXPECT_EQ(derive_zone_colour(0xFFFFFFFFu, 2.0f), 0xFFFFFFFFu);
  EXPECT_EQ(derive_zone_colour(0x01010101u, 0.5f), 0x01010101u);  // 0.5 + 0.5 cut to 1
}

}  // namespace
}  // namespace vel
