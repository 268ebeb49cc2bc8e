#pragma once

#include <cstddef>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

// The canvas of the view at the index over the free area of the current window, for one frame: its input,
// the interaction of the frame, then the painting, clipped to the canvas. It may leave `open_view_request`
// for the pane. An index past the views draws nothing and changes nothing.
void show_canvas(CanvasState& state, Document& document, std::size_t view_index);

}  // namespace vel
