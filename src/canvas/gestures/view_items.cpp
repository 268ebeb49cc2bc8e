/*
 * Turns a press on a view reference or note into a move or resize, runs it frame by frame, and
 * removes such items by index. A gesture is first chosen from the hit, then started, which stores
 * the item's rectangle and a zero movement in CanvasState, and then continued with each frame's
 * movement. Items are found again by index each time, so an index past the end of its list ends
 * the call without a change.
 */
#include "canvas/gestures/view_items.hpp"

#include "canvas/gestures/node_moves.hpp"
#include "canvas/viewport.hpp"

namespace vel {
namespace {

// Serves const and mutable views alike: the pointer type follows the view. The front() call is
// only inside decltype and is not run, so an empty notes list does no harm.
template <class View>
auto* item_rect(View& view, const ViewItemGesture& gesture) {
  using RectPtr = decltype(&view.notes.front().rect);
  if (gesture.kind == ViewItemGesture::Kind::ViewRef)
    return gesture.index < view.view_refs.size() ? &view.view_refs[gesture.index].rect : RectPtr{};
  return gesture.index < view.notes.size() ? &view.notes[gesture.index].rect : RectPtr{};
}

template <class Item>
bool remove_at(CanvasState& state, std::vector<Item>& items, std::size_t index) {
  if (index >= items.size()) return false;
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  // Selections of these items hold an index, which after the erase would name the next item or
  // none.
  state.selection = Selection::none();
  state.multi_selection.clear();
  return true;
}

}  // namespace

std::optional<ViewItemGesture> view_item_gesture(const CanvasHit& pressed, bool select_mode) {
  using K = CanvasHit::Kind;
  using G = ViewItemGesture::Kind;
  switch (pressed.kind) {
    case K::ViewRef:
      if (select_mode) return ViewItemGesture{G::ViewRef, pressed.index, std::nullopt};
      break;
    case K::Note:
      if (select_mode) return ViewItemGesture{G::Note, pressed.index, std::nullopt};
      break;
    case K::ViewRefHandle:
      return ViewItemGesture{G::ViewRef, pressed.index, pressed.corner};
    case K::NoteHandle:
      return ViewItemGesture{G::Note, pressed.index, pressed.corner};
    default:
      break;
  }
  return std::nullopt;
}

void start_view_item_gesture(CanvasState& state, const Diagram& view, const ViewItemGesture& gesture) {
  const Rect* rect = item_rect(view, gesture);
  if (!rect) return;
  state.item_gesture = gesture;
  state.drag_origin = *rect;
  state.drag_delta = {};
}

bool continue_view_item_gesture(CanvasState& state, Diagram& view, Point screen_movement) {
  if (!state.item_gesture || !state.drag_origin) return false;
  Rect* rect = item_rect(view, *state.item_gesture);
  if (!rect) return false;
  // Pointer movement becomes model units: 30 on screen at zoom 2 adds 15.
  state.drag_delta.x += screen_movement.x / state.zoom;
  state.drag_delta.y += screen_movement.y / state.zoom;
  // Each frame starts from the original rectangle and the total movement, so steps too small to
  // reach the next grid line add up instead of being lost to snapping.
  const Rect& origin = *state.drag_origin;
  Rect next;
  if (state.item_gesture->corner) {
    next =
        resized_rect(origin, *state.item_gesture->corner, state.drag_delta, state.snap_to_grid, std::nullopt);
  } else {
    const Point corner = snap_model_point(
        {origin.min.x + state.drag_delta.x, origin.min.y + state.drag_delta.y}, state.snap_to_grid);
    next = rect_from_min_size(corner, origin.width(), origin.height());
  }
  if (next == *rect) return false;
  *rect = next;
  return true;
}

bool remove_view_ref_at(CanvasState& state, Diagram& view, std::size_t index) {
  return remove_at(state, view.view_refs, index);
}

bool remove_note_at(CanvasState& state, Diagram& view, std::size_t index) {
  return remove_at(state, view.notes, index);
}

}  // namespace vel
