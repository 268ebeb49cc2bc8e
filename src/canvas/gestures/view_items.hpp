#pragma once

#include <cstddef>
#include <optional>

#include "canvas/canvas_state.hpp"
#include "canvas/hit_test.hpp"
#include "model/records.hpp"

namespace vel {

// View references and notes on the canvas: moved by dragging them in Select mode, resized at the corners
// of the selected one in every mode, and removed from the view.

// The gesture a drag that began on the item starts: a move of a view reference or note (Select mode only),
// or a resize at a handle of the selected one; none for any other item.
std::optional<ViewItemGesture> view_item_gesture(const CanvasHit& pressed, bool select_mode);

// Starts the gesture: the item's rectangle is its origin and the movement counts from here. Nothing when
// the item no longer exists.
void start_view_item_gesture(CanvasState& state, const Diagram& view, const ViewItemGesture& gesture);

// One frame of the gesture with the pointer movement of the frame (screen units): a moved item keeps its
// size with its corner on the snapped grid; a resized one keeps its opposite corner and at least 40 by 30.
// Answers whether the rectangle changed.
bool continue_view_item_gesture(CanvasState& state, Diagram& view, Point screen_movement);

// Removes the item at the index when it is still in its list (the later ones move up); the selection
// becomes none. Nothing leaves the repository.
bool remove_view_ref_at(CanvasState& state, Diagram& view, std::size_t index);
bool remove_note_at(CanvasState& state, Diagram& view, std::size_t index);

}  // namespace vel
