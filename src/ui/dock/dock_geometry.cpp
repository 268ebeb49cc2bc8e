/*
 * Works out the rectangles of a dock layout and what a pointer does to them. dock_fraction_at
 * reverses split_dock_rect, so both must take the gap off in the same way; dock_side_preview shows
 * the side that dock_body_side picks.
 */
#include "ui/dock/dock_geometry.hpp"

#include <algorithm>
#include <array>

namespace vel {

// The gap comes off before the fraction applies: width 204, gap 4 and fraction 0.25 give parts of
// 50 and 150.
std::pair<Rect, Rect> split_dock_rect(Rect area, DockNodeKind kind, float fraction, float gap) {
  Rect first = area, second = area;
  if (kind == DockNodeKind::Horizontal) {
    float cut = area.min.x + (area.width() - gap) * fraction;
    first.max.x = cut;
    second.min.x = cut + gap;
  } else {
    float cut = area.min.y + (area.height() - gap) * fraction;
    first.max.y = cut;
    second.min.y = cut + gap;
  }
  return {first, second};
}

float dock_fraction_at(Rect area, DockNodeKind kind, Point pointer, float gap, float min_size) {
  bool across = kind == DockNodeKind::Horizontal;
  float length = (across ? area.width() : area.height()) - gap;
  float offset = (across ? pointer.x - area.min.x : pointer.y - area.min.y) - gap / 2;
  // Too little room for two parts of min_size is halved; std::clamp would otherwise get a lower
  // bound above its upper one.
  if (length <= 2 * min_size) return 0.5f;
  return std::clamp(offset, min_size, length - min_size) / length;
}

std::optional<DockSplit> dock_body_side(Rect body, Point point) {
  float w = std::max(body.width(), 1.0f), h = std::max(body.height(), 1.0f);
  float u = (point.x - body.min.x) / w, v = (point.y - body.min.y) / h;
  std::array<std::pair<float, DockSplit>, 4> edges{
      {{u, DockSplit::Left}, {1 - u, DockSplit::Right}, {v, DockSplit::Above}, {1 - v, DockSplit::Below}}};
  // On a tie the edge listed first wins: u and v both 0.1 give Left.
  auto nearest = *std::min_element(edges.begin(), edges.end(),
                                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (nearest.first >= 0.25f) return std::nullopt;
  return nearest.second;
}

Rect dock_side_preview(Rect body, DockSplit side) {
  Point c = body.center();
  switch (side) {
    case DockSplit::Left:
      return {body.min, {c.x, body.max.y}};
    case DockSplit::Right:
      return {{c.x, body.min.y}, body.max};
    case DockSplit::Above:
      return {body.min, {body.max.x, c.y}};
    case DockSplit::Below:
      return {{body.min.x, c.y}, body.max};
  }
  return body;
}

}  // namespace vel
