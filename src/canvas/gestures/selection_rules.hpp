#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

enum class PointerButton : std::uint8_t { Primary, Secondary };

// The selection by click and by rectangle, in Select mode; the caller checks the mode.

// One element becomes the selection with the multi-selection emptied; none or several leave the selection
// none and become the multi-selection.
void select_nodes(CanvasState& state, std::vector<Id> nodes);

// Only this element is selected; the multi-selection is emptied.
void select_only_element(CanvasState& state, const Id& element);

// A primary click selects the node's element alone, also out of a multi-selection. A secondary click keeps
// a selection that already holds the element (its context menu then acts on it).
void select_node_by_click(CanvasState& state, const Id& element, PointerButton button);

// Dragging a node of the multi-selection moves them all; dragging another node selects it alone first.
void select_node_on_drag_start(CanvasState& state, const Id& element);

// A click of either button on a view reference or a note.
void select_view_ref_by_click(CanvasState& state, std::size_t index);
void select_note_by_click(CanvasState& state, std::size_t index);

// Every node whose rectangle meets the rectangle, edges touching included, in the view's node order.
std::vector<Id> nodes_in_rect(const Diagram& view, const Rect& rect);

// The background region's drag of this frame, in screen units.
struct BackgroundDrag {
  bool started = false;          // the drag began this frame
  bool dragging = false;         // the region is held this frame
  bool stopped = false;          // the drag ended this frame
  std::optional<Point> press;    // where the button went down
  std::optional<Point> pointer;  // where the pointer is now
};

// The selection rectangle of one frame: opened at the press, its corner following the pointer, applied and
// cleared on release. It replaces the selection whatever the modifier keys; outside Select mode it is
// cleared.
void run_selection_rect(CanvasState& state, const Diagram& view, const BackgroundDrag& drag);

// Escape: back to Select, the connection being drawn and the status message dropped; the selection stays.
void apply_escape_key(CanvasState& state);

// A mode that names an element the model no longer holds (one armed for placing, or the node a connection is
// drawn from) goes back to Select, as Escape would; the status message stays, since it may tell what removed
// the element. One lookup in the id index per element named, so it may run every frame.
void end_modes_of_deleted_elements(CanvasState& state, const Model& model);

}  // namespace vel
