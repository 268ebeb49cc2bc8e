#include "canvas/canvas_frame.hpp"

#include "canvas/clipboard/edit_selection.hpp"
#include "canvas/connections/connection_drawing.hpp"
#include "canvas/gestures/bendpoints.hpp"
#include "canvas/gestures/node_moves.hpp"
#include "canvas/gestures/view_items.hpp"
#include "canvas/placement/auto_layout.hpp"
#include "canvas/placement/canvas_drops.hpp"
#include "canvas/placement/placement.hpp"
#include "canvas/view_lists.hpp"
#include "canvas/viewport.hpp"
#include "model/operations/node_hierarchy.hpp"

namespace vel {
namespace {

// A completed click of one button, routed by the item under the pointer; Select mode only.
// A secondary click on a node, a view reference or a note also opens its context menu.
void select_by_click(CanvasState& state, const Model& model, const Diagram& view, const CanvasHit& hit,
                     Point pointer, PointerButton button) {
  const bool menu = button == PointerButton::Secondary;
  switch (hit.kind) {
    case CanvasHit::Kind::Node:
      select_node_by_click(state, hit.element, button);
      if (menu) state.context_menu = ContextMenuItem{ContextMenuItem::Kind::Node, hit.element};
      break;
    case CanvasHit::Kind::ViewRef:
      select_view_ref_by_click(state, hit.index);
      if (menu) state.context_menu = ContextMenuItem{ContextMenuItem::Kind::ViewRef, {}, hit.index};
      break;
    case CanvasHit::Kind::Note:
      select_note_by_click(state, hit.index);
      if (menu) state.context_menu = ContextMenuItem{ContextMenuItem::Kind::Note, {}, hit.index};
      break;
    case CanvasHit::Kind::Background:
      if (button == PointerButton::Primary) select_by_background_click(state, model, view, pointer);
      break;
    default:  // the corner handles take the pointer for resizing, not for selecting
      break;
  }
}

// The relationships that the other views draw, taken once a frame before the first change.
class OtherViewRelationships {
 public:
  OtherViewRelationships(const Document& document, std::size_t view_index)
      : document_(document), view_index_(view_index) {}
  std::span<const Id> get() {
    if (!taken_) ids_ = collect_connection_relationship_ids(document_.diagrams, view_index_);
    taken_ = true;
    return ids_;
  }

 private:
  const Document& document_;
  std::size_t view_index_;
  std::vector<Id> ids_;
  bool taken_ = false;
};

// A press-and-drag on a node in Select mode moves it; on a corner handle of the selected node, in any
// mode, resizes it. The movement counts from the frame the drag starts, so nothing jumps at the threshold.
void start_node_gesture(CanvasState& state, const Diagram& view, const CanvasHit& pressed, bool select) {
  std::optional<NodeGesture> gesture;
  if (pressed.kind == CanvasHit::Kind::NodeHandle)
    gesture = NodeGesture{NodeGesture::Kind::Resize, pressed.element, pressed.corner};
  else if (select && pressed.kind == CanvasHit::Kind::Node)
    gesture = NodeGesture{NodeGesture::Kind::Move, pressed.element, Corner::TopLeft};
  const Node* node = gesture ? find_node(view, gesture->element) : nullptr;
  if (!node) return;
  if (gesture->kind == NodeGesture::Kind::Move) select_node_on_drag_start(state, gesture->element);
  state.node_gesture = gesture;
  state.drag_origin = node->rect;
  state.drag_delta = {};
}

bool resize_node(CanvasState& state, Diagram& view, const NodeGesture& gesture) {
  const Node* node = find_node(view, gesture.element);
  if (!node) return false;
  const Rect origin = state.drag_origin.value_or(node->rect);
  const Rect r = resized_rect(origin, gesture.corner, state.drag_delta, state.snap_to_grid,
                              children_bounds(view, gesture.element));
  if (r == node->rect) return false;
  find_node_mut(view, gesture.element)->rect = r;
  fit_ancestors_around_node(view, gesture.element);
  return true;
}

bool continue_node_gesture(CanvasState& state, Document& document, Diagram& view, Point movement) {
  const NodeGesture gesture = *state.node_gesture;
  state.drag_delta.x += movement.x / state.zoom;
  state.drag_delta.y += movement.y / state.zoom;
  if (gesture.kind == NodeGesture::Kind::Move) return drag_nodes(state, document, view, gesture.element);
  return resize_node(state, view, gesture);
}

// A drag that holds a handle of the selected item: a corner being resized, or a bend point being placed
// (on its first frame, the segment middle or bend point it began on).
bool drag_holds_handle(const CanvasState& state, const CanvasHit& drag_start) {
  return state.node_gesture || state.item_gesture || state.dragged_bendpoint ||
         drag_start.kind == CanvasHit::Kind::Segment || drag_start.kind == CanvasHit::Kind::Bend;
}

// The placement modes, and PlaceExisting, which a click on the canvas carries out once.
bool places_on_click(const CanvasMode& mode) {
  return is_placement_mode(mode) || std::holds_alternative<mode::PlaceExisting>(mode);
}

}  // namespace

CanvasFrameOutcome run_canvas_frame(CanvasState& state, Document& document, std::size_t view_index,
                                    const Rect& canvas_rect, const CanvasInput& input) {
  CanvasFrameOutcome out;
  if (view_index >= document.diagrams.size()) return out;
  Diagram& view = document.diagrams[view_index];
  OtherViewRelationships keep(document, view_index);
  start_canvas_frame(state, canvas_rect);
  end_stale_connection_drawing(state);
  // A key may have removed the element before this frame's click reads the mode.
  end_modes_of_deleted_elements(state, document.model);
  if (input.hovered) apply_scroll_and_zoom(state, input.scroll);
  const bool pan = std::holds_alternative<mode::Pan>(state.canvas_mode);

  state.view_places.update(view);
  const std::span<const Id> order = state.view_places.ids_by_depth();
  const auto item_at = [&](Point p) { return canvas_item_or_bend_at(document.model, view, state, order, p); };
  const bool select = std::holds_alternative<mode::Select>(state.canvas_mode);

  // The selection rectangle opens only on a drag that began on the background.
  BackgroundDrag background = input.drag;
  CanvasHit drag_start, double_click;
  if (input.drag.started && input.drag.press) {
    const CanvasHit pressed = drag_start = item_at(*input.drag.press);
    background.started = pressed.kind == CanvasHit::Kind::Background;
    if (input.pointer) {
      start_node_gesture(state, view, pressed, select);
      if (const auto gesture = view_item_gesture(pressed, select))
        start_view_item_gesture(state, view, *gesture);
    }
    if (pressed.kind == CanvasHit::Kind::Node) start_connection_drawing(state, pressed.element);
  }
  // In Pan mode a handle of the selected item takes the drag as in every mode; a drag anywhere else pans.
  out.panning = pan && input.drag.dragging && !drag_holds_handle(state, drag_start);
  if (out.panning) pan_by(state, input.drag_movement);
  if (state.item_gesture && input.drag.dragging && !input.drag.started &&
      continue_view_item_gesture(state, view, input.drag_movement))
    out.layout_changed = true;
  if (state.item_gesture && !input.drag.dragging) state.item_gesture.reset();
  // A bend point goes on the release that ends the double click, after that click found the bend under it.
  if (input.double_click_released && input.pointer) double_click = item_at(*input.pointer);
  const BendEdit bend_edit = bend_edit_of(drag_start, double_click);
  if (state.node_gesture && input.drag.dragging &&
      continue_node_gesture(state, document, view, input.drag.started ? Point{} : input.drag_movement))
    out.layout_changed = true;
  if (state.node_gesture && !input.drag.dragging) {
    const NodeGesture ended = *std::exchange(state.node_gesture, std::nullopt);
    if (ended.kind == NodeGesture::Kind::Move && input.pointer) {
      const bool nested = nest_dropped_nodes(state, document, view, ended.element,
                                             screen_to_model(state, *input.pointer), keep.get());
      (nested ? out.changed : out.layout_changed) = true;
    }
  }

  if (input.pointer) {
    const CanvasHit hit = item_at(*input.pointer);
    if (select) {
      if (input.clicked[0])
        select_by_click(state, document.model, view, hit, *input.pointer, PointerButton::Primary);
      if (input.clicked[1])
        select_by_click(state, document.model, view, hit, *input.pointer, PointerButton::Secondary);
      if (input.double_clicked && hit.kind == CanvasHit::Kind::ViewRef)
        state.open_view_request = view.view_refs[hit.index].view;
      if (input.double_clicked && hit.kind == CanvasHit::Kind::Node && !state.rename_editor) {
        if (const Element* e = find_element(document.model, hit.element)) {
          select_only_element(state, e->id);
          state.rename_editor = open_rename_editor(e->id, e->name, e->name, false);
        }
      }
    } else if (input.clicked[0] && places_on_click(state.canvas_mode) &&
               (hit.kind == CanvasHit::Kind::Background || hit.kind == CanvasHit::Kind::Node)) {
      const CanvasMode placing = state.canvas_mode;
      place_by_mode(state, document, view, placing, keep.get(), screen_to_model(state, *input.pointer));
      if (!state.bulk) state.canvas_mode = mode::Select{};
      out.changed = true;
    }
  }
  if (edit_bendpoints(state, document.model, view, bend_edit, input.pointer, input.released))
    out.layout_changed = true;
  if (input.dropped && input.pointer && canvas_rect.contains(*input.pointer)) {
    // Elements placed from the repository change only the view, unless a nesting brought a relationship.
    const ModelRecordsMark before = mark_model_records(document.model);
    if (apply_canvas_drop(state, document, view, *input.dropped, keep.get(),
                          screen_to_model(state, *input.pointer)))
      (mark_model_records(document.model) == before ? out.layout_changed : out.changed) = true;
  }
  run_selection_rect(state, view, background);
  if (state.connect_from && input.released && is_drawing_mode(state.canvas_mode) &&
      finish_connection_drawing(state, document, view, input.pointer, keep.get()))
    out.changed = true;
  if (input.escape) apply_escape_key(state);
  if (input.rename_key) start_rename(state, document, view, collect_view_ids_and_names(document.diagrams));
  if (input.remove_key && (!state.selection.is_none() || !state.multi_selection.empty())) {
    remove_selection_from_view(state, document, view, keep.get());
    out.changed = true;
  }
  if (!input.button_down && run_automatic_layout(document.model, view, state.selection))
    out.layout_changed = true;

  if (input.hovered && input.pointer) out.hovered = item_at(*input.pointer);
  return out;
}

}  // namespace vel
