/*
 * Turns a symbol's proportions into Painter calls. Positions go through at() or points() first,
 * and the drawing methods take the resulting points as they are, scaling just the radii by n.
 */
#include "paint/symbol_frame.hpp"

#include <algorithm>

namespace vel {

// Members are initialised in the order the struct declares them, so n is set before the stroke
// width is taken from it. A rectangle of 24 by 36 gives n = 24 and a stroke of 2.
SymbolFrame::SymbolFrame(Painter& p, const Rect& rect, Colour c)
    : painter(p),
      r(rect),
      n(std::min(rect.width(), rect.height())),
      colour(c),
      stroke{symbol_stroke_width(n), c} {}

std::vector<Point> SymbolFrame::points(std::initializer_list<Point> fractions) const {
  std::vector<Point> out;
  out.reserve(fractions.size());
  for (Point f : fractions) out.push_back(at(f.x, f.y));
  return out;
}

void SymbolFrame::line(Point a, Point b) const {
  const Point pts[] = {a, b};
  painter.path(pts, false, transparent, stroke);
}

void SymbolFrame::polyline(const std::vector<Point>& pts) const {
  painter.path(pts, false, transparent, stroke);
}

void SymbolFrame::polygon(const std::vector<Point>& pts) const {
  painter.path(pts, true, transparent, stroke);
}

void SymbolFrame::rect_outline(Point top_left, Point bottom_right, float radius_of_n) const {
  painter.rect({top_left, bottom_right}, CornerRadii::same(rounded_radius(radius_of_n * n)), transparent,
               stroke, StrokePlacement::Middle);
}

void SymbolFrame::circle(Point centre, float radius_of_n) const {
  painter.circle(centre, radius_of_n * n, transparent, stroke);
}

// Filled without a stroke, so the dot reaches exactly its radius.
void SymbolFrame::filled_dot(Point centre, float radius_of_n) const {
  painter.circle(centre, radius_of_n * n, colour, no_stroke);
}

void SymbolFrame::ellipse(Point centre, float rx_of_n, float ry_of_n) const {
  painter.ellipse(centre, {rx_of_n * n, ry_of_n * n}, transparent, stroke);
}

}  // namespace vel
