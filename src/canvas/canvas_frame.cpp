#include "canvas/canvas_frame.hpp"

#include "model/node_hierarchy.hpp"

namespace vel {
namespace {

// A completed click of one button, routed by the item under the pointer; Select mode only.
void select_by_click(CanvasState& state, const Model& model, const Diagram& view, const CanvasHit& hit,
                     Point pointer, PointerButton button) {
  switch (hit.kind) {
    case CanvasHit::Kind::Node:
      select_node_by_click(state, hit.element, button);
      break;
    case CanvasHit::Kind::ViewRef:
      select_view_ref_by_click(state, hit.index);
      break;
    case CanvasHit::Kind::Note:
      select_note_by_click(state, hit.index);
      break;
    case CanvasHit::Kind::Background:
      if (button == PointerButton::Primary) select_by_background_click(state, model, view, pointer);
      break;
    default:  // the corner handles take the pointer for resizing, not for selecting
      break;
  }
}

}  // namespace

std::optional<CanvasHit> run_canvas_frame(CanvasState& state, const Document& document,
                                          std::size_t view_index, const Rect& canvas_rect,
                                          const CanvasInput& input) {
  if (view_index >= document.diagrams.size()) return std::nullopt;
  const Diagram& view = document.diagrams[view_index];
  start_canvas_frame(state, canvas_rect);
  if (input.hovered) apply_scroll_and_zoom(state, input.scroll);
  const bool pan = std::holds_alternative<mode::Pan>(state.canvas_mode);
  if (pan && input.drag.dragging) pan_by(state, input.drag_movement);

  const std::vector<Id> order = node_ids_by_depth(view);
  const auto item_at = [&](Point p) { return canvas_item_at(view, state, order, p); };
  const bool select = std::holds_alternative<mode::Select>(state.canvas_mode);

  // The selection rectangle opens only on a drag that began on the background.
  BackgroundDrag background = input.drag;
  if (input.drag.started && input.drag.press) {
    const CanvasHit pressed = item_at(*input.drag.press);
    background.started = pressed.kind == CanvasHit::Kind::Background;
    if (select && pressed.kind == CanvasHit::Kind::Node) select_node_on_drag_start(state, pressed.element);
  }
  if (select && input.pointer) {
    const CanvasHit hit = item_at(*input.pointer);
    if (input.clicked[0])
      select_by_click(state, document.model, view, hit, *input.pointer, PointerButton::Primary);
    if (input.clicked[1])
      select_by_click(state, document.model, view, hit, *input.pointer, PointerButton::Secondary);
    if (input.double_clicked && hit.kind == CanvasHit::Kind::ViewRef)
      state.open_view_request = view.view_refs[hit.index].view;
  }
  run_selection_rect(state, view, background);
  if (input.escape) apply_escape_key(state);

  if (!input.hovered || !input.pointer) return std::nullopt;
  return item_at(*input.pointer);
}

}  // namespace vel
