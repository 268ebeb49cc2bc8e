/*
 * Draws BPMN symbols and the lines between them straight to a Painter, keeping no state between
 * calls. A shape is first fitted into its rectangle by bpmn_frame, and the kind then picks the
 * body and the marks painted over it, so bodies must come before marks or their white fill would
 * hide them. Lines take their end measures from measure_line_ends and their heads from the shared
 * marker functions, while relationship kinds without a BPMN form go to paint_connection. Curves
 * are sampled into point lists with y growing downwards, so angles from 180 to 360 degrees lie
 * above the centre.
 */
#include "paint/bpmn_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint/connection_painter.hpp"
#include "paint/paint_units.hpp"

namespace vel {

namespace {

// Factor from degrees to radians: 45 * degrees is about 0.785.
constexpr float degrees = std::numbers::pi_v<float> / 180;
constexpr Stroke outline{1, shape_outline_grey};

// The border lies inside the frame, so a wider one, as for CallActivity, grows inwards and leaves
// the outer size unchanged.
void task_body(Painter& p, const Rect& frame, float width = 1) {
  p.rect(frame, CornerRadii::same(4), white, {width, shape_outline_grey}, StrokePlacement::Inside);
}

void framed_box(Painter& p, const Rect& frame) {
  p.rect(frame, {}, white, outline, StrokePlacement::Inside);
}

void event_circle(Painter& p, Point c, float radius, float width, Colour fill) {
  p.circle(c, radius, fill, {width, shape_outline_grey});
}

// The corners are the midpoints of the frame's sides, in the order top, right, bottom, left.
void gateway_diamond(Painter& p, const Rect& f) {
  const Point c = f.center();
  const Point shape[] = {{c.x, f.min.y}, {f.max.x, c.y}, {c.x, f.max.y}, {f.min.x, c.y}};
  p.path(shape, true, white, outline);
}

// Heights are derived from the box's width too, so the box must be square for the marker to stay
// within it; paint_bpmn_shape passes a square one.
void script_marker(Painter& p, const Rect& box) {
  const float x = box.min.x, y = box.min.y, t = box.width();
  p.rect({{x + 0.12f * t, y}, {x + 0.88f * t, y + t}}, {}, transparent, outline, StrokePlacement::Middle);
  for (float row : {0.3f, 0.5f, 0.7f})
    p.line_segment({x + 0.28f * t, y + row * t}, {x + 0.72f * t, y + row * t}, outline);
}

// The outline is two half ellipses joined by straight sides. The top arc runs left to right and
// the bottom arc right to left, so appending one to the other gives a single loop that doesn't
// cross itself. With a height of 50, ry is 6.5 and the arcs are centred 6.5 inside the top and
// bottom edges.
void data_store(Painter& p, const Rect& f) {
  const float ry = 0.13f * f.height();
  auto outline_points = collect_bpmn_arc_points(f, f.min.y + ry, ry, 180, 360, 0, 24);
  auto bottom = collect_bpmn_arc_points(f, f.max.y - ry, ry, 0, 180, 0, 24);
  outline_points.insert(outline_points.end(), bottom.begin(), bottom.end());
  p.path(outline_points, true, white, no_stroke);
  // The stroked path is open, so the first point is repeated to draw the left side as well.
  outline_points.push_back(outline_points.front());
  p.path(outline_points, false, transparent, outline);
  // The lower half of the top ellipse forms the front rim, and the next line repeats it 0.9 * ry
  // further down as a band.
  p.path(collect_bpmn_arc_points(f, f.min.y + ry, ry, 0, 180, 0, 24), false, transparent, outline);
  p.path(collect_bpmn_arc_points(f, f.min.y + 1.9f * ry, ry, 0, 180, 0, 24), false, transparent, outline);
}

// Paints no background, so whatever lies beneath stays visible. The bracket is open to the right,
// with arms 30% of the width long; the three text rows use a dimmed form of the same colour and
// keep fixed insets of 4 and 2 whatever the frame's size.
void annotation(Painter& p, const Rect& f, Colour colour) {
  const float w = f.width(), h = f.height();
  const Point bracket[] = {
      {f.min.x + 0.3f * w, f.min.y}, f.min, {f.min.x, f.max.y}, {f.min.x + 0.3f * w, f.max.y}};
  p.path(bracket, false, transparent, {1, colour});
  const Stroke faint{1, multiply_colour(colour, 0.6f)};
  for (float row : {0.3f, 0.5f, 0.7f})
    p.line_segment({f.min.x + 4, f.min.y + row * h}, {f.max.x - 2, f.min.y + row * h}, faint);
}

}  // namespace

// bpmn_frame uses only the ratio of the two numbers, so doubling both would change nothing there.
// A kind without a value gets the stretched frame instead.
std::optional<Point> bpmn_natural_size(BpmnKind kind) {
  switch (kind) {
    case BpmnKind::Task:
    case BpmnKind::UserTask:
    case BpmnKind::ManualTask:
    case BpmnKind::ServiceTask:
    case BpmnKind::ScriptTask:
    case BpmnKind::CallActivity:
      return Point{120, 70};
    case BpmnKind::StartEvent:
    case BpmnKind::IntermediateEvent:
    case BpmnKind::EndEvent:
      return Point{40, 40};
    case BpmnKind::ExclusiveGateway:
    case BpmnKind::ParallelGateway:
    case BpmnKind::InclusiveGateway:
      return Point{50, 50};
    case BpmnKind::DataObject:
      return Point{40, 52};
    case BpmnKind::DataStore:
      return Point{54, 50};
    case BpmnKind::Message:
      return Point{46, 32};
    case BpmnKind::Annotation:
      return Point{140, 50};
    case BpmnKind::Pool:
    case BpmnKind::Lane:
    case BpmnKind::SubProcess:
    case BpmnKind::Group:
      return std::nullopt;
  }
  return std::nullopt;
}

// Kinds with a natural size take the largest centred frame of that proportion: a Task in 240 x 100
// has the scale min(2, 1.43) and becomes about 171 x 100. The others keep the full width and the
// middle 62% of the height, so a height of 100 gives a frame from 19 to 81.
Rect bpmn_frame(BpmnKind kind, const Rect& rect) {
  const Point c = rect.center();
  const float w = rect.width(), h = rect.height();
  if (auto natural = bpmn_natural_size(kind)) {
    const float s = std::min(w / natural->x, h / natural->y);
    const float fw = natural->x * s, fh = natural->y * s;
    return {{c.x - fw / 2, c.y - fh / 2}, {c.x + fw / 2, c.y + fh / 2}};
  }
  return {{rect.min.x, c.y - 0.31f * h}, {rect.max.x, c.y + 0.31f * h}};
}

void paint_bpmn_shape(Painter& p, BpmnKind kind, const Rect& rect, Colour colour) {
  const Rect f = bpmn_frame(kind, rect);
  const float fw = f.width(), fh = f.height();
  const Point c = f.center();
  // Half the shorter side, so an event circle fits the frame in both directions.
  const float r = std::min(fw, fh) / 2;
  // Task markers are 35% of the frame's width but stop growing at 5.6, which is reached at a width
  // of 16. The marker box is square because t serves as both its width and its height.
  const float t = std::min(0.35f * fw, 5.6f);
  const Rect marker_box{{f.min.x + 2, f.min.y + 2}, {f.min.x + 2 + t, f.min.y + 2 + t}};
  switch (kind) {
    case BpmnKind::Pool:
    case BpmnKind::Lane: {
      framed_box(p, f);
      const float x = f.min.x + (kind == BpmnKind::Pool ? 12 : 9.6f);
      p.line_segment({x, f.min.y}, {x, f.max.y}, outline);
      break;
    }
    case BpmnKind::Task:
      task_body(p, f);
      break;
    case BpmnKind::UserTask:
      task_body(p, f);
      paint_user_task_marker(p, marker_box, outline);
      break;
    case BpmnKind::ManualTask:
      task_body(p, f);
      paint_manual_task_marker(p, marker_box, outline);
      break;
    case BpmnKind::ServiceTask:
      task_body(p, f);
      paint_service_task_marker(p, marker_box, outline);
      break;
    case BpmnKind::ScriptTask:
      task_body(p, f);
      script_marker(p, marker_box);
      break;
    case BpmnKind::SubProcess: {
      task_body(p, f);
      // The square with the plus follows the frame's width up to a side of 4.8 and stands 1.2
      // above the bottom edge. Each stroke of the plus leaves 20% of the side free at both ends.
      const float a = std::min(0.3f * fw, 4.8f);
      const Rect sq{{c.x - a / 2, f.max.y - 1.2f - a}, {c.x + a / 2, f.max.y - 1.2f}};
      p.rect(sq, {}, transparent, outline, StrokePlacement::Middle);
      const Point sc = sq.center();
      p.line_segment({sc.x, sq.min.y + 0.2f * a}, {sc.x, sq.max.y - 0.2f * a}, outline);
      p.line_segment({sq.min.x + 0.2f * a, sc.y}, {sq.max.x - 0.2f * a, sc.y}, outline);
      break;
    }
    case BpmnKind::CallActivity:
      task_body(p, f, 1.8f);
      break;
    case BpmnKind::StartEvent:
      // Half the stroke width is taken off the radius, here 0.39 of 0.78, so that a stroke centred
      // on the circle ends at r. The other events do the same with their own widths.
      event_circle(p, c, r - 0.39f, 0.78f, white);
      break;
    case BpmnKind::IntermediateEvent:
      event_circle(p, c, r - 0.36f, 0.72f, white);
      // The inner ring has no fill, as the outer circle has already laid down the white.
      event_circle(p, c, r - 1.75f, 0.72f, transparent);
      break;
    case BpmnKind::EndEvent:
      event_circle(p, c, r - 1.05f, 2.1f, white);
      break;
    case BpmnKind::ExclusiveGateway: {
      gateway_diamond(p, f);
      // The arms must end inside the diamond. At a frame width of 50, d is 7.6, while the
      // diamond's edge crosses the diagonal at 12.5 from the centre on each axis.
      const float d = 0.152f * fw;
      const Stroke cross{1.5f, shape_outline_grey};
      p.line_segment({c.x - d, c.y - d}, {c.x + d, c.y + d}, cross);
      p.line_segment({c.x + d, c.y - d}, {c.x - d, c.y + d}, cross);
      break;
    }
    case BpmnKind::ParallelGateway: {
      gateway_diamond(p, f);
      const float d = 0.2f * fw;
      const Stroke plus{1.5f, shape_outline_grey};
      p.line_segment({c.x, c.y - d}, {c.x, c.y + d}, plus);
      p.line_segment({c.x - d, c.y}, {c.x + d, c.y}, plus);
      break;
    }
    case BpmnKind::InclusiveGateway:
      gateway_diamond(p, f);
      p.circle(c, 0.152f * fw, transparent, {1.5f, shape_outline_grey});
      break;
    case BpmnKind::DataObject: {
      // Both fold measures come from the width, which makes the corner's legs equal: a width of 40
      // gives 11.2 each way. The body leaves the corner out, and the fold path adds its two inner
      // edges.
      const float fold_x = f.min.x + 0.72f * fw, fold_y = f.min.y + 0.28f * fw;
      const Point body[] = {f.min, {fold_x, f.min.y}, {f.max.x, fold_y}, f.max, {f.min.x, f.max.y}};
      p.path(body, true, white, outline);
      const Point fold[] = {{fold_x, f.min.y}, {fold_x, fold_y}, {f.max.x, fold_y}};
      p.path(fold, false, transparent, outline);
      break;
    }
    case BpmnKind::DataStore:
      data_store(p, f);
      break;
    case BpmnKind::Message: {
      framed_box(p, f);
      const Point flap[] = {f.min, {c.x, f.min.y + 0.55f * fh}, {f.max.x, f.min.y}};
      p.path(flap, false, transparent, outline);
      break;
    }
    case BpmnKind::Group: {
      // The first corner is repeated at the end so that the dashes also run along the left side.
      const Point around[] = {f.min, {f.max.x, f.min.y}, f.max, {f.min.x, f.max.y}, f.min};
      paint_dashed_polyline(p, around, 8, 3, {1, colour});
      break;
    }
    case BpmnKind::Annotation:
      annotation(p, f, colour);
      break;
  }
}

// The head's radius follows the width and its position the height. In a square box the head ends
// at 0.48 of the side and the shoulders start at 0.55, so the two don't touch.
void paint_user_task_marker(Painter& p, const Rect& box, Stroke stroke) {
  const float w = box.width(), h = box.height();
  p.circle({box.min.x + 0.5f * w, box.min.y + 0.28f * h}, 0.2f * w, transparent, stroke);
  p.path(collect_half_ellipse_points(box, 0, 12), false, transparent, stroke);
}

// The helper `at` turns fractions of the box into points. The palm path is left open at the top;
// three strokes of different length leave its right side as fingers, and one goes up to the left
// as the thumb.
void paint_manual_task_marker(Painter& p, const Rect& box, Stroke stroke) {
  const float x = box.min.x, y = box.min.y, w = box.width(), h = box.height();
  auto at = [&](float a, float b) { return Point{x + a * w, y + b * h}; };
  const Point palm[] = {at(0.1f, 0.45f), at(0.1f, 0.95f), at(0.6f, 0.95f), at(0.6f, 0.45f)};
  p.path(palm, false, transparent, stroke);
  p.line_segment(at(0.6f, 0.45f), at(0.95f, 0.45f), stroke);
  p.line_segment(at(0.6f, 0.62f), at(1, 0.62f), stroke);
  p.line_segment(at(0.6f, 0.79f), at(0.9f, 0.79f), stroke);
  p.line_segment(at(0.1f, 0.45f), at(0, 0.2f), stroke);
}

// All lengths follow the width, so the box should be square. The eight spokes start on the outer
// ring at 0.28 of the width and end at 0.48, just inside the box's half width of 0.5.
void paint_service_task_marker(Painter& p, const Rect& box, Stroke stroke) {
  const Point c = box.center();
  const float w = box.width();
  p.circle(c, 0.28f * w, transparent, stroke);
  p.circle(c, 0.1f * w, transparent, stroke);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 45 * degrees;
    const Point d{std::cos(a), std::sin(a)};
    p.line_segment(c + d * (0.28f * w), c + d * (0.48f * w), stroke);
  }
}

void paint_bpmn_flow(Painter& p, RelationshipType kind, std::span<const Point> points, bool emphasised,
                     float zoom, Colour line, Colour background) {
  const RelationshipKind k = kind.kind;
  // Other kinds leave before any measuring, since paint_connection makes its own length check and
  // measures.
  if (k != RelationshipKind::Triggering && k != RelationshipKind::Flow && k != RelationshipKind::Access &&
      k != RelationshipKind::Association) {
    paint_connection(p, kind, points, emphasised, zoom, line, background);
    return;
  }
  if (too_short_to_draw(points)) return;
  // The names bind by position to the fields of LineEnds, so reordering that struct would silently
  // swap values here. d0 points into the line at the source and d1 out of it at the target.
  const auto [m, stroke, p0, pe, d0, d1, n0, n1] = measure_line_ends(points, emphasised, zoom, line);
  switch (k) {
    case RelationshipKind::Triggering:
      p.path(points, false, transparent, stroke);
      paint_filled_head(p, line, pe, d1 * -m, n1 * (0.4f * m));
      break;
    case RelationshipKind::Flow:
      paint_dashed_polyline(p, points, 6, 4, stroke);
      // The centre lies one radius inside the line, so the circle just touches the source point.
      // It is painted after the dashes because its background fill has to cover them.
      p.circle(p0 + d0 * (0.35f * m), 0.35f * m, background, stroke);
      paint_triangle_marker(p, background, stroke, pe, d1, m);
      break;
    case RelationshipKind::Access:
      paint_dashed_polyline(p, points, 2, 3, stroke);
      // Read puts the head at the source, Write at the target, and ReadWrite passes both tests.
      // The legs run back along the line, hence +d0 here and -d1 at the target.
      if (kind.access == AccessKind::Read || kind.access == AccessKind::ReadWrite) {
        paint_open_head(p, stroke, p0, d0 * (0.8f * m), n0 * (0.36f * m));
      }
      if (kind.access == AccessKind::Write || kind.access == AccessKind::ReadWrite) {
        paint_open_head(p, stroke, pe, d1 * (-0.8f * m), n1 * (0.36f * m));
      }
      break;
    // Only Association gets here, because the test at the top lets through just the four kinds of
    // this switch.
    default:
      paint_dashed_polyline(p, points, 2, 3, stroke);
      if (kind.directed) paint_open_head(p, stroke, pe, d1 * (-0.6f * m), n1 * (0.27f * m));
      break;
  }
}

// Both first and last are included, so 0..24 gives 25 points with both ends of the arc; first
// above last gives an empty list. From 180 to 360 degrees, i = 12 is 270 degrees, the topmost
// point at centre_y - radius_y.
std::vector<Point> collect_bpmn_arc_points(const Rect& rect, float centre_y, float radius_y,
                                           float start_degrees, float end_degrees, int first, int last) {
  std::vector<Point> out;
  const float cx = rect.center().x, half_w = rect.width() / 2;
  for (int i = first; i <= last; ++i) {
    const float a = (start_degrees + static_cast<float>(i) * (end_degrees - start_degrees) / 24) * degrees;
    out.push_back({cx + std::cos(a) * half_w, centre_y + radius_y * std::sin(a)});
  }
  return out;
}

std::vector<Point> collect_half_ellipse_points(const Rect& rect, int first, int last) {
  std::vector<Point> out;
  const float cx = rect.center().x, w = rect.width(), h = rect.height();
  for (int i = first; i <= last; ++i) {
    const float a = (180 + static_cast<float>(i) * 180 / 12) * degrees;
    out.push_back({cx + 0.42f * w * std::cos(a), rect.max.y + 0.45f * h * std::sin(a)});
  }
  return out;
}

}  // namespace vel
