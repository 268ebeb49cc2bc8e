/*
 * Turns zoom, size and points into the limited widths, radii and directions that the painters draw
 * with; the functions keep no state.
 */
#include "paint/paint_units.hpp"

#include <algorithm>
#include <cmath>

namespace vel {

float stroke_zoom(float zoom) {
  return std::clamp(zoom, 0.5f, 2.0f);
}

float symbol_stroke_width(float n) {
  return std::max(n / 12, 0.8f);
}

std::uint8_t rounded_radius(float radius) {
  return static_cast<std::uint8_t>(std::clamp(std::round(radius), 0.0f, 255.0f));
}

std::uint8_t truncated_radius(float radius) {
  return static_cast<std::uint8_t>(std::clamp(std::trunc(radius), 0.0f, 255.0f));
}

Point unit_direction(Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::hypot(dx, dy);
  // Written as a negation so that a NaN length also gives the default direction.
  if (!(len > 0)) return {1, 0};
  return {dx / len, dy / len};
}

// The route must have at least two points, as neither direction function checks this.
Point start_direction(std::span<const Point> points) {
  return unit_direction(points[0], points[1]);
}

Point end_direction(std::span<const Point> points) {
  return unit_direction(points[points.size() - 2], points[points.size() - 1]);
}

bool too_short_to_draw(std::span<const Point> points) {
  if (points.size() < 2) return true;
  return points.size() == 2 && std::hypot(points[1].x - points[0].x, points[1].y - points[0].y) < 1;
}

}  // namespace vel
