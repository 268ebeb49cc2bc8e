#pragma once

#include <cstddef>

#include "canvas/canvas_input.hpp"
#include "canvas/hit_test.hpp"

namespace vel {

struct CanvasFrameOutcome {
  std::optional<CanvasHit> hovered;  // the item under the pointer after the changes, for cursor and tooltip
  bool changed = false;              // the document changed beyond what its views show
  bool layout_changed = false;       // only what the view shows changed: places, sizes, bend points
  bool panning = false;              // a drag in Pan mode moves the view this frame
};

// The interaction of one canvas frame on the view at the index, before painting: the canvas rectangle and
// the bulk flag, scrolling, zooming about the pointer and panning, selection by click (nodes, view
// references, notes, and connections from the background), moving and resizing nodes with nesting on the
// drop, the selection rectangle, placing new items, a double click that renames a node or asks to open a
// referenced view, the keys, and the automatic layout while no button is down. An index past the views
// changes nothing.
CanvasFrameOutcome run_canvas_frame(CanvasState& state, Document& document, std::size_t view_index,
                                    const Rect& canvas_rect, const CanvasInput& input);

}  // namespace vel
