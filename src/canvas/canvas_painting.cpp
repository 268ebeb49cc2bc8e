/*
 * Paints one frame of the canvas from back to front, so that later layers cover earlier ones:
 * background, grid, the view, handles, then the selection rectangle. The view and the selection
 * rectangle use the same transform, so they pan and zoom together. The state is taken by mutable
 * reference because painting the view works on its view_places, which last from one frame to the
 * next.
 */
#include "canvas/canvas_painting.hpp"

#include <algorithm>

#include "canvas/gestures/bendpoints.hpp"
#include "canvas/hit_test.hpp"
#include "canvas/viewport.hpp"

namespace vel {
namespace {

constexpr Colour handle_blue = rgb(48, 128, 255);
constexpr Colour selection_rect_fill{6, 15, 31, 31};

void paint_grid(Painter& p, const CanvasState& state, Colour colour) {
  const auto lines = grid_lines(state);
  if (!lines) return;
  const Rect& r = state.canvas_rect;
  const Stroke stroke{1.0f, colour};
  for (float x : lines->xs) p.line_segment({x, r.min.y}, {x, r.max.y}, stroke);
  for (float y : lines->ys) p.line_segment({r.min.x, y}, {r.max.x, y}, stroke);
}

void paint_selection_rect(Painter& p, const CanvasState& state) {
  if (!state.selection_rect) return;
  const ViewTransform t = canvas_transform(state);
  const Point a = to_screen(t, state.selection_rect->start), b = to_screen(t, state.selection_rect->current);
  // The drag may run upwards or to the left, so min and max sort the corners: screen points (300,
  // 200) and (100, 250) give the rectangle from (100, 200) to (300, 250).
  const Rect r{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  p.rect(r, {}, selection_rect_fill, {1.0f, handle_blue}, StrokePlacement::Middle);
}

}  // namespace

void paint_canvas(Painter& painter, const Document& document, const Diagram& view, ViewNames view_names,
                  CanvasState& state, const CanvasColours& colours) {
  painter.rect(state.canvas_rect, {}, colours.background, no_stroke, StrokePlacement::Inside);
  paint_grid(painter, state, colours.grid);
  RenderEmphasis emphasis{state.selection, &state.multi_selection, std::nullopt};
  if (state.search_hits) emphasis.highlights = *state.search_hits;
  paint_view(painter, document, view, view_names, canvas_transform(state),
             {state.zoom, colours.ink, colours.background}, emphasis, state.view_places);
  for (const auto& [corner, r] : selection_handle_rects(view, state))
    painter.rect(r, {}, colours.background, {1.5f, handle_blue}, StrokePlacement::Middle);
  paint_bend_handles(painter, bend_handles(document.model, view, state), colours.background);
  paint_selection_rect(painter, state);
}

}  // namespace vel
