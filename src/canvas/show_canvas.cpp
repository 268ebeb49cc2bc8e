#include "canvas/show_canvas.hpp"

#include <imgui.h>

#include "canvas/canvas_frame.hpp"
#include "canvas/canvas_painting.hpp"
#include "canvas/connections/connection_drawing.hpp"
#include "canvas/connections/relationship_chooser.hpp"
#include "canvas/gestures/rename_editor_view.hpp"
#include "canvas/popups/context_menus.hpp"
#include "canvas/viewport.hpp"
#include "ui/painter/painter_imgui.hpp"

namespace vel {
namespace {

// The canvas is light paper whatever the style of the panes around it: the notations fill their shapes
// white and label them black, and the labels, lines and notes drawn in the ink colour must show on those
// fills as well as on the background.
constexpr CanvasColours paper{rgb(250, 250, 250), rgb(228, 228, 232), rgb(30, 30, 30)};

// The resize arrows over a corner handle in every mode; in Pan mode the four-way arrows while the drag pans
// and a hand over the rest of the canvas.
void show_pointer_feedback(const CanvasState& state, const std::optional<CanvasHit>& hovered, bool dragging,
                           bool panning) {
  using K = CanvasHit::Kind;
  if (panning) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll);
    return;
  }
  if (hovered && (hovered->kind == K::NodeHandle || hovered->kind == K::ViewRefHandle ||
                  hovered->kind == K::NoteHandle)) {
    const bool falling = hovered->corner == Corner::TopLeft || hovered->corner == Corner::BottomRight;
    ImGui::SetMouseCursor(falling ? ImGuiMouseCursor_ResizeNWSE : ImGuiMouseCursor_ResizeNESW);
    return;
  }
  if (std::holds_alternative<mode::Pan>(state.canvas_mode)) {
    if (hovered && !dragging) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return;
  }
  if (hovered && hovered->kind == CanvasHit::Kind::ViewRef) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    ImGui::SetTooltip("Dubbelklik om deze view te openen");
  }
}

}  // namespace

CanvasCall show_canvas(CanvasState& state, Document& document, std::size_t view_index,
                       const std::vector<std::pair<Id, std::string>>& view_names) {
  if (view_index >= document.diagrams.size()) return {};
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size = ImGui::GetContentRegionAvail();
  const Rect rect{{at.x, at.y}, {at.x + std::max(size.x, 1.0f), at.y + std::max(size.y, 1.0f)}};

  const CanvasInput input = read_canvas_input(rect, state.pinch_factor);
  const CanvasFrameOutcome frame = run_canvas_frame(state, document, view_index, rect, input);
  show_pointer_feedback(state, frame.hovered, input.drag.dragging, frame.panning);
  const bool removed = show_canvas_context_menu(state, document.diagrams[view_index], view_names);

  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.PushClipRect(ImVec2(rect.min.x, rect.min.y), ImVec2(rect.max.x, rect.max.y), true);
  state.text_layouts.next_frame();
  ImGuiPainter painter(list, *ImGui::GetFont(), &state.text_layouts);
  Diagram& view = document.diagrams[view_index];
  paint_canvas(painter, document, view, view_names, state, paper);
  if (input.dragged && input.pointer)
    paint_drop_preview(painter, view, state, *input.dragged, screen_to_model(state, *input.pointer));
  paint_rubber_band(painter, document.model, view, state, input.pointer);
  paint_chooser_line(painter, view, state);
  list.PopClipRect();
  const bool chosen = show_relationship_chooser(state, document.model, view, input.escape);
  const RenameEditorsOutcome renamed = show_rename_editors(state, document, view);
  return {frame.changed || chosen || removed || renamed.changed, frame.layout_changed,
          input.hovered || input.drag.dragging, renamed.holds_keyboard};
}

}  // namespace vel
