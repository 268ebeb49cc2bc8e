/*
 * Holds the camera arithmetic of the canvas: a screen position is the canvas corner plus the pan
 * offset plus zoom times the model position. Scrolling, zooming and centring all solve that
 * equation for the pan offset, and the grid lines are derived from the same origin.
 * `start_canvas_frame` has to run first in a frame, because the rest reads the rectangle it
 * stores.
 */
#include "canvas/viewport.hpp"

#include <algorithm>
#include <cmath>

namespace vel {
namespace {

// Lines at origin + k × step that fall inside [lo, hi), the first one at or right of lo.
std::vector<float> lines_across(float lo, float hi, float origin, float step) {
  std::vector<float> out;
  if (!(hi > lo)) return out;
  // fmod keeps the sign of its first argument, so the step is added and the remainder taken again
  // to land in [0, step). With lo 100, origin 30 and step 20: -70 gives -10, then 10, so the first
  // line is at 110, which is 30 + 4 × 20.
  const float first = lo + std::fmod(std::fmod(origin - lo, step) + step, step);
  for (int k = 0;; ++k) {
    // Multiplied from the first line instead of summed, so rounding errors do not pile up across
    // the canvas.
    const float x = first + static_cast<float>(k) * step;
    if (!(x < hi)) break;
    out.push_back(x);
  }
  return out;
}

}  // namespace

Point canvas_origin(const CanvasState& state) {
  return {state.canvas_rect.min.x + state.pan_offset.x, state.canvas_rect.min.y + state.pan_offset.y};
}

ViewTransform canvas_transform(const CanvasState& state) {
  return {state.zoom, canvas_origin(state)};
}

Point screen_to_model(const CanvasState& state, Point screen) {
  return to_model(canvas_transform(state), screen);
}

void start_canvas_frame(CanvasState& state, const Rect& canvas_rect) {
  state.canvas_rect = canvas_rect;
  if (!is_placement_mode(state.canvas_mode)) state.bulk = false;
}

void apply_scroll_and_zoom(CanvasState& state, const ScrollZoomInput& input) {
  pan_by(state, input.scroll_delta);
  if (input.zoom_factor == 1.0f || !input.pointer) return;
  const Point p = *input.pointer;
  const Point m = screen_to_model(state, p);  // with the old zoom
  // Clamped before the pan is computed; at a zoom limit the offset then stays put instead of
  // drifting.
  state.zoom = std::min(max_zoom, std::max(min_zoom, state.zoom * input.zoom_factor));
  state.pan_offset = {p.x - state.canvas_rect.min.x - state.zoom * m.x,
                      p.y - state.canvas_rect.min.y - state.zoom * m.y};
}

void centre_camera_beside(CanvasState& state, Point point, const Rect& covering) {
  const Rect& canvas = state.canvas_rect;
  if (is_empty_rect(canvas)) return;
  const Rect over{{std::max(canvas.min.x, covering.min.x), std::max(canvas.min.y, covering.min.y)},
                  {std::min(canvas.max.x, covering.max.x), std::min(canvas.max.y, covering.max.y)}};
  Rect area = canvas;
  if (over.min.x < over.max.x && over.min.y < over.max.y) {
    // The strips left, right, above and below, each running the full height or width of the
    // canvas. In a canvas of 1000 × 600 covered from x = 700 rightwards, the left strip of 700 ×
    // 600 wins and the point lands at (350, 300).
    const Rect parts[] = {{canvas.min, {over.min.x, canvas.max.y}},
                          {{over.max.x, canvas.min.y}, canvas.max},
                          {canvas.min, {canvas.max.x, over.min.y}},
                          {{canvas.min.x, over.max.y}, canvas.max}};
    float largest = 0.0f;
    for (const Rect& part : parts) {
      const float size = part.width() * part.height();
      // Strictly larger, so a tie keeps the earlier strip, and when all strips are empty `area`
      // remains the whole canvas.
      if (size > largest) {
        largest = size;
        area = part;
      }
    }
  }
  const Point middle = area.center();
  state.pan_offset = {middle.x - canvas.min.x - state.zoom * point.x,
                      middle.y - canvas.min.y - state.zoom * point.y};
}

void pan_by(CanvasState& state, Point screen_delta) {
  state.pan_offset.x += screen_delta.x;
  state.pan_offset.y += screen_delta.y;
}

Point snap_model_point(Point p, bool snap_to_grid) {
  if (!snap_to_grid) return {std::round(p.x), std::round(p.y)};
  // On the grid, 30 / 20 = 1.5 rounds to 2 and gives 40; -30 gives -40.
  return {std::round(p.x / grid_step) * grid_step, std::round(p.y / grid_step) * grid_step};
}

std::optional<GridLines> grid_lines(const CanvasState& state) {
  const float step = grid_step * state.zoom;
  // With a step of 20 and a minimum of 8, the grid disappears below zoom 0.4. This also keeps the
  // step passed to `lines_across` positive, which its loop needs in order to end.
  if (!state.snap_to_grid || !(step >= min_grid_step_on_screen)) return std::nullopt;
  const Point origin = canvas_origin(state);
  const Rect& r = state.canvas_rect;
  return GridLines{lines_across(r.min.x, r.max.x, origin.x, step),
                   lines_across(r.min.y, r.max.y, origin.y, step)};
}

void centre_canvas_on(CanvasState& state, Point model_point) {
  if (is_empty_rect(state.canvas_rect)) return;
  state.pan_offset = {state.canvas_rect.width() / 2 - state.zoom * model_point.x,
                      state.canvas_rect.height() / 2 - state.zoom * model_point.y};
}

}  // namespace vel
