#pragma once

#include <initializer_list>
#include <vector>

#include "paint/paint_units.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// A symbol drawn into a rectangle: positions are fractions of the rectangle, lengths multiples of its smaller
// side N, and every outline shares one stroke of N / 12 (at least 0.8) in the caller's colour.
struct SymbolFrame {
  Painter& painter;
  Rect r;
  float n;
  Colour colour;
  Stroke stroke;

  SymbolFrame(Painter& p, const Rect& rect, Colour c);

  Point at(float a, float b) const { return {r.min.x + a * r.width(), r.min.y + b * r.height()}; }
  std::vector<Point> points(std::initializer_list<Point> fractions) const;

  void line(Point a, Point b) const;  // an open polyline of two points
  void polyline(const std::vector<Point>& points) const;
  void polygon(const std::vector<Point>& points) const;
  void rect_outline(Point top_left, Point bottom_right, float radius_of_n = 0) const;
  void circle(Point centre, float radius_of_n) const;
  void filled_dot(Point centre, float radius_of_n) const;
  void ellipse(Point centre, float rx_of_n, float ry_of_n) const;
};

}  // namespace vel
