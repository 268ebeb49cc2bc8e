#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "canvas/hit_test.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// Adding, moving and removing the bend points of the selected connection when its routing is Manual.

// Side of the square around a segment middle or a bend point that takes the pointer, in screen units.
inline constexpr float bend_handle_size = 12.0f;

// The handles of the selected connection, in screen units: the middle of each segment of its route and each
// of its bend points. Empty unless the selection is a connection of the view with Manual routing whose route
// runs through its bend points.
struct BendHandles {
  std::vector<Point> segments;
  std::vector<Point> bends;
};
BendHandles bend_handles(const Model& model, const Diagram& view, const CanvasState& state);

// The item under a screen point as `canvas_item_at` finds it, except that the handles of the selected
// connection lie above everything, bend points above segment middles.
CanvasHit canvas_item_or_bend_at(const Model& model, const Diagram& view, const CanvasState& state,
                                 std::span<const Id> node_order, Point screen);

// The bend point edits that this frame's pointer asks for.
struct BendEdit {
  std::optional<std::size_t> insert_at_segment;  // a drag began on this segment's middle
  std::optional<std::size_t> drag_bend;          // a drag began on this bend point
  std::optional<std::size_t> remove_bend;        // this bend point was double-clicked
};
// What a drag start and a double click on the item under the pointer ask for.
BendEdit bend_edit_of(const CanvasHit& drag_start, const CanvasHit& double_clicked);

// Applies the frame's edits to the selected Manual connection: an insertion puts the snapped middle of its
// segment into the bend points and drags it; a removal takes a bend point away; otherwise the dragged bend
// point follows the snapped pointer (screen units). Any release ends the drag. Answers whether the
// bend points changed.
bool edit_bendpoints(CanvasState& state, const Model& model, Diagram& view, const BendEdit& edit,
                     std::optional<Point> pointer, bool released);

// Removes one bend point; an index past the list changes nothing.
void remove_bendpoint_at(Connection& connection, std::size_t index);

void paint_bend_handles(Painter& painter, const BendHandles& handles, Colour background);

}  // namespace vel
