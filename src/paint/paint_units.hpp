#pragma once

#include <cstdint>
#include <span>

#include "model/geometry.hpp"
#include "ui/painter/painter_colour.hpp"

// Measures shared by the painters of every notation.
namespace vel {

inline constexpr Colour selection_blue = rgb(0x30, 0x80, 0xFF);
inline constexpr Colour highlight_orange = rgb(0xFF, 0x8C, 0x00);
inline constexpr Colour shape_outline_grey = rgb(0x1E, 0x1E, 0x1E);

// Stroke widths of shapes and the size of connection markers follow the zoom within these bounds.
float stroke_zoom(float zoom);

// Width of a line of a symbol whose smaller side is n.
float symbol_stroke_width(float n);

// A corner radius as the painter takes it: rounded to the nearest whole number, halves away from zero,
// limited to 0..255.
std::uint8_t rounded_radius(float radius);

// A corner radius cut to its whole part, limited to 0..255.
std::uint8_t truncated_radius(float radius);

// Unit vector from a to b; (1, 0) when they coincide.
Point unit_direction(Point a, Point b);

// The direction of the first and of the last segment of a polyline.
Point start_direction(std::span<const Point> points);
Point end_direction(std::span<const Point> points);

// True for a route of fewer than two points, or of exactly two less than 1 apart: such a line is not drawn.
bool too_short_to_draw(std::span<const Point> points);

inline Point operator+(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b) {
  return {a.x - b.x, a.y - b.y};
}
inline Point operator*(Point a, float k) {
  return {a.x * k, a.y * k};
}

}  // namespace vel
