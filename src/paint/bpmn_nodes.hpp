#pragma once

#include <string_view>
#include <vector>

#include "model/catalogue.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// One BPMN node of a BPMN view over its whole screen rectangle: the kind's shape with strokes that follow
// the zoom and the selection, and the name where BPMN puts it.
void paint_bpmn_node(Painter& painter, BpmnKind kind, std::string_view name, const Rect& rect, bool selected,
                     float zoom, Colour ink);

// Points of the elliptic arc across the rectangle's width about (centre x, centre_y), with the vertical
// radius, at 25 angles from start to end in degrees.
std::vector<Point> collect_view_arc_points(const Rect& rect, float centre_y, float radius_y,
                                           float start_degrees, float end_degrees);

}  // namespace vel
