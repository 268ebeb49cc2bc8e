/*
 * Paints relationship lines with their end markers and provides the marker functions and end
 * measures that the BPMN and DMN painters build on. A connection is painted line first and markers
 * second, so that a filled marker covers the stretch of line beneath it. Markers are built from a
 * tip, a direction and a normal, all scaled by marker_size, which ties them to the zoom. Point
 * lists run from source to target and must not be empty where the ends are read.
 */
#include "paint/connection_painter.hpp"

#include "paint/paint_units.hpp"

namespace vel {

namespace {

constexpr float line_width = 1.3f;
constexpr float emphasised_width = 2.5f;

// Turns the direction by a quarter: (1, 0) gives (0, -1). measure_line_ends uses the opposite
// sign, which makes no difference to the heads, as they are symmetric about the line.
Point normal(Point u) {
  return {u.y, -u.x};
}

enum class LineStyle { Solid, Dashed, Dotted };

// Kinds not named here, such as Triggering and Serving, get a solid line.
LineStyle line_style(RelationshipKind kind) {
  switch (kind) {
    case RelationshipKind::Realization:
    case RelationshipKind::Influence:
    case RelationshipKind::Flow:
      return LineStyle::Dashed;
    case RelationshipKind::Access:
      return LineStyle::Dotted;
    default:
      return LineStyle::Solid;
  }
}

void paint_line(Painter& painter, std::span<const Point> points, LineStyle style, Stroke stroke) {
  switch (style) {
    case LineStyle::Solid:
      painter.path(points, false, transparent, stroke);
      break;
    case LineStyle::Dashed:
      paint_dashed_polyline(painter, points, 6, 4, stroke);
      break;
    case LineStyle::Dotted:
      paint_dashed_polyline(painter, points, 2, 3, stroke);
      break;
  }
}

}  // namespace

// The factor 10 is the marker size where stroke_zoom yields 1; the examples at the markers below
// use that size.
float marker_size(float zoom) {
  return 10 * stroke_zoom(zoom);
}

// The tip sits on the line's end and the body extends along u: a size of 10 gives a diamond 15
// long and 9 wide, widest halfway.
void paint_diamond_marker(Painter& painter, Colour fill, Stroke stroke, Point tip, Point u, float size) {
  const Point n = normal(u);
  const Point mid = tip + u * (0.75f * size);
  const Point shape[] = {tip, mid + n * (0.45f * size), tip + u * (1.5f * size), mid - n * (0.45f * size)};
  painter.path(shape, true, fill, stroke.visible() ? stroke : no_stroke);
}

// The base lies behind the tip, against u: a size of 10 gives a triangle 12 long and 11 wide.
void paint_triangle_marker(Painter& painter, Colour fill, Stroke stroke, Point tip, Point u, float size) {
  const Point n = normal(u);
  const Point base = tip - u * (1.2f * size);
  const Point shape[] = {tip, base + n * (0.55f * size), base - n * (0.55f * size)};
  painter.path(shape, true, fill, stroke.visible() ? stroke : no_stroke);
}

// along and across carry length as well as direction. along has to point from the tip back over
// the line, while the sign of across only swaps the two legs.
void paint_open_head(Painter& painter, Stroke stroke, Point tip, Point along, Point across) {
  painter.line_segment(tip, tip + along + across, stroke);
  painter.line_segment(tip, tip + along - across, stroke);
}

void paint_filled_head(Painter& painter, Colour fill, Point tip, Point along, Point across) {
  const Point shape[] = {tip, tip + along + across, tip + along - across};
  painter.path(shape, true, fill, no_stroke);
}

// Reads the first and last point, so callers check the line's length first. The values are listed
// in the field order of LineEnds.
LineEnds measure_line_ends(std::span<const Point> points, bool emphasised, float zoom, Colour line) {
  const Point d0 = start_direction(points), d1 = end_direction(points);
  return {marker_size(zoom),
          {emphasised ? emphasised_width : line_width, line},
          points.front(),
          points.back(),
          d0,
          d1,
          {-d0.y, d0.x},
          {-d1.y, d1.x}};
}

void paint_connection(Painter& painter, RelationshipType kind, std::span<const Point> points, bool emphasised,
                      float zoom, Colour line, Colour background) {
  // Has to stay ahead of the reads of the first and last point below.
  if (too_short_to_draw(points)) return;
  const Stroke stroke{emphasised ? emphasised_width : line_width, line};
  paint_line(painter, points, line_style(kind.kind), stroke);

  const float s = marker_size(zoom);
  const Point first = points.front(), last = points.back();
  const Point u0 = start_direction(points), u1 = end_direction(points);
  const Point n0 = normal(u0), n1 = normal(u1);
  // Heads at the target reach back into the line (-u1); the head at the source reaches into it along u0.
  auto target_open_head = [&](float a) { paint_open_head(painter, stroke, last, u1 * -a, n1 * (0.45f * a)); };
  auto target_filled_head = [&] { paint_filled_head(painter, line, last, u1 * -s, n1 * (0.4f * s)); };
  switch (kind.kind) {
    // Composition and Aggregation share the diamond at the source and differ only in the fill:
    // line colour against background colour, which hides the line inside the diamond.
    case RelationshipKind::Composition:
      paint_diamond_marker(painter, line, stroke, first, u0, s);
      break;
    case RelationshipKind::Aggregation:
      paint_diamond_marker(painter, background, stroke, first, u0, s);
      break;
    case RelationshipKind::Assignment:
      // The dot is centred on the source point itself, so half of it reaches beyond the line's
      // end.
      painter.circle(first, 0.35f * s, line, no_stroke);
      target_filled_head();
      break;
    case RelationshipKind::Realization:
    case RelationshipKind::Specialization:
      paint_triangle_marker(painter, background, stroke, last, u1, s);
      break;
    case RelationshipKind::Serving:
    case RelationshipKind::Influence:
      target_open_head(s);
      break;
    case RelationshipKind::Access:
      // ReadWrite passes both tests and gets a head at each end. These heads are 0.7 of the marker
      // size: 7 long and 3.15 to each side at a size of 10.
      if (kind.access == AccessKind::Read || kind.access == AccessKind::ReadWrite) {
        const float a = 0.7f * s;
        paint_open_head(painter, stroke, first, u0 * a, n0 * (0.45f * a));
      }
      if (kind.access == AccessKind::Write || kind.access == AccessKind::ReadWrite) {
        target_open_head(0.7f * s);
      }
      break;
    // Both have the same head; the line style tells them apart, solid for Triggering and dashed
    // for Flow.
    case RelationshipKind::Triggering:
    case RelationshipKind::Flow:
      target_filled_head();
      break;
    case RelationshipKind::Association:
      if (kind.directed) target_open_head(0.6f * s);
      break;
  }
}

void paint_org_connection(Painter& painter, RelationshipType kind, std::span<const Point> points,
                          bool emphasised, float zoom, Colour line, Colour background) {
  // These two kinds lose their diamond, dot and arrowhead here, so background plays no part for
  // them.
  if (kind.kind == RelationshipKind::Composition || kind.kind == RelationshipKind::Assignment) {
    painter.path(points, false, transparent, Stroke{emphasised ? emphasised_width : 1.4f, line});
    return;
  }
  paint_connection(painter, kind, points, emphasised, zoom, line, background);
}

}  // namespace vel
