#pragma once

#include <cstddef>

#include "canvas/canvas_input.hpp"
#include "canvas/hit_test.hpp"

namespace vel {

// The interaction of one canvas frame on the view at the index, before painting: the canvas rectangle and
// the bulk flag, scrolling, zooming about the pointer and panning, selection by click (nodes, view
// references, notes, and connections from the background), the selection rectangle, a double click that
// asks to open a referenced view, and Escape. An index past the views changes nothing. Answers the item
// under the pointer after the changes, for the cursor and the tooltip.
std::optional<CanvasHit> run_canvas_frame(CanvasState& state, const Document& document,
                                          std::size_t view_index, const Rect& canvas_rect,
                                          const CanvasInput& input);

}  // namespace vel
