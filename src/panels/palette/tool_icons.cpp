/*
 * Draws the small picture of a palette tool inside a given rectangle. paint_tool_icon picks a
 * painter by the tool's alternative, and most of those painters first shrink the rectangle or turn
 * it into a diagonal, then hand the result to the shape and connection painters. Nearly all sizes
 * are fractions of the rectangle's width, while stroke widths, corner radii and arrowheads are
 * fixed. Nothing is kept between calls, but the order within a call matters, as later strokes
 * cover earlier ones.
 */
#include "panels/palette/tool_icons.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "canvas/overloaded.hpp"
#include "paint/bpmn_shapes.hpp"
#include "paint/connection_painter.hpp"
#include "paint/dmn_shapes.hpp"
#include "paint/element_symbols.hpp"
#include "paint/erd_shapes.hpp"
#include "paint/view_renderer.hpp"

namespace vel {
namespace {

using T = ElementType;

// Shared by the relationship and BPMN flow icons, so both kinds of line are drawn at the same
// scale.
constexpr float line_zoom = 0.6f;
constexpr Colour tile_outline = rgb(140, 140, 140);
constexpr Colour symbol_ink = rgb(30, 30, 30);
constexpr Colour org_outline = rgb(60, 60, 60);

// Takes the same distance off all four sides. Callers derive it from the width alone, so a
// rectangle much lower than it is wide would turn inside out: at 0.18 of the width, the height
// must exceed 0.36 of the width.
Rect inset(const Rect& r, float by) {
  return {{r.min.x + by, r.min.y + by}, {r.max.x - by, r.max.y - by}};
}

// Runs from the min x, max y corner to the max x, min y corner, with a margin of 15% of the width
// on both axes: a 20 by 20 rectangle at the origin gives (3, 17) to (17, 3). The order matters,
// since the second point is the end that carries the requirement arrowheads.
std::array<Point, 2> diagonal(const Rect& r) {
  const float m = 0.15f * r.width();
  return {Point{r.min.x + m, r.max.y - m}, Point{r.max.x - m, r.min.y + m}};
}

// The natural size scaled to the largest that fits the rectangle, centred in it.
Rect fitted(const Rect& r, float width, float height) {
  // The smaller ratio wins, so neither side sticks out: 160 by 60 in a 20 by 20 rectangle gives
  // min(0.125, 0.333), a box of 20 by 7.5. The natural width and height must not be zero.
  const float scale = std::min(r.width() / width, r.height() / height);
  const Point c = r.center();
  const float w = width * scale / 2;
  const float h = height * scale / 2;
  return {{c.x - w, c.y - h}, {c.x + w, c.y + h}};
}

// Every symbol but Grouping's uses a fixed dark ink, whatever foreground colour the caller passes.
void paint_element_tool(Painter& painter, ElementType kind, const Rect& rect, Colour colour) {
  painter.rect(rect, CornerRadii::same(3), element_fill(kind), {1.0f, tile_outline}, StrokePlacement::Inside);
  paint_element_icon(painter, kind, inset(rect, 0.18f * rect.width()),
                     kind == T::Grouping ? colour : symbol_ink);
}

// White shapes outlined in dark grey would melt into a dark pane: they stand on a light tile, as the
// element tools do. Groups and annotations are drawn in the foreground colour and need none.
constexpr Colour shape_tile = rgb(232, 232, 232);

// Paints the tile and returns the area left for the shape. Callers use it as an argument of the
// shape's paint call, so the tile is always painted first and ends up underneath.
Rect on_shape_tile(Painter& painter, const Rect& rect) {
  painter.rect(rect, CornerRadii::same(3), shape_tile, {1.0f, tile_outline}, StrokePlacement::Inside);
  return inset(rect, 0.12f * rect.width());
}

void paint_bpmn_tool(Painter& painter, BpmnKind kind, const Rect& rect, Colour colour) {
  const bool line_drawing = kind == BpmnKind::Group || kind == BpmnKind::Annotation;
  paint_bpmn_shape(painter, kind, line_drawing ? rect : on_shape_tile(painter, rect), colour);
}

void paint_dmn_tool(Painter& painter, DmnKind kind, const Rect& rect, Colour colour) {
  const bool line_drawing = kind == DmnKind::Group || kind == DmnKind::Annotation;
  paint_dmn_palette_icon(painter, kind, line_drawing ? rect : on_shape_tile(painter, rect), colour);
}

// The order is what makes the mark readable: the line first, then a patch in the background colour
// that blanks out its middle, then the question mark on the patch. At a width of 20 the patch is 9
// wide and the text size is 8. The mark is centred by its measured size, since its layout is
// left-aligned.
void paint_auto_relationship_icon(Painter& painter, const Rect& rect, Colour colour, Colour background) {
  const auto d = diagonal(rect);
  painter.line_segment(d[0], d[1], {1.3f, colour});
  const float half = 0.45f * rect.width() / 2;
  const Point c = rect.center();
  painter.rect({{c.x - half, c.y - half}, {c.x + half, c.y + half}}, CornerRadii::same(3), background, {},
               StrokePlacement::Inside);
  const LaidOutText mark = painter.layout_text("?", 0.4f * rect.width(), 0, colour, TextAlign::Left);
  paint_text(painter, {c.x - mark.size.x / 2, c.y - mark.size.y / 2}, mark);
}

// Translates a flow tool into the relationship type that paint_bpmn_flow expects. Association
// leaves the switch and shares the final return with any value outside the cases.
RelationshipType flow_relationship(BpmnFlowTool flow) {
  switch (flow) {
    case BpmnFlowTool::SequenceFlow:
      return RelationshipType::of(RelationshipKind::Triggering);
    case BpmnFlowTool::MessageFlow:
      return RelationshipType::of(RelationshipKind::Flow);
    case BpmnFlowTool::DataAssociation:
      return RelationshipType::access_of(AccessKind::Write);
    case BpmnFlowTool::Association:
      break;
  }
  return RelationshipType::association(false);
}

// Both boxes are fitted to natural proportions, so a department looks taller than the other kind.
// In a 20 by 20 rectangle the inset leaves 16 by 16, which gives 16 by 6 for a department and
// about 16 by 4.6 otherwise.
void paint_org_tool(Painter& painter, OrgNodeKind kind, const Rect& rect) {
  const bool department = kind == OrgNodeKind::Department;
  const Rect box = department ? fitted(inset(rect, 0.1f * rect.width()), 160, 60)
                              : fitted(inset(rect, 0.1f * rect.width()), 140, 40);
  painter.rect(box, CornerRadii::same(department ? 1 : 4), department ? rgb(255, 255, 181) : white,
               {1.0f, org_outline}, StrokePlacement::Inside);
}

}  // namespace

void paint_tool_icon(const PaletteTool& tool, Painter& painter, const Rect& rect, Colour colour,
                     Colour background) {
  const auto d = diagonal(rect);
  // The visitor needs a match for each alternative of PaletteTool: adding a tool mode without a
  // branch here stops the build instead of leaving an empty icon.
  std::visit(Overloaded{
                 [&](const mode::PlaceElement& t) { paint_element_tool(painter, t.type, rect, colour); },
                 [&](const mode::DrawRelationship& t) {
                   paint_connection(painter, t.type, d, false, line_zoom, colour, background);
                 },
                 [&](const mode::AutoRelationship&) {
                   paint_auto_relationship_icon(painter, rect, colour, background);
                 },
                 [&](const mode::PlaceBpmnNode& t) { paint_bpmn_tool(painter, t.kind, rect, colour); },
                 [&](const mode::DrawBpmnFlow& t) {
                   paint_bpmn_flow(painter, flow_relationship(t.kind), d, false, line_zoom, colour,
                                   background);
                 },
                 [&](const mode::PlaceErdNode& t) {
                   paint_table_icon(painter, t.kind == ErdNodeKind::Database, rect);
                 },
                 [&](const mode::DrawErdRelationship& t) {
                   // This line runs level through the middle instead of along the diagonal, with
                   // its own margin of 12% of the width at each end.
                   const float ym = rect.center().y;
                   const float m = 0.12f * rect.width();
                   const std::array<Point, 2> line{Point{rect.min.x + m, ym}, Point{rect.max.x - m, ym}};
                   paint_erd_connection(painter, RelationshipType::association(false),
                                        erd_relationship_tool_cardinality(t.kind), line, 0.55f, false, colour,
                                        background);
                 },
                 [&](const mode::PlaceOrgNode& t) { paint_org_tool(painter, t.kind, rect); },
                 [&](const mode::DrawOrgLink&) { paint_org_link_icon(painter, rect, colour); },
                 [&](const mode::PlaceDmnNode& t) { paint_dmn_tool(painter, t.kind, rect, colour); },
                 [&](const mode::DrawDmnRequirement& t) {
                   paint_dmn_requirement_icon(painter, t.kind, rect, colour);
                 },
             },
             tool);
}

void paint_dmn_palette_icon(Painter& painter, DmnKind kind, const Rect& rect, Colour colour) {
  // Natural width and height, indexed by the numeric value of the kind. The rows must follow the
  // order of the enumerators, and a new kind that reaches the lookup needs a row, as the index
  // isn't checked.
  constexpr std::array<std::array<float, 2>, 7> natural = {
      {{140, 60}, {130, 46}, {140, 60}, {130, 64}, {260, 200}, {240, 160}, {140, 50}}};
  if (kind != DmnKind::Group && kind != DmnKind::Annotation) {
    const auto& size = natural[static_cast<std::size_t>(kind)];
    paint_dmn_shape(painter, kind, fitted(rect, size[0], size[1]), {1.0f, symbol_ink}, 0.4f);
    return;
  }
  // Groups and annotations have no natural size here: they fill the whole width and 62% of the
  // height, centred, so a height of 20 gives a box 12.4 high.
  const float h = 0.62f * rect.height();
  const Rect box{{rect.min.x, rect.center().y - h / 2}, {rect.max.x, rect.center().y + h / 2}};
  paint_dmn_shape(painter, kind, box, {1.0f, colour}, 0.4f);
  if (kind != DmnKind::Annotation) return;
  const Colour faded = multiply_colour(colour, 0.6f);
  // Three faded lines stand for text at 30%, 50% and 70% of the box's height. Their ends keep
  // fixed distances of 4 and 2 from the sides, so the box must be wider than 6 for them to run
  // left to right.
  for (float at : {0.3f, 0.5f, 0.7f}) {
    const float y = box.min.y + at * box.height();
    painter.line_segment({box.min.x + 4, y}, {box.max.x - 2, y}, {1.0f, faded});
  }
}

void paint_dmn_requirement_icon(Painter& painter, DmnRequirement kind, const Rect& rect, Colour colour) {
  const auto d = diagonal(rect);
  const Stroke stroke{1.2f, colour};
  // The rectangle needs a size: if both ends of the diagonal fell together, the length would be
  // zero and the divisions below would give no direction.
  const float length = std::hypot(d[1].x - d[0].x, d[1].y - d[0].y);
  const Point u{(d[1].x - d[0].x) / length, (d[1].y - d[0].y) / length};
  const Point n{-u.y, u.x};
  // Steps back from the line's end along it, then sideways, so heads keep their shape at any
  // slope. For the line (3, 17) to (17, 3), back(6, 2.4) is about (14.5, 8.9), and a negative
  // `across` gives the mirrored point.
  const auto back = [&](float along, float across) {
    return Point{d[1].x - u.x * along + n.x * across, d[1].y - u.y * along + n.y * across};
  };
  switch (kind) {
    case DmnRequirement::InformationRequirement: {
      painter.line_segment(d[0], d[1], stroke);
      const std::array<Point, 3> head{d[1], back(6, 2.4f), back(6, -2.4f)};
      painter.path(head, true, colour, {});
      break;
    }
    case DmnRequirement::KnowledgeRequirement: {
      paint_dashed_polyline(painter, d, 4, 3, stroke);
      painter.line_segment(d[1], back(6, 2.7f), stroke);
      painter.line_segment(d[1], back(6, -2.7f), stroke);
      break;
    }
    case DmnRequirement::AuthorityRequirement:
      paint_dashed_polyline(painter, d, 4, 3, stroke);
      // The centre lies one radius back from the end, so the dot's edge just touches the end of
      // the line.
      painter.circle(back(2.5f, 0), 2.5f, colour, {});
      break;
    case DmnRequirement::Association:
      paint_dashed_polyline(painter, d, 2, 2, stroke);
      break;
  }
}

// Draws one box above two, joined by a fork. The lower boxes mirror each other about the centre,
// so the stem from the top box meets the crossbar halfway.
void paint_org_link_icon(Painter& painter, const Rect& rect, Colour colour) {
  const Rect in = inset(rect, 0.12f * rect.width());
  const float w = 0.34f * in.width();
  const float h = 0.24f * in.height();
  const Stroke stroke{1.0f, colour};
  const float cx = in.center().x;
  const Rect top{{cx - w / 2, in.min.y}, {cx + w / 2, in.min.y + h}};
  const Rect left{{in.min.x, in.max.y - h}, {in.min.x + w, in.max.y}};
  const Rect right{{in.max.x - w, in.max.y - h}, {in.max.x, in.max.y}};
  for (const Rect& box : {top, left, right})
    painter.rect(box, {}, transparent, stroke, StrokePlacement::Middle);
  const float middle = in.center().y;
  painter.line_segment({cx, top.max.y}, {cx, middle}, stroke);
  // One open path climbs from the left box to the middle height, crosses over and drops to the
  // right box, so the corners belong to a single stroke.
  const std::array<Point, 4> branch{Point{left.center().x, left.min.y}, Point{left.center().x, middle},
                                    Point{right.center().x, middle}, Point{right.center().x, right.min.y}};
  painter.path(branch, false, transparent, stroke);
}

}  // namespace vel
