#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/catalogue.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// Width and height whose proportions a BPMN kind keeps; none for the kinds that stretch (pool, lane,
// sub-process, group).
std::optional<Point> bpmn_natural_size(BpmnKind kind);

// The frame a BPMN kind takes inside the rectangle.
Rect bpmn_frame(BpmnKind kind, const Rect& rect);

// The symbol of one BPMN kind fitted into the rectangle. The colour serves Group and Annotation only; the
// other kinds are grey on white.
void paint_bpmn_shape(Painter& painter, BpmnKind kind, const Rect& rect, Colour colour);

void paint_user_task_marker(Painter& painter, const Rect& box, Stroke stroke);
void paint_manual_task_marker(Painter& painter, const Rect& box, Stroke stroke);
void paint_service_task_marker(Painter& painter, const Rect& box, Stroke stroke);

// A BPMN flow along screen points: Triggering a sequence flow, Flow a message flow, Access a data
// association, Association an association; other kinds as paint_connection draws them.
void paint_bpmn_flow(Painter& painter, RelationshipType kind, std::span<const Point> points, bool emphasised,
                     float zoom, Colour line, Colour background);

// Points at the angles start + i * (end - start) / 24 (degrees) of the ellipse across the rectangle's width
// about (centre x of the rectangle, centre_y) with the vertical radius.
std::vector<Point> collect_bpmn_arc_points(const Rect& rect, float centre_y, float radius_y,
                                           float start_degrees, float end_degrees, int first, int last);

// The upper half of an ellipse standing on the rectangle's bottom edge, 13 points left to right for i =
// 0..12.
std::vector<Point> collect_half_ellipse_points(const Rect& rect, int first, int last);

}  // namespace vel
