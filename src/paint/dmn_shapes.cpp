/*
 * Paints DMN nodes and the connections between them. A node is built in layers: paint_dmn_shape
 * lays down the body, then come the table mark of a decision and the name, which the white body
 * would cover if the order were changed. Connections with a DMN look are drawn here from the
 * measures of measure_line_ends, and the remaining kinds are passed on to paint_connection. Sizes
 * inside a node scale with the zoom or with its rectangle, and no state is kept between calls.
 */
#include "paint/dmn_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint/connection_painter.hpp"
#include "paint/paint_units.hpp"

namespace vel {

namespace {

// The bottom edge is one full sine wave that swings between the rectangle's bottom and 2 * a above
// it. At a height of 100, a is 8 and the wave stays between 84 and 100. Filling and stroking are
// separate passes, so the seams between the strips get no stroke.
void knowledge_source(Painter& p, const Rect& r, Stroke stroke) {
  const float a = 0.08f * r.height();
  const float top_of_wave = r.max.y - 2 * a;
  std::vector<Point> outline{r.min, {r.max.x, r.min.y}};
  // The wave comes back right to left, so it continues from the top right corner without crossing
  // the body.
  auto wave = collect_dmn_outline_points(r, r.max.y - a, a, 0, 24);
  outline.insert(outline.end(), wave.begin(), wave.end());
  // The wavy edge is not convex: fill the body above it, then each strip down to the wave.
  p.rect({r.min, {r.max.x, top_of_wave}}, {}, white, no_stroke, StrokePlacement::Middle);
  // The first pass covers the top edge and so fills the body once more; the second has no width,
  // as it follows the right side. The other 24 fill the area between top_of_wave and the wave.
  for (std::size_t i = 1; i < outline.size(); ++i) {
    const Point a0 = outline[i - 1], a1 = outline[i];
    const Point strip[] = {a0, a1, {a1.x, top_of_wave}, {a0.x, top_of_wave}};
    p.path(strip, true, white, no_stroke);
  }
  // Returning to the first corner draws the left side of the open path.
  outline.push_back(r.min);
  p.path(outline, false, transparent, stroke);
}

}  // namespace

void paint_dmn_shape(Painter& p, DmnKind kind, const Rect& r, Stroke stroke, float zoom) {
  const float w = r.width(), h = r.height();
  switch (kind) {
    case DmnKind::Decision:
      p.rect(r, {}, white, stroke, StrokePlacement::Inside);
      break;
    case DmnKind::InputData:
      p.rect(r, CornerRadii::same(truncated_radius(h / 2)), white, stroke, StrokePlacement::Inside);
      break;
    case DmnKind::KnowledgeModel: {
      // The cut at the top left and bottom right corners follows the tighter side: 100 x 60 gives
      // min(20, 15) = 15. It takes at most a fifth of the width and a quarter of the height, so
      // the two cuts can't meet.
      const float c = std::min(0.2f * w, 0.25f * h);
      const Point shape[] = {{r.min.x + c, r.min.y}, {r.max.x, r.min.y}, {r.max.x, r.max.y - c},
                             {r.max.x - c, r.max.y}, {r.min.x, r.max.y}, {r.min.x, r.min.y + c}};
      p.path(shape, true, white, stroke);
      break;
    }
    case DmnKind::KnowledgeSource:
      knowledge_source(p, r, stroke);
      break;
    case DmnKind::DecisionService: {
      p.rect(r, CornerRadii::same(truncated_radius(14 * zoom)), white, stroke, StrokePlacement::Inside);
      // The divider sits at 45% of the height but at least 30 * zoom down, which leaves room for
      // the name, and never below the bottom edge. At zoom 1 a height of 100 gives 45, 50 gives
      // 30, and 20 gives 20.
      const float y = r.min.y + std::min(std::max(0.45f * h, 30 * zoom), h);
      p.line_segment({r.min.x, y}, {r.max.x, y}, stroke);
      break;
    }
    case DmnKind::Group: {
      const Point around[] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}, r.min};
      paint_dashed_polyline(p, around, 8, 3, stroke);
      break;
    }
    case DmnKind::Annotation: {
      const Point bracket[] = {
          {r.min.x + 0.3f * w, r.min.y}, r.min, {r.min.x, r.max.y}, {r.min.x + 0.3f * w, r.max.y}};
      p.path(bracket, false, transparent, stroke);
      break;
    }
  }
}

// group_label colours only the name of a Group; the other names painted here are black. An
// Annotation gets its bracket but no name from this method.
void paint_dmn_node(Painter& p, DmnKind kind, std::string_view name, const Rect& r, bool selected, float zoom,
                    bool has_table, Colour group_label) {
  const float z = zoom, w = r.width(), h = r.height();
  const Stroke stroke =
      selected ? Stroke{2.5f, selection_blue} : Stroke{1.2f * stroke_zoom(z), shape_outline_grey};
  paint_dmn_shape(p, kind, r, stroke, z);
  if (kind == DmnKind::Decision && has_table) {
    const float s = std::min(0.3f * h, 14 * z);
    const Point o{r.min.x + 5 * z, r.min.y + 5 * z};
    const Stroke thin{1, shape_outline_grey};
    p.rect({o, {o.x + s, o.y + 0.8f * s}}, {}, transparent, thin, StrokePlacement::Middle);
    p.line_segment({o.x, o.y + 0.35f * 0.8f * s}, {o.x + s, o.y + 0.35f * 0.8f * s}, thin);
    p.line_segment({o.x + 0.4f * s, o.y}, {o.x + 0.4f * s, o.y + 0.8f * s}, thin);
  }
  const float size = 12.5f * z;
  switch (kind) {
    case DmnKind::Decision:
    case DmnKind::InputData:
    case DmnKind::KnowledgeModel:
    case DmnKind::KnowledgeSource: {
      // Leaves 7 * z free on each side. The lower limit of 1 keeps the wrap width positive when
      // the node is narrower than both margins.
      auto text = p.layout_text(name, size, std::max(w - 14 * z, 1.0f), black, TextAlign::Center);
      Point c = r.center();
      // Moves the name up a little, since the wave takes space from the lower part of the body.
      if (kind == DmnKind::KnowledgeSource) c.y -= 0.06f * h;
      paint_text(p, {c.x - text.size.x / 2, c.y - text.size.y / 2}, text);
      break;
    }
    case DmnKind::DecisionService: {
      auto text = p.layout_text(name, size, std::max(w - 10 * z, 1.0f), black, TextAlign::Center);
      // The name hangs from the top edge instead of the centre, because the divider splits the
      // body.
      paint_text(p, {r.center().x - text.size.x / 2, r.min.y + 6 * z}, text);
      break;
    }
    case DmnKind::Group:
      paint_text(p, {r.min.x + 8 * z, r.min.y + 6 * z},
                 p.layout_text(name, size, no_wrap, group_label, TextAlign::Left));
      break;
    case DmnKind::Annotation:
      break;
  }
}

void paint_dmn_connection(Painter& p, RelationshipType kind, std::span<const Point> points, bool emphasised,
                          float zoom, Colour line, Colour background) {
  const RelationshipKind k = kind.kind;
  // This list must match the switch below: a kind added here without its own case would be drawn
  // as an association.
  const bool drawn_here = k == RelationshipKind::Flow || k == RelationshipKind::Access ||
                          k == RelationshipKind::Serving || k == RelationshipKind::Realization ||
                          k == RelationshipKind::Influence || k == RelationshipKind::Association;
  if (!drawn_here) {
    paint_connection(p, kind, points, emphasised, zoom, line, background);
    return;
  }
  if (too_short_to_draw(points)) return;
  const auto [m, stroke, p0, pe, d0, d1, n0, n1] = measure_line_ends(points, emphasised, zoom, line);
  switch (k) {
    case RelationshipKind::Flow:
      p.path(points, false, transparent, stroke);
      paint_filled_head(p, line, pe, d1 * -m, n1 * (0.4f * m));
      break;
    case RelationshipKind::Access:
      p.path(points, false, transparent, stroke);
      // Access has its head at the source, so the head extends along +d0 into the line, whereas
      // Flow uses -d1 at the target.
      paint_filled_head(p, line, p0, d0 * m, n0 * (0.4f * m));
      break;
    case RelationshipKind::Serving:
      paint_dashed_polyline(p, points, 6, 4, stroke);
      paint_open_head(p, stroke, pe, d1 * -m, n1 * (0.45f * m));
      break;
    case RelationshipKind::Realization:
      paint_dashed_polyline(p, points, 6, 4, stroke);
      // The dot lies one radius inside the line and touches its end. Realization has it at the
      // source; Influence has it at the target and subtracts, because d1 points out of the line.
      p.circle(p0 + d0 * (0.35f * m), 0.35f * m, line, no_stroke);
      break;
    case RelationshipKind::Influence:
      paint_dashed_polyline(p, points, 6, 4, stroke);
      p.circle(pe - d1 * (0.35f * m), 0.35f * m, line, no_stroke);
      break;
    // Only Association is left here, and its direction isn't consulted.
    default:
      paint_dashed_polyline(p, points, 2, 3, stroke);
      break;
  }
}

// Counts down from last to first, so points run right to left. Each step is 15 degrees and 1/24 of
// the width: i = 18 lies at three quarters of the width, where the sine is -1 and the curve is one
// amplitude above the baseline. With last below first the list is empty.
std::vector<Point> collect_dmn_outline_points(const Rect& rect, float baseline, float amplitude, int first,
                                              int last) {
  std::vector<Point> out;
  const float w = rect.width();
  for (int i = last; i >= first; --i) {
    const float a = 15.0f * static_cast<float>(i) * std::numbers::pi_v<float> / 180;
    out.push_back({rect.min.x + w * static_cast<float>(i) / 24, baseline + amplitude * std::sin(a)});
  }
  return out;
}

}  // namespace vel
