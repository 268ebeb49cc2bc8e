#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/dock/dock_placement.hpp"
#include "model/geometry.hpp"

// Dragging a pane's tab to an edge of the dock area places the pane along that side of the whole main area,
// whatever the dock's own drop did with it on the same release.
namespace vel {

// Zones reach this far in from each edge, in pixels.
inline constexpr float dock_edge_zone_depth = 32.0f;

struct DockEdgeHit {
  DockSide side;
  float distance;
  friend bool operator==(const DockEdgeHit&, const DockEdgeHit&) = default;
};

// The zone under the point: the nearest edge closer than the zone depth, the earlier of left, right, top,
// bottom on a tie; none outside the rectangle (its edges count as inside).
std::optional<DockEdgeHit> dock_edge_hit(Rect rect, Point point);

// The pointer as the toolkit reports it this frame.
struct DockPointer {
  std::optional<Point> position;
  std::optional<Point> press_origin;  // where the current (or last) press began
  bool held = false;
};

// Runs after the dock has been drawn over `area`. While the tab is held more than 10 pixels from the press
// point it follows the zone under the pointer and gives true (paint the zones); on release it places the
// pane at the side last hovered, if any, and ends the drag.
bool step_dock_edge_drag(DockLayout& dock, std::optional<Pane>& dragged_pane,
                         std::optional<DockSide>& hovered_dock_side, Rect area, const DockPointer& pointer);

// One shape of the zone painting: filled with the base colour at a factor, the preview band also outlined.
struct DockZoneShape {
  Rect rect;
  float fill_factor;
  bool outlined;
  friend bool operator==(const DockZoneShape&, const DockZoneShape&) = default;
};

// The four edge zones in the order left, right, top, bottom, the hovered one followed by its preview band.
std::vector<DockZoneShape> dock_edge_zone_shapes(Rect rect, std::optional<DockSide> hovered);

// Each of the four 8-bit channels times the factor, rounded and kept within 0..255.
std::uint32_t derive_zone_colour(std::uint32_t base, float factor);

// Paints the zones over everything else, on the toolkit's foreground layer.
void paint_dock_edge_zones(Rect rect, std::optional<DockSide> hovered);

// The pointer state of the current toolkit frame, for the primary button.
DockPointer current_dock_pointer();

}  // namespace vel
