/*
 * Checks what painting the canvas emits by recording the shapes instead of drawing them. The order
 * of the shapes is part of the contract, since later ones cover earlier ones: background, grid,
 * view, handles of the selection, and the selection rectangle last.
 */
#include "canvas/canvas_painting.hpp"

#include <gtest/gtest.h>

#include "paint/view_renderer_fixture.hpp"

namespace vel {
namespace {

using testing::all_of;
using testing::blue;
using testing::SampleView;

TEST(CanvasPainting, BackgroundGridViewHandlesAndSelectionRectInOrder) {
  SampleView s;
  const Id goal = s.node(ElementType::Goal, "Doel", {{0, 0}, {100, 60}});
  CanvasState state;
  state.canvas_rect = {{0, 0}, {100, 50}};
  state.pan_offset = {0, 0};
  state.selection = Selection::element(goal);
  // The second corner lies to the left of the first, as when dragging leftwards. The painted
  // rectangle must come out normalised, from (5, 10) to (10, 30).
  state.selection_rect = SelectionRect{{10, 10}, {5, 30}};
  const CanvasColours colours{rgb(250, 250, 250), rgb(230, 230, 230), black};
  ShapeRecorder rec(testing::carried_font());
  paint_canvas(rec, s.doc, s.view(), {}, state, colours);
  const auto& shapes = rec.shapes();

  const auto* background = std::get_if<RectShape>(&shapes.front().kind);
  ASSERT_TRUE(background);
  EXPECT_EQ(background->rect, state.canvas_rect);
  EXPECT_EQ(background->fill, colours.background);
  std::size_t grid = 0;
  for (auto* l : all_of<LineSegmentShape>(shapes)) grid += l->stroke == Stroke{1.0f, colours.grid};
  // The lines are 20 apart and the far edge gets none: a width of 100 gives 0, 20, 40, 60 and 80,
  // and a height of 50 gives 0, 20 and 40.
  EXPECT_EQ(grid, 5u + 3u);  // x = 0..80, y = 0..40

  const auto rects = all_of<RectShape>(shapes);
  ASSERT_GE(rects.size(), 5u);
  const auto* last = rects.back();
  EXPECT_EQ(last->rect, (Rect{{5, 10}, {10, 30}}));
  EXPECT_EQ(last->fill, (Colour{6, 15, 31, 31}));
  EXPECT_EQ(last->stroke, (Stroke{1.0f, blue}));
  // Counted from the end, the selection rectangle is last and the four handles stand just before
  // it. The third handle is centred on the bottom right corner of the node, (100, 60).
  for (std::size_t i = rects.size() - 5; i < rects.size() - 1; ++i) {
    EXPECT_EQ(rects[i]->stroke, (Stroke{1.5f, blue}));
    EXPECT_EQ(rects[i]->fill, colours.background);
    EXPECT_EQ(rects[i]->rect.width(), 8.0f);
  }
  EXPECT_EQ(rects[rects.size() - 3]->rect.center(), (Point{100, 60}));
}

// Only the background remains: the view is empty, snapping is off, and the selected id matches
// nothing in the view, which must be passed over quietly.
TEST(CanvasPainting, NoGridWithoutSnappingAndNoHandlesForAGoneItem) {
  SampleView s;
  CanvasState state;
  state.canvas_rect = {{0, 0}, {100, 50}};
  state.snap_to_grid = false;
  state.selection = Selection::element(new_id());
  ShapeRecorder rec(testing::carried_font());
  paint_canvas(rec, s.doc, s.view(), {}, state, {white, black, black});
  EXPECT_EQ(rec.shapes().size(), 1u);
}

}  // namespace
}  // namespace vel
