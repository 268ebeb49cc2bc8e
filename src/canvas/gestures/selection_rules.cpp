/*
 * Keeps the single selection, the multi-selection and the selection rectangle in CanvasState
 * consistent with each other. The click and rectangle functions write both kinds of selection
 * together, so one does not linger beside the other. The rectangle lives in state across frames in
 * model units, and its release passes the nodes it meets to select_nodes. The last two functions
 * bring the canvas back to Select mode.
 */
#include "canvas/gestures/selection_rules.hpp"

#include <algorithm>
#include <utility>

#include "canvas/viewport.hpp"

namespace vel {
namespace {

bool rects_meet(const Rect& a, const Rect& b) {
  return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y;
}

}  // namespace

void select_nodes(CanvasState& state, std::vector<Id> nodes) {
  state.selection = nodes.size() == 1 ? Selection::element(nodes.front()) : Selection::none();
  if (nodes.size() > 1) {
    state.multi_selection = std::move(nodes);
  } else {
    state.multi_selection.clear();
  }
}

void select_only_element(CanvasState& state, const Id& element) {
  state.selection = Selection::element(element);
  state.multi_selection.clear();
}

void select_node_by_click(CanvasState& state, const Id& element, PointerButton button) {
  // Without this early return, a secondary click on one of five selected nodes would reduce the
  // selection to that node before its menu opens.
  if (button == PointerButton::Secondary &&
      (state.selection.is_element(element) || state.multi_selection.contains(element)))
    return;
  select_only_element(state, element);
}

void select_node_on_drag_start(CanvasState& state, const Id& element) {
  if (!state.multi_selection.contains(element)) select_only_element(state, element);
}

void select_view_ref_by_click(CanvasState& state, std::size_t index) {
  state.selection = Selection::view_ref(index);
  state.multi_selection.clear();
}

void select_note_by_click(CanvasState& state, std::size_t index) {
  state.selection = Selection::note(index);
  state.multi_selection.clear();
}

std::vector<Id> nodes_in_rect(const Diagram& view, const Rect& rect) {
  std::vector<Id> out;
  for (const auto& node : view.nodes)
    if (rects_meet(node.rect, rect)) out.push_back(node.element);
  return out;
}

void run_selection_rect(CanvasState& state, const Diagram& view, const BackgroundDrag& drag) {
  if (!std::holds_alternative<mode::Select>(state.canvas_mode)) {
    state.selection_rect.reset();
    return;
  }
  if (drag.started && drag.press) {
    // Kept in model units, so the start stays on the same spot of the drawing if the view pans or
    // zooms during the drag.
    const Point start = screen_to_model(state, *drag.press);
    state.selection_rect = SelectionRect{start, start};
  }
  if (drag.dragging && state.selection_rect && drag.pointer)
    state.selection_rect->current = screen_to_model(state, *drag.pointer);
  if (!drag.stopped) return;
  // Taking the rectangle out clears it in the same step, so a release is applied once.
  const auto open = std::exchange(state.selection_rect, std::nullopt);
  if (!open) return;
  // The drag may run in any direction: from (50, 40) to (10, 90) it spans (10, 40) to (50, 90).
  const Rect spanned{{std::min(open->start.x, open->current.x), std::min(open->start.y, open->current.y)},
                     {std::max(open->start.x, open->current.x), std::max(open->start.y, open->current.y)}};
  select_nodes(state, nodes_in_rect(view, spanned));
}

void apply_escape_key(CanvasState& state) {
  state.canvas_mode = mode::Select{};
  state.connect_from.reset();
  state.status.reset();
}

void end_modes_of_deleted_elements(CanvasState& state, const Model& model) {
  const auto* placing = std::get_if<mode::PlaceExisting>(&state.canvas_mode);
  // Either missing element ends both the mode and the pending connection.
  const bool gone = (placing && !find_element(model, placing->element)) ||
                    (state.connect_from && !find_element(model, *state.connect_from));
  if (!gone) return;
  state.canvas_mode = mode::Select{};
  state.connect_from.reset();
}

}  // namespace vel
