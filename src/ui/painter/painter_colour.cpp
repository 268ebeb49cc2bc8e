/*
 * Scales premultiplied colours and turns them into straight alpha, rounding and limiting each
 * computed channel.
 */
#include "ui/painter/painter_colour.hpp"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {

std::uint8_t channel(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0f, 255.0f));
}

}  // namespace

Colour multiply_colour(Colour c, float factor) {
  return {channel(c.r * factor), channel(c.g * factor), channel(c.b * factor), channel(c.a * factor)};
}

Colour unpremultiply(Colour c) {
  if (c.a == 0) return transparent;
  if (c.a == 255) return c;
  // For {64, 0, 0, 128} k is 1.9921875, so red becomes 127.5, rounded to 128.
  float k = 255.0f / c.a;
  return {channel(c.r * k), channel(c.g * k), channel(c.b * k), c.a};
}

}  // namespace vel
