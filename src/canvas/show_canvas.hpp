#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

struct CanvasCall {
  bool changed = false;         // the document changed beyond what its views show
  bool layout_changed = false;  // only what the view shows changed
  bool took_pointer =
      false;               // the pointer was over the canvas or held on it; what it did there is in `changed`
  bool took_keys = false;  // a name editor's field held the keyboard; what the keys did is in `changed`
};

// The canvas of the view at the index over the free area of the current window, for one frame: its input,
// the interaction of the frame, then the painting, clipped to the canvas, and the name editors over it. It
// may leave `open_view_request` for the pane. An index past the views draws nothing and changes nothing.
// `view_names` are the (id, name) pairs of the document's views.
CanvasCall show_canvas(CanvasState& state, Document& document, std::size_t view_index,
                       const std::vector<std::pair<Id, std::string>>& view_names);

}  // namespace vel
