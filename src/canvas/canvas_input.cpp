#include "canvas/canvas_input.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "canvas/placement/view_drag.hpp"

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

// The payload as the canvas takes it, in the order the kinds are tested; none for a payload of another type.
template <class Tool, class Kind>
std::optional<CanvasDrop> tool_of(const ImGuiPayload& payload, const char* type) {
  if (!payload.IsDataType(type) || payload.DataSize != static_cast<int>(sizeof(Kind))) return std::nullopt;
  Kind kind;
  std::memcpy(&kind, payload.Data, sizeof kind);
  return CanvasDrop{PaletteTool{Tool{kind}}};
}

std::optional<CanvasDrop> drop_of(const ImGuiPayload& payload) {
  if (auto d = tool_of<mode::PlaceElement, ElementType>(payload, palette_payload_element)) return d;
  if (auto d = tool_of<mode::PlaceBpmnNode, BpmnKind>(payload, palette_payload_bpmn)) return d;
  if (auto d = tool_of<mode::PlaceErdNode, ErdNodeKind>(payload, palette_payload_erd)) return d;
  if (auto d = tool_of<mode::PlaceOrgNode, OrgNodeKind>(payload, palette_payload_org)) return d;
  if (auto d = tool_of<mode::PlaceDmnNode, DmnKind>(payload, palette_payload_dmn)) return d;
  if (payload.IsDataType(repository_payload_elements)) {
    std::vector<Id> ids = ids_from_payload(payload.Data, static_cast<std::size_t>(payload.DataSize));
    if (!ids.empty()) return CanvasDrop{ElementListDrop{std::move(ids)}};
  }
  if (payload.IsDataType(view_drag_payload) && payload.DataSize == static_cast<int>(sizeof(Id))) {
    Id view;
    std::memcpy(view.bytes.data(), payload.Data, sizeof(Id));
    return CanvasDrop{ViewDrop{view}};
  }
  return std::nullopt;
}

// A payload of a kind the canvas takes, released over it this frame. Other payloads stay in the store for
// the panes that take them.
std::optional<CanvasDrop> dropped_on_canvas() {
  std::optional<CanvasDrop> dropped;
  if (!ImGui::BeginDragDropTarget()) return dropped;
  const ImGuiPayload* payload = ImGui::GetDragDropPayload();
  if (payload && drop_of(*payload)) {
    const auto flags = ImGuiDragDropFlags_AcceptNoDrawDefaultRect;
    if (const ImGuiPayload* delivered = ImGui::AcceptDragDropPayload(payload->DataType, flags))
      dropped = drop_of(*delivered);
  }
  ImGui::EndDragDropTarget();
  return dropped;
}

}  // namespace

CanvasInput read_canvas_input(const Rect& rect, float pinch_factor) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetCursorScreenPos(ImVec2(rect.min.x, rect.min.y));
  const bool released_on_canvas =
      ImGui::InvisibleButton("canvas", ImVec2(std::max(rect.width(), 1.0f), std::max(rect.height(), 1.0f)),
                             ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
  ImGui::SetItemUsingMouseWheel();
  const ImGuiID id = ImGui::GetItemID();
  const std::optional<CanvasDrop> dropped = dropped_on_canvas();

  CanvasInput in;
  in.hovered = ImGui::IsItemHovered();
  in.dropped = dropped;
  if (ImGui::IsMousePosValid()) in.pointer = point_of(io.MousePos);
  const ImGuiPayload* payload = ImGui::GetDragDropPayload();
  if (payload && in.pointer && rect.contains(*in.pointer)) in.dragged = drop_of(*payload);
  if (in.hovered) in.scroll = scroll_input(io, in.pointer);
  if (in.hovered && pinch_factor != 1.0f) in.scroll.zoom_factor = pinch_factor;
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
  in.remove_key = !io.WantTextInput && (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Delete), false) ||
                                        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Backspace), false));
  in.button_down = ImGui::IsAnyMouseDown();
  in.released =
      std::any_of(std::begin(io.MouseReleased), std::end(io.MouseReleased), [](bool b) { return b; });
  return in;
}

}  // namespace vel
