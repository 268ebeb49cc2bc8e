/*
 * Turns a pane tab dragged to an edge of the dock area into a placement along that side. Each
 * frame the drag step compares the pointer with its press point and looks up the zone under it.
 * The hovered side it writes outlives the frame: painting reads it while the button is down, and
 * the release acts on it. Zone shapes and colours are worked out apart from the drawing calls that
 * use them.
 */
#include "app/dock/dock_edge_drag.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace vel {

namespace {

// A press that has moved this far or less is not a drag to an edge yet.
constexpr float drag_threshold = 10.0f;
constexpr float zone_rounding = 4.0f;
constexpr float hovered_factor = 0.6f, zone_factor = 0.25f, preview_factor = 0.2f;
// Taken of the shorter side: an 800 by 600 area previews a band 150 pixels deep at any edge.
constexpr float preview_share = 0.25f;
constexpr float outline_width = 2.0f;
// The hit test pairs this order with its distances by index, so both must change together.
constexpr std::array<DockSide, 4> sides = {DockSide::Left, DockSide::Right, DockSide::Top, DockSide::Bottom};

// The band of the given depth along one edge, running its full length.
Rect edge_band(Rect rect, DockSide side, float depth) {
  switch (side) {
    case DockSide::Left:
      return {rect.min, {rect.min.x + depth, rect.max.y}};
    case DockSide::Right:
      return {{rect.max.x - depth, rect.min.y}, rect.max};
    case DockSide::Top:
      return {rect.min, {rect.max.x, rect.min.y + depth}};
    case DockSide::Bottom:
      return {{rect.min.x, rect.max.y - depth}, rect.max};
  }
  return rect;
}

ImVec2 to_imgui(Point p) {
  return {p.x, p.y};
}

}  // namespace

std::optional<DockEdgeHit> dock_edge_hit(Rect rect, Point point) {
  if (!rect.contains(point)) return std::nullopt;
  std::array<float, 4> distances = {point.x - rect.min.x, rect.max.x - point.x, point.y - rect.min.y,
                                    rect.max.y - point.y};
  std::optional<DockEdgeHit> hit;
  // Both comparisons are strict: a point 32 pixels in hits nothing, and one 10 pixels from both
  // left and top keeps Left.
  for (std::size_t i = 0; i < sides.size(); ++i)
    if (distances[i] < dock_edge_zone_depth && (!hit || distances[i] < hit->distance))
      hit = DockEdgeHit{sides[i], distances[i]};
  return hit;
}

bool step_dock_edge_drag(DockLayout& dock, std::optional<Pane>& dragged_pane,
                         std::optional<DockSide>& hovered_dock_side, Rect area, const DockPointer& pointer) {
  if (!dragged_pane) return false;
  if (pointer.held && pointer.position && pointer.press_origin &&
      std::hypot(pointer.position->x - pointer.press_origin->x,
                 pointer.position->y - pointer.press_origin->y) > drag_threshold) {
    auto hit = dock_edge_hit(area, *pointer.position);
    // Moving back out of the zones clears the side, so a release there places nothing.
    hovered_dock_side = hit ? std::optional<DockSide>(hit->side) : std::nullopt;
    return true;
  }
  if (pointer.held) return false;
  auto side = hovered_dock_side;
  // Copied first, since the reset below destroys the value; both fields are emptied so that the
  // next frame does not place the pane again.
  Pane pane = *dragged_pane;
  dragged_pane.reset();
  hovered_dock_side.reset();
  if (side) place_pane_at_side(dock, pane, *side);
  return false;
}

std::vector<DockZoneShape> dock_edge_zone_shapes(Rect rect, std::optional<DockSide> hovered) {
  std::vector<DockZoneShape> shapes;
  for (DockSide side : sides) {
    // An empty optional equals no side, so without a hover all four zones get the faint factor and
    // no preview.
    bool is_hovered = side == hovered;
    shapes.push_back(
        {edge_band(rect, side, dock_edge_zone_depth), is_hovered ? hovered_factor : zone_factor, false});
    if (is_hovered)
      shapes.push_back({edge_band(rect, side, preview_share * std::min(rect.width(), rect.height())),
                        preview_factor, true});
  }
  return shapes;
}

std::uint32_t derive_zone_colour(std::uint32_t base, float factor) {
  std::uint32_t colour = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Adding 0.5 makes the truncating cast round: 200 at 0.25 gives 50.5, stored as 50. Without
    // the clamp, a factor above 1 could spill into the next channel.
    float channel = static_cast<float>((base >> shift) & 0xFFu) * factor + 0.5f;
    colour |= static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 255.0f)) << shift;
  }
  return colour;
}

void paint_dock_edge_zones(Rect rect, std::optional<DockSide> hovered) {
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  ImU32 base = ImGui::GetColorU32(ImGuiCol_DragDropTarget);
  for (const DockZoneShape& shape : dock_edge_zone_shapes(rect, hovered)) {
    ImVec2 min = to_imgui(shape.rect.min), max = to_imgui(shape.rect.max);
    draw->AddRectFilled(min, max, derive_zone_colour(base, shape.fill_factor), zone_rounding);
    if (shape.outlined) draw->AddRect(min, max, base, zone_rounding, 0, outline_width);
  }
}

DockPointer current_dock_pointer() {
  const ImGuiIO& io = ImGui::GetIO();
  DockPointer pointer;
  // The toolkit marks an absent pointer with an invalid position, which stays empty here.
  if (ImGui::IsMousePosValid(&io.MousePos)) pointer.position = Point{io.MousePos.x, io.MousePos.y};
  if (ImGui::IsMousePosValid(&io.MouseClickedPos[0]))
    pointer.press_origin = Point{io.MouseClickedPos[0].x, io.MouseClickedPos[0].y};
  pointer.held = io.MouseDown[0];
  return pointer;
}

}  // namespace vel
