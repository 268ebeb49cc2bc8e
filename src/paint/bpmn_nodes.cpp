/*
 * Paints one BPMN node: its outline and marker first, then its name, so that the name lies over
 * the white fill. paint_bpmn_node gathers the rectangle and scales in a Frame, sets its stroke,
 * and passes it to paint_shape and paint_label, which each choose by kind. The rectangle is used
 * as given, while fixed insets and font sizes are multiplied by the zoom.
 */
#include "paint/bpmn_nodes.hpp"

#include <algorithm>
#include <numbers>

#include "paint/bpmn_shapes.hpp"
#include "paint/paint_units.hpp"

namespace vel {
namespace {

// The node's rectangle and the scales of one drawing.
struct Frame {
  Painter& p;
  Rect r;
  float x0, y0, x1, y1, w, h, cx, cy;
  float z;  // fonts and insets
  float k;  // strokes
  // Not worked out by the constructor: paint_bpmn_node assigns it before painting, since the
  // shapes and marker_stroke read it.
  Stroke stroke;

  Frame(Painter& painter, const Rect& rect, float zoom)
      : p(painter),
        r(rect),
        x0(rect.min.x),
        y0(rect.min.y),
        x1(rect.max.x),
        y1(rect.max.y),
        w(rect.width()),
        h(rect.height()),
        cx(rect.center().x),
        cy(rect.center().y),
        z(zoom),
        k(stroke_zoom(zoom)) {}

  // Caps the width so that a selected task's 2.5 outline does not thicken its small marker; a
  // thinner outline passes its own width on.
  Stroke marker_stroke() const { return {std::min(stroke.width, 1.2f), stroke.colour}; }
  void line(Point a, Point b, Stroke s) const { p.line_segment(a, b, s); }
  void open(std::initializer_list<Point> points, Stroke s) const {
    p.path(std::span<const Point>(points.begin(), points.size()), false, transparent, s);
  }
};

// Widths before scaling by the stroke zoom. Selection replaces them all with one width.
float unselected_stroke_width(BpmnKind kind) {
  switch (kind) {
    case BpmnKind::CallActivity:
      return 3.0f;
    case BpmnKind::StartEvent:
      return 1.3f;
    case BpmnKind::EndEvent:
      return 3.5f;
    default:
      return 1.2f;
  }
}

// Decides where the name goes: a kind left out here gets its name below the shape, even if
// paint_shape draws it as an activity through its default case.
bool is_activity(BpmnKind kind) {
  switch (kind) {
    case BpmnKind::Task:
    case BpmnKind::UserTask:
    case BpmnKind::ManualTask:
    case BpmnKind::ServiceTask:
    case BpmnKind::ScriptTask:
    case BpmnKind::SubProcess:
    case BpmnKind::CallActivity:
      return true;
    default:
      return false;
  }
}

bool is_gateway(BpmnKind kind) {
  return kind == BpmnKind::ExclusiveGateway || kind == BpmnKind::ParallelGateway ||
         kind == BpmnKind::InclusiveGateway;
}

// The band comes in unzoomed units. paint_label centres the name in the same strip, so its 30 and
// 24 must agree with those passed by paint_shape.
void paint_band_shape(const Frame& f, float band) {
  f.p.rect(f.r, {}, white, f.stroke, StrokePlacement::Inside);
  f.line({f.x0 + band * f.z, f.y0}, {f.x0 + band * f.z, f.y1}, f.stroke);
}

void paint_activity_shape(const Frame& f, BpmnKind kind) {
  f.p.rect(f.r, CornerRadii::same(rounded_radius(10 * f.z)), white, f.stroke, StrokePlacement::Inside);
  // The marker takes 35% of the height up to 14 units: at zoom 1, a height of 30 gives 10.5, while
  // 80 would give 28 and is held to 14.
  const float t = std::min(0.35f * f.h, 14 * f.z);
  const Rect box{{f.x0 + 5 * f.z, f.y0 + 5 * f.z}, {f.x0 + 5 * f.z + t, f.y0 + 5 * f.z + t}};
  const Stroke ms = f.marker_stroke();
  switch (kind) {
    case BpmnKind::UserTask:
      paint_user_task_marker(f.p, box, ms);
      break;
    case BpmnKind::ManualTask:
      paint_manual_task_marker(f.p, box, ms);
      break;
    case BpmnKind::ServiceTask:
      paint_service_task_marker(f.p, box, ms);
      break;
    case BpmnKind::ScriptTask: {
      const float xb = box.min.x, yb = box.min.y;
      f.p.rect({{xb + 0.12f * t, yb}, {xb + 0.88f * t, yb + t}}, {}, transparent, ms,
               StrokePlacement::Inside);
      for (float row : {0.3f, 0.5f, 0.7f})
        f.line({xb + 0.28f * t, yb + row * t}, {xb + 0.72f * t, yb + row * t}, ms);
      break;
    }
    case BpmnKind::SubProcess: {
      // The plus box sits 3 units above the bottom edge, and its bars stop a fifth of its side
      // short of the border.
      const float a = std::min(0.3f * f.h, 12 * f.z);
      const Rect sq{{f.cx - a / 2, f.y1 - 3 * f.z - a}, {f.cx + a / 2, f.y1 - 3 * f.z}};
      f.p.rect(sq, {}, transparent, ms, StrokePlacement::Inside);
      const float my = sq.center().y, in = 0.2f * a;
      f.line({f.cx, sq.min.y + in}, {f.cx, sq.max.y - in}, ms);
      f.line({sq.min.x + in, my}, {sq.max.x - in, my}, ms);
      break;
    }
    // Task and CallActivity get no marker; only the outline width tells them apart, and only while
    // unselected.
    default:
      break;
  }
}

void paint_gateway_shape(const Frame& f, BpmnKind kind, bool selected) {
  const Point diamond[] = {{f.cx, f.y0}, {f.x1, f.cy}, {f.cx, f.y1}, {f.x0, f.cy}};
  f.p.path(diamond, true, white, f.stroke);
  const Stroke marker{selected ? 2.5f : 2.5f * f.k, f.stroke.colour};
  if (kind == BpmnKind::ExclusiveGateway) {
    // Pulling both ends in by d shortens the arms: in a 50 by 50 diamond, a and b are 10 and d is
    // 2.4, so each arm reaches 7.6 from the centre along both axes.
    const float a = 0.2f * f.w, b = 0.2f * f.h, d = 0.048f * f.w;
    f.line({f.cx - a + d, f.cy - b + d}, {f.cx + a - d, f.cy + b - d}, marker);
    f.line({f.cx + a - d, f.cy - b + d}, {f.cx - a + d, f.cy + b - d}, marker);
  } else if (kind == BpmnKind::ParallelGateway) {
    f.line({f.cx, f.cy - 0.2f * f.h}, {f.cx, f.cy + 0.2f * f.h}, marker);
    f.line({f.cx - 0.2f * f.w, f.cy}, {f.cx + 0.2f * f.w, f.cy}, marker);
  } else {
    f.p.circle({f.cx, f.cy}, 0.152f * std::min(f.w, f.h), transparent, marker);
  }
}

void paint_data_store_shape(const Frame& f) {
  // The height of the curved ends above and below their centre lines; setting those lines e inside
  // the rectangle keeps the curves within it.
  const float e = 0.13f * f.h;
  std::vector<Point> outline = collect_view_arc_points(f.r, f.y0 + e, e, 180, 360);
  const auto lower = collect_view_arc_points(f.r, f.y1 - e, e, 0, 180);
  outline.insert(outline.end(), lower.begin(), lower.end());
  f.p.path(outline, true, white, no_stroke);
  // The stroke is drawn as an open path, so the first point is repeated to draw the closing side.
  outline.push_back(outline.front());
  f.p.path(outline, false, transparent, f.stroke);
  f.p.path(collect_view_arc_points(f.r, f.y0 + e, e, 0, 180), false, transparent, f.stroke);
  f.p.path(collect_view_arc_points(f.r, f.y0 + 1.9f * e, e, 0, 180), false, transparent, f.stroke);
}

void paint_shape(const Frame& f, BpmnKind kind, bool selected) {
  const float radius = std::min(f.w, f.h) / 2;
  switch (kind) {
    case BpmnKind::Pool:
      return paint_band_shape(f, 30);
    case BpmnKind::Lane:
      return paint_band_shape(f, 24);
    case BpmnKind::StartEvent:
    case BpmnKind::EndEvent:
      // Half the stroke is taken off the radius to keep the line inside the rectangle: a 36 wide
      // end event with a 3.5 stroke gets 18 - 1.75 = 16.25.
      return f.p.circle({f.cx, f.cy}, radius - f.stroke.width / 2, white, f.stroke);
    case BpmnKind::IntermediateEvent:
      f.p.circle({f.cx, f.cy}, radius - f.stroke.width / 2, white, f.stroke);
      return f.p.circle({f.cx, f.cy}, radius - 3.5f * f.k, transparent, f.stroke);
    case BpmnKind::DataObject: {
      const float c = 0.28f * std::min(f.w, f.h);
      const Point body[] = {{f.x0, f.y0}, {f.x1 - c, f.y0}, {f.x1, f.y0 + c}, {f.x1, f.y1}, {f.x0, f.y1}};
      f.p.path(body, true, white, f.stroke);
      return f.open({{f.x1 - c, f.y0}, {f.x1 - c, f.y0 + c}, {f.x1, f.y0 + c}}, f.stroke);
    }
    case BpmnKind::DataStore:
      return paint_data_store_shape(f);
    case BpmnKind::Message:
      f.p.rect(f.r, {}, white, f.stroke, StrokePlacement::Inside);
      return f.open({{f.x0, f.y0}, {f.cx, f.y0 + 0.55f * f.h}, {f.x1, f.y0}}, f.stroke);
    case BpmnKind::Group: {
      // The first corner comes again at the end so that the polyline also covers the left side.
      const Point border[] = {{f.x0, f.y0}, {f.x1, f.y0}, {f.x1, f.y1}, {f.x0, f.y1}, {f.x0, f.y0}};
      return paint_dashed_polyline(f.p, border, 8, 3, f.stroke);
    }
    case BpmnKind::Annotation:
      return f.open({{f.x0 + 0.3f * f.w, f.y0}, {f.x0, f.y0}, {f.x0, f.y1}, {f.x0 + 0.3f * f.w, f.y1}},
                    f.stroke);
    default:
      if (is_gateway(kind)) return paint_gateway_shape(f, kind, selected);
      return paint_activity_shape(f, kind);
  }
}

void paint_label(const Frame& f, BpmnKind kind, std::string_view name, Colour ink) {
  // An annotation's name is not painted here, only its bracket.
  if (name.empty() || kind == BpmnKind::Annotation) return;
  const float size = 12.5f * f.z;
  if (kind == BpmnKind::Pool || kind == BpmnKind::Lane) {
    const float band = (kind == BpmnKind::Pool ? 30 : 24) * f.z;
    // The text runs along the band, so the node's height limits its line width; the floor of 1
    // keeps that width positive in very low nodes.
    const auto text = f.p.layout_text(name, size, std::max(f.h - 8 * f.z, 1.0f), black, TextAlign::Center);
    // After the quarter turn the text reads upwards, so it starts half its length below the
    // centre: with cy 100 and a length of 60 it runs from 130 to 70.
    const Point corner{f.x0 + (band - text.size.y) / 2, f.cy + text.size.x / 2};
    f.p.text(corner, text, black, std::nullopt, -std::numbers::pi_v<float> / 2);
    return;
  }
  if (kind == BpmnKind::Group) {
    paint_text(f.p, {f.x0 + 8 * f.z, f.y0 + 6 * f.z},
               f.p.layout_text(name, size, no_wrap, ink, TextAlign::Left));
    return;
  }
  if (is_activity(kind)) {
    const auto text = f.p.layout_text(name, size, std::max(f.w - 10 * f.z, 1.0f), black, TextAlign::Center);
    // A subprocess higher than 90 units has its name at the top, leaving the middle free; at 90 or
    // less it is centred like other activities.
    const float top =
        kind == BpmnKind::SubProcess && f.h > 90 * f.z ? f.y0 + 6 * f.z : f.cy - text.size.y / 2;
    paint_text(f.p, {f.cx - text.size.x / 2, top}, text);
    return;
  }
  // The remaining kinds carry their name below the rectangle, wrapped at 160 units whatever the
  // node's width, so it can reach past both sides. It takes the caller's ink, as it does not lie
  // on the white fill.
  const auto text = f.p.layout_text(name, size, 160 * f.z, ink, TextAlign::Center);
  paint_text(f.p, {f.cx - text.size.x / 2, f.y1 + 3 * f.z}, text);
}

}  // namespace

std::vector<Point> collect_view_arc_points(const Rect& rect, float centre_y, float radius_y,
                                           float start_degrees, float end_degrees) {
  return collect_bpmn_arc_points(rect, centre_y, radius_y, start_degrees, end_degrees, 0, 24);
}

void paint_bpmn_node(Painter& painter, BpmnKind kind, std::string_view name, const Rect& rect, bool selected,
                     float zoom, Colour ink) {
  Frame f(painter, rect, zoom);
  // The selected width is not multiplied by the stroke zoom, so it stays 2.5 at every zoom.
  f.stroke = selected ? Stroke{2.5f, selection_blue}
                      : Stroke{unselected_stroke_width(kind) * f.k, shape_outline_grey};
  paint_shape(f, kind, selected);
  paint_label(f, kind, name, ink);
}

}  // namespace vel
