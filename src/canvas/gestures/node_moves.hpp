#pragma once

#include <span>
#include <utility>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "canvas/hit_test.hpp"
#include "model/records.hpp"

namespace vel {

// Moving nodes with what they contain, resizing them at their corners, and nesting them where they are
// dropped.

inline constexpr float min_resize_width = 40;
inline constexpr float min_resize_height = 30;

// The multi-selected elements with a node that lie in no other multi-selected element's node.
std::vector<Id> top_level_selected_nodes(const IndexedIds& multi_selection, const Diagram& view);
// Bend points of connections between two moved nodes move along; connections to the rest stay.
void shift_bendpoints_of_moved_connections(Diagram& view, const IdSet& moved, const Model& model,
                                           Point displacement);
// (top edge, id) of each id with a node, in the given order.
std::vector<std::pair<float, Id>> node_tops(std::span<const Id> ids, const Diagram& view);

// What a drag of the element's node moves: the top-level multi-selection when it holds the element, else the
// element alone.
std::vector<Id> moved_set(const CanvasState& state, const Diagram& view, const Id& dragged);

// One frame of a node drag: moves the moved set so that the dragged node's corner lies on the snapped
// origin plus the accumulated movement. Answers whether anything moved.
bool drag_nodes(const CanvasState& state, Document& document, Diagram& view, const Id& dragged);

// Nests every moved node into what lies under the pointer (the dragged node) or under its own centre, and
// grows the containers. `status` gets the first refusal, or is cleared. Answers whether the nesting may have
// changed the model (its relationships); false when every node stayed in the container it was in.
bool nest_dropped_nodes(CanvasState& state, Document& document, Diagram& view, const Id& dropped,
                        Point pointer, std::span<const Id> keep);

// The rectangle with the corner moved by the snapped movement, kept at least 40 by 30 with the opposite
// corner in place, and grown to hold `contain` when given.
Rect resized_rect(const Rect& origin, Corner corner, Point drag_delta, bool snap_to_grid,
                  const std::optional<Rect>& contain);

}  // namespace vel
