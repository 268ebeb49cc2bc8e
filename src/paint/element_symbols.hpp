#pragma once

#include <vector>

#include "model/catalogue.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// The ArchiMate symbol of the kind, fitted into the rectangle in one colour.
void paint_element_icon(Painter& painter, ElementType kind, const Rect& rect, Colour colour);

// Points of an elliptic arc at the angles start + i * (end - start) / steps for i = first..last; angles in
// degrees, 90 pointing down.
std::vector<Point> ellipse_points(Point centre, float rx, float ry, float start_degrees, float end_degrees,
                                  int steps, int first, int last);

// The wavy lower edge of the Deliverable symbol, one sine period from the right edge to the left for i =
// 0..10.
std::vector<Point> wave_edge_points(const Rect& rect, int first, int last);

}  // namespace vel
