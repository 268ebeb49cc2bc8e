#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "model/geometry.hpp"
#include "ui/text_layout.hpp"

// The shapes a painter is asked for, in the form the shape recorder keeps them and the SVG writer reads them.
namespace vel {

struct Stroke {
  float width = 0;
  Colour colour;
  // A stroke of no width or of a fully transparent colour draws no outline.
  bool visible() const { return width > 0 && colour.a > 0; }
  friend bool operator==(const Stroke&, const Stroke&) = default;
};

inline constexpr Stroke no_stroke{};

// Where a rectangle's outline lies relative to its edge.
enum class StrokePlacement : std::uint8_t { Inside, Middle, Outside };

struct CornerRadii {
  std::uint8_t top_left = 0;
  std::uint8_t top_right = 0;
  std::uint8_t bottom_left = 0;
  std::uint8_t bottom_right = 0;
  static CornerRadii same(std::uint8_t r) { return {r, r, r, r}; }
  friend bool operator==(const CornerRadii&, const CornerRadii&) = default;
};

struct Shape;

// Members in painting order; with a clip, only what lies inside the rectangle shows.
struct GroupShape {
  std::vector<Shape> members;
  std::optional<Rect> clip;
};

struct CircleShape {
  Point centre;
  float radius = 0;
  Colour fill;
  Stroke stroke;
};

struct EllipseShape {
  Point centre;
  Point radii;
  Colour fill;
  Stroke stroke;
};

struct LineSegmentShape {
  std::array<Point, 2> points;
  Stroke stroke;
};

struct PathShape {
  std::vector<Point> points;
  bool closed = false;
  Colour fill;
  Stroke stroke;
};

struct RectShape {
  Rect rect;
  CornerRadii radii;
  Colour fill;
  Stroke stroke;
  StrokePlacement placement = StrokePlacement::Middle;
};

struct TextShape {
  Point position;  // top-left corner of the laid-out block
  LaidOutText text;
  Colour fallback;
  std::optional<Colour> override_colour;
  float angle = 0;  // radians, turning around `position`
};

struct QuadraticBezierShape {
  std::array<Point, 3> points;
  bool closed = false;
  Colour fill;
  Stroke stroke;
};

struct CubicBezierShape {
  std::array<Point, 4> points;
  bool closed = false;
  Colour fill;
  Stroke stroke;
};

struct Shape {
  std::variant<GroupShape, CircleShape, EllipseShape, LineSegmentShape, PathShape, RectShape, TextShape,
               QuadraticBezierShape, CubicBezierShape>
      kind;
};

}  // namespace vel
