#include "document/document_lines.hpp"

#include <cmath>

namespace vel {

namespace {

// Nearest whole number with halves away from zero, saturated into 32 bits; not a number gives 0.
std::int32_t saturate(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return 2147483647;
  if (v < -2147483648.0f) return -2147483647 - 1;
  return static_cast<std::int32_t>(v);
}

std::int32_t on_grid(float v) {
  return saturate(std::round(v / 20.0f) * 20.0f);
}

std::int32_t whole(float v) {
  return saturate(std::round(v));
}

}  // namespace

LinePlacement placement_of(const Rect& rect) {
  return {on_grid(rect.min.x), on_grid(rect.min.y), whole(rect.max.x - rect.min.x),
          whole(rect.max.y - rect.min.y)};
}

std::array<std::int32_t, 2> line_bendpoint_of(Point p) {
  return {on_grid(p.x), on_grid(p.y)};
}

Rect rect_of(const LinePlacement& placement) {
  float x = static_cast<float>(placement.x), y = static_cast<float>(placement.y);
  return {{x, y}, {x + static_cast<float>(placement.width), y + static_cast<float>(placement.height)}};
}

}  // namespace vel
