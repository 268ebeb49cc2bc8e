/*
 * Checks the arithmetic between model and screen coordinates: the transform and its inverse,
 * zooming, panning, snapping and the grid. The functions work on a plain CanvasState, so each test
 * builds one, changes it and reads it back without drawing anything.
 */
#include "canvas/viewport.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

CanvasState canvas_at(Rect rect, Point pan, float zoom) {
  CanvasState state;
  state.canvas_rect = rect;
  state.pan_offset = pan;
  state.zoom = zoom;
  return state;
}

void expect_near(Point a, Point b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(CanvasViewport, TransformPlacesModelPointsFromCanvasCornerAndPan) {
  // The origin is the rect's corner plus the pan, (100+40, 50+40); a model point is then scaled
  // before it is added: 140 + 2*10 = 160 and 90 + 2*20 = 130.
  const auto state = canvas_at({{100, 50}, {900, 650}}, {40, 40}, 2.0f);
  expect_near(canvas_origin(state), {140, 90});
  expect_near(to_screen(canvas_transform(state), Point{10, 20}), {160, 130});
  expect_near(screen_to_model(state, {160, 130}), {10, 20});
}

TEST(CanvasViewport, ZoomAboutPointerKeepsTheModelPointUnderThePointer) {
  struct Case {
    float zoom;
    float factor;
    float expected_zoom;
  };
  // Zoom is held between 0.2 and 4: 3 * 2 ends at 4 and 0.3 * 0.5 at 0.2.
  const Case cases[] = {
      {1.0f, 2.0f, 2.0f}, {1.0f, 0.5f, 0.5f}, {3.0f, 2.0f, 4.0f},  // clamped above
      {0.3f, 0.5f, 0.2f}, {4.0f, 1.5f, 4.0f}, {0.25f, 1.1f, 0.275f},
  };
  const Point pointer{437, 251};
  for (const auto& c : cases) {
    auto state = canvas_at({{100, 50}, {900, 650}}, {40, 40}, c.zoom);
    // Must be taken before the zoom changes. In the clamped cases the pan has to follow the zoom
    // really reached, not the factor asked for, or this point drifts from the pointer.
    const Point under = screen_to_model(state, pointer);
    apply_scroll_and_zoom(state, {{0, 0}, c.factor, pointer});
    EXPECT_FLOAT_EQ(state.zoom, c.expected_zoom);
    expect_near(to_screen(canvas_transform(state), under), pointer);
  }
}

TEST(CanvasViewport, ScrollPansAndNoPointerMeansNoZoom) {
  auto state = canvas_at({{0, 0}, {800, 600}}, {40, 40}, 1.0f);
  // The factor 2 is ignored without a pointer, as there is no point to zoom about; the scroll
  // still pans.
  apply_scroll_and_zoom(state, {{5, -12}, 2.0f, std::nullopt});
  EXPECT_EQ(state.pan_offset, (Point{45, 28}));
  EXPECT_EQ(state.zoom, 1.0f);
  pan_by(state, {-5, 2});
  EXPECT_EQ(state.pan_offset, (Point{40, 30}));
}

TEST(CanvasViewport, StartOfFrameRecordsTheRectAndDropsBulkOutsidePlacement) {
  CanvasState state;
  state.bulk = true;
  state.canvas_mode = mode::PlaceBpmnNode{BpmnKind::Task};
  start_canvas_frame(state, {{10, 20}, {30, 40}});
  EXPECT_TRUE(state.bulk);
  EXPECT_EQ(state.canvas_rect, (Rect{{10, 20}, {30, 40}}));
  // Bulk survives the first frame because a node is being placed; drawing a relationship is no
  // placement, so the next frame clears it.
  state.canvas_mode = mode::DrawRelationship{};
  start_canvas_frame(state, {{10, 20}, {30, 40}});
  EXPECT_FALSE(state.bulk);
}

TEST(CanvasViewport, SnapRoundsToGridOrWholeUnitsHalvesAwayFromZero) {
  // The grid step is 20: 29.9 / 20 = 1.495 rounds to 1, 30 / 20 = 1.5 to 2.
  EXPECT_EQ(snap_model_point({29.9f, 30.0f}, true), (Point{20, 40}));
  EXPECT_EQ(snap_model_point({-10.0f, -9.9f}, true), (Point{-20, 0}));
  EXPECT_EQ(snap_model_point({2.5f, -2.5f}, false), (Point{3, -3}));
  EXPECT_EQ(snap_model_point({7.4f, 0.49f}, false), (Point{7, 0}));
}

TEST(CanvasViewport, GridIsDrawnFromEightScreenUnitsPerStep) {
  // A step of 20 is 7 screen units at zoom 0.35, too dense to draw, and 8 at 0.4, just enough.
  auto state = canvas_at({{0, 0}, {100, 50}}, {3, 0}, 0.35f);
  EXPECT_FALSE(grid_lines(state));
  state.zoom = 0.4f;
  const auto lines = grid_lines(state);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->xs.size(), 13u);  // 3, 11, ..., 99
  EXPECT_NEAR(lines->xs.front(), 3.0f, 1e-4f);
  EXPECT_NEAR(lines->xs.back(), 99.0f, 1e-3f);
  EXPECT_EQ(lines->ys.size(), 7u);  // 0, 8, ..., 48
  state.snap_to_grid = false;
  EXPECT_FALSE(grid_lines(state));
}

TEST(CanvasViewport, GridStartsLeftOfOriginWhenPannedFarRight) {
  // The first line is the leftmost or topmost one inside the rect: 105 - 4*20 = 25, as 5 lies
  // before the edge at 10, and -23 + 2*20 = 17.
  const auto state = canvas_at({{10, 10}, {60, 60}}, {95, -33}, 1.0f);
  const auto lines = grid_lines(state);
  ASSERT_TRUE(lines);
  EXPECT_NEAR(lines->xs.front(), 25.0f, 1e-4f);  // origin 105, one step 20 apart
  EXPECT_NEAR(lines->ys.front(), 17.0f, 1e-4f);  // origin -23
}

}  // namespace
}  // namespace vel
