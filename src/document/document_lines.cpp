#include "document/document_lines.hpp"

#include <cmath>

#include "model/numeric.hpp"

namespace vel {

namespace {

// Nearest whole number with halves away from zero, saturated into 32 bits; not a number gives 0.
std::int32_t whole(float v) {
  return saturate_cast<std::int32_t>(std::round(v));
}

std::int32_t on_grid(float v) {
  return saturate_cast<std::int32_t>(std::round(v / 20.0f) * 20.0f);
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
