#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "model/catalogue.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// The outline of one DMN kind, filled white; the zoom sizes the decision service's corners and divider.
void paint_dmn_shape(Painter& painter, DmnKind kind, const Rect& rect, Stroke stroke, float zoom);

// One DMN node of a view: outline, the table glyph of a decision that has a table, and the name.
void paint_dmn_node(Painter& painter, DmnKind kind, std::string_view name, const Rect& rect, bool selected,
                    float zoom, bool has_table, Colour group_label);

// A DMN requirement along screen points, by the relationship kind that stores it; kinds DMN has no line for
// are drawn as by paint_connection.
void paint_dmn_connection(Painter& painter, RelationshipType kind, std::span<const Point> points,
                          bool emphasised, float zoom, Colour line, Colour background);

// For i from last down to first: (x0 + w * i / 24, baseline + amplitude * sin(15 degrees * i)).
std::vector<Point> collect_dmn_outline_points(const Rect& rect, float baseline, float amplitude, int first,
                                              int last);

}  // namespace vel
