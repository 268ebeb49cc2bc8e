#pragma once

#include <optional>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "paint/view_renderer_transform.hpp"

namespace vel {

inline constexpr float grid_step = 20.0f;
// Below this many screen units per grid step the grid is not drawn, which bounds the number of lines.
inline constexpr float min_grid_step_on_screen = 8.0f;

// Screen position of model point (0, 0): the canvas's top-left corner plus the pan offset.
Point canvas_origin(const CanvasState& state);

// The transform through which the canvas draws and hit-tests the active view.
ViewTransform canvas_transform(const CanvasState& state);

// The model point under a screen point.
Point screen_to_model(const CanvasState& state, Point screen);

// What the pointer did to the view this frame, while it is over the canvas.
struct ScrollZoomInput {
  Point scroll_delta;            // added to the pan offset
  float zoom_factor = 1.0f;      // a pinch, else ctrl+scroll; 1 without either
  std::optional<Point> pointer;  // screen position; none when the toolkit knows none
};

// Records where the canvas lies this frame and clears `bulk` unless a placement tool is active. Called
// before anything else of the frame reads the transform.
void start_canvas_frame(CanvasState& state, const Rect& canvas_rect);

// Pans by the scroll delta, then zooms by the factor about the pointer so that the model point under the
// pointer stays there. The zoom stays within [min_zoom, max_zoom]; without a pointer it does not change.
void apply_scroll_and_zoom(CanvasState& state, const ScrollZoomInput& input);

// As centre_canvas_on, but into the largest part of the canvas that the covering rectangle (screen units, a
// window over the canvas) leaves free to its left, right, top or bottom; the whole canvas when it covers
// none of it or all of it.
void centre_camera_beside(CanvasState& state, Point point, const Rect& covering);

// Dragging the background in Pan mode moves the view by the drag movement in screen units.
void pan_by(CanvasState& state, Point screen_delta);

// Pans so that the model point lies in the middle of the canvas; nothing before the canvas was first drawn.
void centre_canvas_on(CanvasState& state, Point model_point);

// Every position the canvas computes goes through this: to the 20-unit grid while snapping is on, else to
// whole units; halves round away from zero.
Point snap_model_point(Point p, bool snap_to_grid);

// Screen positions of the grid lines across the canvas; none when the grid is off or too fine to draw.
struct GridLines {
  std::vector<float> xs;
  std::vector<float> ys;
};
std::optional<GridLines> grid_lines(const CanvasState& state);

}  // namespace vel
