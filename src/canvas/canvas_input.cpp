#include "canvas/canvas_input.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vel {
namespace {

// Screen units that one notch of the wheel moves the view, and the zoom factor of one notch with Ctrl.
constexpr float scroll_step = 50.0f;
constexpr float zoom_step = 1.1f;
constexpr int f2_key = 59;  // USB scan code

Point point_of(ImVec2 v) {
  return {v.x, v.y};
}

bool dragged_past_threshold(int button) {
  const float threshold = ImGui::GetIO().MouseDragThreshold;
  return ImGui::GetIO().MouseDragMaxDistanceSqr[button] >= threshold * threshold;
}

// Wheel movement over the canvas: Ctrl turns the vertical wheel into a zoom, Shift into a horizontal pan.
ScrollZoomInput scroll_input(const ImGuiIO& io, std::optional<Point> pointer) {
  ScrollZoomInput out;
  out.pointer = pointer;
  if (io.KeyCtrl) {
    out.zoom_factor = std::pow(zoom_step, io.MouseWheel);
    return out;
  }
  const float vertical = io.KeyShift ? 0.0f : io.MouseWheel;
  const float horizontal = io.KeyShift ? io.MouseWheel : io.MouseWheelH;
  out.scroll_delta = {horizontal * scroll_step, vertical * scroll_step};
  return out;
}

template <class Tool, class Kind>
void accept_tool(const char* type, std::optional<PaletteTool>& dropped) {
  if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(type)) {
    Kind kind;
    std::memcpy(&kind, payload->Data, sizeof kind);
    dropped = Tool{kind};
  }
}

std::optional<PaletteTool> dropped_palette_tool() {
  std::optional<PaletteTool> dropped;
  if (!ImGui::BeginDragDropTarget()) return dropped;
  accept_tool<mode::PlaceElement, ElementType>(palette_payload_element, dropped);
  accept_tool<mode::PlaceBpmnNode, BpmnKind>(palette_payload_bpmn, dropped);
  accept_tool<mode::PlaceErdNode, ErdNodeKind>(palette_payload_erd, dropped);
  accept_tool<mode::PlaceOrgNode, OrgNodeKind>(palette_payload_org, dropped);
  accept_tool<mode::PlaceDmnNode, DmnKind>(palette_payload_dmn, dropped);
  ImGui::EndDragDropTarget();
  return dropped;
}

}  // namespace

CanvasInput read_canvas_input(const Rect& rect) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetCursorScreenPos(ImVec2(rect.min.x, rect.min.y));
  const bool released_on_canvas =
      ImGui::InvisibleButton("canvas", ImVec2(std::max(rect.width(), 1.0f), std::max(rect.height(), 1.0f)),
                             ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
  ImGui::SetItemUsingMouseWheel();
  const ImGuiID id = ImGui::GetItemID();
  const std::optional<PaletteTool> dropped = dropped_palette_tool();

  CanvasInput in;
  in.hovered = ImGui::IsItemHovered();
  in.dropped_tool = dropped;
  if (ImGui::IsMousePosValid()) in.pointer = point_of(io.MousePos);
  if (in.hovered) in.scroll = scroll_input(io, in.pointer);
  for (int button = 0; button < 2; ++button)
    in.clicked[button] =
        released_on_canvas && ImGui::IsMouseReleased(button) && !dragged_past_threshold(button);
  in.double_clicked = in.hovered && ImGui::IsMouseDoubleClicked(0);
  const ImGuiID second_press = ImGui::GetID("second-press");
  ImGuiStorage* memory = ImGui::GetStateStorage();
  if (ImGui::IsMouseClicked(0)) memory->SetBool(second_press, in.double_clicked);
  in.double_click_released = in.clicked[0] && memory->GetBool(second_press, false);

  // The drag of the primary button: the toolkit keeps the item active while the button is held.
  const bool was_dragging = memory->GetBool(id, false);
  const bool dragging = ImGui::IsItemActive() && ImGui::IsMouseDown(0) && dragged_past_threshold(0);
  memory->SetBool(id, dragging);
  in.drag.started = dragging && !was_dragging;
  in.drag.dragging = dragging;
  in.drag.stopped = was_dragging && !dragging;
  in.drag.press = point_of(io.MouseClickedPos[0]);
  in.drag.pointer = in.pointer;
  if (dragging) in.drag_movement = point_of(io.MouseDelta);

  in.escape = !io.WantTextInput && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
  in.rename_key = !io.WantTextInput && ImGui::IsKeyPressed(f2_key, false);
  in.button_down = ImGui::IsAnyMouseDown();
  in.released =
      std::any_of(std::begin(io.MouseReleased), std::end(io.MouseReleased), [](bool b) { return b; });
  return in;
}

}  // namespace vel
