#pragma once

#include <span>

#include "model/catalogue.hpp"
#include "ui/painter/painter.hpp"

namespace vel {

// Size of connection markers at a zoom.
float marker_size(float zoom);

// An ArchiMate relationship line along screen points (source end first) with its line style and end markers.
// The kind carries its access kind or direction.
void paint_connection(Painter& painter, RelationshipType kind, std::span<const Point> points, bool emphasised,
                      float zoom, Colour line, Colour background);

// Org-chart links (Composition, Assignment) are plain lines; other kinds are drawn as by paint_connection.
void paint_org_connection(Painter& painter, RelationshipType kind, std::span<const Point> points,
                          bool emphasised, float zoom, Colour line, Colour background);

// A diamond at the source end, u pointing into the line.
void paint_diamond_marker(Painter& painter, Colour fill, Stroke stroke, Point tip, Point u, float size);

// A triangle at the target end, u pointing out of the line.
void paint_triangle_marker(Painter& painter, Colour fill, Stroke stroke, Point tip, Point u, float size);

// An open head: strokes from the tip to tip + along + across and to tip + along - across.
void paint_open_head(Painter& painter, Stroke stroke, Point tip, Point along, Point across);

// A filled head without outline: the triangle tip, tip + along + across, tip + along - across.
void paint_filled_head(Painter& painter, Colour fill, Point tip, Point along, Point across);

// The measures at both ends of a BPMN or DMN line: marker size, the line's stroke, end points, unit
// directions of the first and last segment and their normals (-d.y, d.x).
struct LineEnds {
  float m;
  Stroke stroke;
  Point p0, pe, d0, d1, n0, n1;
};
LineEnds measure_line_ends(std::span<const Point> points, bool emphasised, float zoom, Colour line);

}  // namespace vel
