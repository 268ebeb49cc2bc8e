/*
 * Draws one view through a Painter and works out the bounds of a view's content. paint_view brings
 * the ViewPlaces up to date, gathers its inputs in a Scene, finds the elements of the nodes near
 * the clip rectangle, then paints nodes, view references, notes and connections, so that later
 * ones lie on top. Rectangles and routes start in model coordinates; to_screen maps them, and the
 * zoom z scales text, insets and margins. The view's notation chooses how nodes and connections
 * look. With highlights present, whatever does not belong to them goes through the faded painter.
 */
#include "paint/view_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "paint/bpmn_nodes.hpp"
#include "paint/bpmn_shapes.hpp"
#include "paint/connection_painter.hpp"
#include "paint/dmn_shapes.hpp"
#include "paint/element_symbols.hpp"
#include "paint/erd_shapes.hpp"
#include "paint/paint_units.hpp"
#include "paint/routing.hpp"
#include "paint/view_renderer_faded.hpp"
#include "paint/view_symbols.hpp"

namespace vel {
namespace {

constexpr Colour outline_grey = rgb(0x3C, 0x3C, 0x3C);
constexpr Colour icon_grey = rgb(0x28, 0x28, 0x28);
constexpr Colour view_ref_fill = rgb(0xF4, 0xF4, 0xF8);
constexpr Colour view_ref_outline = rgb(0x5A, 0x5A, 0x5A);
constexpr Colour department_fill = rgb(0xFF, 0xFF, 0xB5);
constexpr float fade_factor = 0.25f;
// In model units, as its uses multiply it by the zoom: 80 on screen at zoom 1, 40 at zoom 0.5. It
// leaves room for what is drawn beyond a rectangle, such as the highlight outline.
constexpr float cull_margin = 80.0f;

}  // namespace

// The first switch settles the kinds with a colour of their own and must come before the second,
// which would give them the colour of their layer.
Colour element_fill(ElementType t) {
  switch (t) {
    case ElementType::Grouping:
      return transparent;
    case ElementType::Location:
      return rgb(0xFB, 0xB8, 0x75);
    case ElementType::Junction:
      return rgb(0xE8, 0xE8, 0xE8);
    case ElementType::WorkPackage:
    case ElementType::Deliverable:
      return rgb(0xFF, 0xE0, 0xE0);
    case ElementType::Plateau:
      return rgb(0xE0, 0xFF, 0xE0);
    default:
      break;
  }
  switch (element_type_layer(t)) {
    case Layer::Strategy:
      return rgb(0xF5, 0xDE, 0xAA);
    case Layer::Business:
      return rgb(0xFF, 0xFF, 0xB5);
    case Layer::Application:
      return rgb(0xB5, 0xFF, 0xFF);
    case Layer::Technology:
      return rgb(0xC9, 0xE7, 0xB7);
    case Layer::Motivation:
      return rgb(0xCC, 0xCC, 0xFF);
    default:
      return rgb(0xE8, 0xE8, 0xE8);  // the common behaviour and structure kinds
  }
}

namespace {

bool has_rounded_corners(ElementType t) {
  switch (t) {
    case ElementType::Capability:
    case ElementType::ValueStream:
    case ElementType::CourseOfAction:
    case ElementType::Process:
    case ElementType::Function:
    case ElementType::Event:
    case ElementType::Service:
    case ElementType::WorkPackage:
      return true;
    default:
      return false;
  }
}

// Whether R grown by the margin meets the clip rectangle.
bool near_clip(const Rect& r, const Rect& clip, float margin) {
  // Touching edges count as near. A NaN coordinate fails its comparison, so such a rectangle
  // counts as far away.
  return r.min.y - margin <= clip.max.y && r.min.x - margin <= clip.max.x && r.max.x + margin >= clip.min.x &&
         r.max.y + margin >= clip.min.y;
}

// Needs at least one point, since front() of an empty span is undefined; both callers test for
// that first.
Rect bounding_box(std::span<const Point> points) {
  Rect box{points.front(), points.front()};
  for (const Point& p : points) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

// A square of the side whose top right corner lies `inset` left of and below R's top right corner.
Rect corner_square(const Rect& r, float side, float inset) {
  // With the right edge at 100, the top at 0, a side of 16 and an inset of 5, the square spans 79
  // to 95 across and 5 to 21 down.
  const float right = r.max.x - inset, top = r.min.y + inset;
  return {{right - side, top}, {right, top + side}};
}

Rect screen_rect(const ViewTransform& t, const Rect& model) {
  return to_screen(t, model);
}

IdSet id_set(std::span<const Id> ids) {
  return IdSet(ids.begin(), ids.end());
}

// What one call needs at hand.
struct Scene {
  Painter& painter;
  FadedPainter faded;
  const Document& doc;
  const Diagram& view;
  const ViewTransform& t;
  const RenderStyle& style;
  const RenderEmphasis& emphasis;
  float z;
  Rect clip;
  // None means no highlighting. A set without ids still counts as highlighting and fades the whole
  // view.
  std::optional<IdSet> highlights;

  Painter& painter_for(const Id& element) {
    if (!highlights || highlights->contains(element)) return painter;
    return faded;
  }
  // View references and notes are not matched against the highlighted ids, so highlighting of any
  // kind fades them.
  Painter& painter_for_decoration() { return highlights ? static_cast<Painter&>(faded) : painter; }
};

void paint_archimate_box(Painter& p, const Scene& s, const Element& e, const Rect& r, bool selected) {
  const float z = s.z, w = r.width(), h = r.height();
  const bool grouping = e.kind == ElementType::Grouping;
  const CornerRadii radii = CornerRadii::same(has_rounded_corners(e.kind) ? rounded_radius(10 * z) : 0);
  // Outline widths are not multiplied by the zoom, so lines keep their thickness on screen at any
  // scale.
  const Stroke outline =
      selected ? Stroke{2.5f, selection_blue} : Stroke{1.0f, grouping ? s.style.ink : outline_grey};
  if (!grouping) {
    p.rect(r, radii, element_fill(e.kind), no_stroke, StrokePlacement::Inside);
    p.rect(r, radii, transparent, outline, StrokePlacement::Inside);
  } else {
    // The first corner is repeated at the end to close the dashed outline. A grouping gets no
    // fill, so what lies beneath it stays visible.
    const Point border[] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}, r.min};
    paint_dashed_polyline(p, border, 6, 4, outline);
  }
  // The smallest limit wins: at zoom 1 a box of 120 by 55 allows 36, 22 and 16, giving 16, while a
  // height of 30 brings the icon down to 12.
  const float side = std::min({0.3f * w, 0.4f * h, 16 * z});
  paint_element_icon(p, e.kind, corner_square(r, side, 5 * z), grouping ? s.style.ink : icon_grey);
  if (e.kind == ElementType::BusinessObject || e.kind == ElementType::DataObject ||
      e.kind == ElementType::Product) {
    // The line sits at 30 percent of the height, at most 18 model units down: 16.5 for a height of
    // 55, and 18 from 60 upward. For a Product it stops at the middle of the box.
    const float y = r.min.y + std::min(0.3f * h, 18 * z);
    const float end = e.kind == ElementType::Product ? r.center().x : r.max.x;
    p.line_segment({r.min.x, y}, {end, y}, outline);
  }
  if (e.name.empty()) return;
  const Colour colour = grouping ? s.style.ink : black;
  // The lower bound keeps the wrapping width positive when the box is narrower than its 8 units of
  // padding.
  const auto text = p.layout_text(e.name, 13 * z, std::max(w - 8 * z, 1.0f), colour, TextAlign::Center);
  // Both sides of the test carry the zoom, so the choice does not change while zooming. Above 90
  // model units the name starts 14 below the top; otherwise it is centred and moved down by 4, so
  // at zoom 1 a text 16 high in a box of 60 starts at 26.
  const float top = h > 90 * z ? r.min.y + 14 * z : r.center().y - text.size.y / 2 + 4 * z;
  paint_text(p, {r.center().x - text.size.x / 2, top}, text);
}

// paint_node sends just business actors and roles here, so whatever is not a department is a role,
// with rounder corners, a white fill and no icon.
void paint_org_box(Painter& p, float z, const Element& e, const Rect& r, bool selected) {
  const bool department = e.kind == ElementType::BusinessActor;
  const Stroke outline = selected ? Stroke{2.5f, selection_blue} : Stroke{1.2f, outline_grey};
  p.rect(r, CornerRadii::same(rounded_radius((department ? 4 : 12) * z)),
         department ? department_fill : white, outline, StrokePlacement::Inside);
  if (department) {
    const float side = std::min(0.3f * r.height(), 12 * z);
    paint_element_icon(p, ElementType::BusinessActor, corner_square(r, side, 4 * z), outline_grey);
  }
  if (e.name.empty()) return;
  const auto text = p.layout_text(e.name, (department ? 13.5f : 12.0f) * z,
                                  std::max(r.width() - 16 * z, 1.0f), black, TextAlign::Center);
  paint_text(p, {r.center().x - text.size.x / 2, r.center().y - text.size.y / 2}, text);
}

void paint_node(Scene& s, const Node& node, const Element& e) {
  const Rect r = screen_rect(s.t, node.rect);
  if (!near_clip(r, s.clip, cull_margin * s.z)) return;
  // An element counts as selected either as the single selection or as a member of the selected
  // set, which may be absent.
  const bool selected =
      s.emphasis.selection.is_element(e.id) || (s.emphasis.selected && s.emphasis.selected->contains(e.id));
  Painter& p = s.painter_for(e.id);
  const Notation notation = s.view.notation;
  // A notation's own shape also depends on the element's kind or on the node's BPMN or DMN data. A
  // node that lacks these falls through to the ArchiMate box, so mixed views still draw all their
  // elements.
  if (notation == Notation::Organigram &&
      (e.kind == ElementType::BusinessActor || e.kind == ElementType::Role)) {
    paint_org_box(p, s.z, e, r, selected);
  } else if (notation == Notation::Bpmn && node.bpmn) {
    paint_bpmn_node(p, *node.bpmn, e.name, r, selected, s.z, s.style.ink);
  } else if (notation == Notation::Erd &&
             (e.kind == ElementType::Artifact || e.kind == ElementType::DataObject)) {
    paint_erd_table(p, e.kind, e.name, e.columns, s.z, r, selected);
  } else if (notation == Notation::Dmn && node.dmn) {
    paint_dmn_node(p, *node.dmn, e.name, r, selected, s.z, e.decision_table.has_value(), s.style.ink);
  } else {
    paint_archimate_box(p, s, e, r, selected);
  }
  // The highlight lies outside the rectangle and leaves the node's own outline visible. A selected
  // node keeps its blue outline alone.
  if (s.highlights && s.highlights->contains(e.id) && !selected)
    s.painter.rect(r, {}, transparent, {2.5f, highlight_orange}, StrokePlacement::Outside);
}

void paint_view_refs(Scene& s, ViewNames names) {
  Painter& p = s.painter_for_decoration();
  for (const ViewRef& ref : s.view.view_refs) {
    const Rect r = screen_rect(s.t, ref.rect);
    p.rect(r, CornerRadii::same(2), view_ref_fill, no_stroke, StrokePlacement::Inside);
    p.rect(r, CornerRadii::same(2), transparent, {1.0f, view_ref_outline}, StrokePlacement::Inside);
    // The width limits the icon as well as the height, so a narrow box does not get an icon wider
    // than 30 percent of it.
    const float side = std::min({0.4f * r.height(), 18 * s.z, 0.3f * r.width()});
    paint_view_reference_icon(p, corner_square(r, side, 5 * s.z), icon_grey);
    auto named = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == ref.view; });
    // A reference to a view that is not in the list of names shows a question mark.
    const std::string_view name =
        named == names.end() ? std::string_view("?") : std::string_view(named->second);
    // The name is not wrapped, so a long one runs past the box equally on both sides.
    const auto text = p.layout_text(name, 13 * s.z, no_wrap, black, TextAlign::Center);
    paint_text(p, {r.center().x - text.size.x / 2, r.center().y - text.size.y / 2}, text);
  }
}

void paint_notes(Scene& s) {
  Painter& p = s.painter_for_decoration();
  // Counts by index because the selection identifies a note by its position in the list.
  for (std::size_t i = 0; i < s.view.notes.size(); ++i) {
    const Note& note = s.view.notes[i];
    const Rect r = screen_rect(s.t, note.rect);
    const float b = std::min(r.width() / 3, 12 * s.z);
    // An open bracket along the left side, its arms a third of the width but at most 12 model
    // units: 10 for a note 30 wide, 12 for one of 100 at zoom 1.
    const Point bracket[] = {{r.min.x + b, r.min.y}, r.min, {r.min.x, r.max.y}, {r.min.x + b, r.max.y}};
    const Stroke stroke =
        s.emphasis.selection.is_note(i) ? Stroke{2.5f, selection_blue} : Stroke{1.2f, s.style.ink};
    p.path(bracket, false, transparent, stroke);
    if (note.text.empty()) continue;
    const auto text = p.layout_text(note.text, 12.5f * s.z, std::max(r.width() - 10 * s.z, 1.0f), s.style.ink,
                                    TextAlign::Left);
    paint_text(p, {r.min.x + 6 * s.z, r.center().y - text.size.y / 2}, text);
  }
}

bool is_finite(const Rect& r) {
  return std::isfinite(r.min.x) && std::isfinite(r.min.y) && std::isfinite(r.max.x) && std::isfinite(r.max.y);
}

// Whether the connection surely draws nothing: without bend points its route runs within the box of its
// two end nodes, and that box lies far outside the clip rectangle.
bool ends_far_off_clip(const Scene& s, const Connection& c, const ConnectionRecords& ends) {
  // Bend points can lead the route outside the box of its end nodes, so the box proves nothing
  // here.
  if (!c.bendpoints.empty()) return false;
  const Rect& source = ends.source.rect;
  const Rect& target = ends.target.rect;
  // fmin and fmax drop a NaN in favour of the other node's value, so the box could leave out one
  // end. Such a connection is left to the test on its finished route.
  if (!is_finite(source) || !is_finite(target)) return false;
  const Rect box{{std::fmin(source.min.x, target.min.x), std::fmin(source.min.y, target.min.y)},
                 {std::fmax(source.max.x, target.max.x), std::fmax(source.max.y, target.max.y)}};
  return !near_clip(screen_rect(s.t, box), s.clip, cull_margin * s.z);
}

// Rejects a connection in rising order of cost: shown by nesting, records missing, end nodes far
// off, and at last the finished route far from the clip rectangle.
void paint_connections(Scene& s, ViewPlaces& places) {
  const Model& model = s.doc.model;
  const bool org_chart = s.view.notation == Notation::Organigram;
  // Shared by all turns of the loop: clear() keeps the capacity, so most routes need no new
  // allocation.
  std::vector<Point> points;
  for (std::size_t i = 0; i < s.view.connections.size(); ++i) {
    if (places.shown_by_nesting(i)) continue;
    const Connection& c = s.view.connections[i];
    const std::optional<ConnectionRecords> ends = places.connection(model, s.view, i);
    if (!ends || ends_far_off_clip(s, c, *ends)) continue;
    const Relationship& r = ends->relationship;
    const auto element = [&](const Node& node) {
      // Recovers the node's position from its address, which holds only for references into this
      // view's node list, as ConnectionRecords supplies them.
      return places.element_of(model, s.view, static_cast<std::size_t>(&node - s.view.nodes.data()));
    };
    // Element lookups are made for an org chart alone; other notations pass null and save the
    // work.
    const ConnectionPath path =
        route_between(s.view, r, c, ends->source, ends->target, org_chart ? element(ends->source) : nullptr,
                      org_chart ? element(ends->target) : nullptr);
    Painter* p = &s.painter;
    // Both ends must be highlighted for the connection to keep its full colours; one end is not
    // enough.
    if (s.highlights && (!s.highlights->contains(r.source) || !s.highlights->contains(r.target)))
      p = &s.faded;
    points.clear();
    for (const Point& q : path.points) points.push_back(to_screen(s.t, q));
    // The test for an empty route must come first, because bounding_box reads the first point. The
    // box here is that of the actual route, bend points included.
    if (points.empty() || !near_clip(bounding_box(points), s.clip, cull_margin * s.z)) continue;
    const bool selected = s.emphasis.selection.is_relationship(c.relationship);
    const Colour colour = selected ? selection_blue : s.style.ink;
    switch (s.view.notation) {
      case Notation::Bpmn:
        paint_bpmn_flow(*p, path.kind, points, selected, s.z, colour, s.style.background);
        break;
      case Notation::Organigram:
        paint_org_connection(*p, path.kind, points, selected, s.z, colour, s.style.background);
        break;
      case Notation::Dmn:
        paint_dmn_connection(*p, path.kind, points, selected, s.z, colour, s.style.background);
        break;
      case Notation::Erd:
        // Takes the zoom before the selected flag, unlike the other connection painters. A bool
        // and a float convert to each other silently, so swapped arguments would still compile.
        paint_erd_connection(*p, path.kind, r.cardinality, points, s.z, selected, colour, s.style.background);
        break;
      default:
        paint_connection(*p, path.kind, points, selected, s.z, colour, s.style.background);
        break;
    }
  }
}

}  // namespace

void paint_view(Painter& painter, const Document& document, const Diagram& view, ViewNames view_names,
                const ViewTransform& transform, const RenderStyle& style, const RenderEmphasis& emphasis,
                ViewPlaces& places) {
  // Must come before any use of places: the depth order and the nesting flags below are those of
  // the last update.
  places.update(view);
  // Apart from the faded painter, the zoom, the clip rectangle and the highlight set, the Scene
  // holds references to the arguments, so it must not outlive this call.
  Scene s{painter,
          FadedPainter(painter, fade_factor),
          document,
          view,
          transform,
          style,
          emphasis,
          style.zoom,
          painter.clip_rect(),
          emphasis.highlights ? std::optional<IdSet>(id_set(*emphasis.highlights)) : std::nullopt};
  // The records are looked up in a tight pass before any drawing, so that the lookups into a large
  // repository overlap instead of each waiting for memory between two drawings.
  std::vector<std::pair<const Node*, const Element*>> nodes;
  nodes.reserve(view.nodes.size());
  // A node far outside the clip rectangle draws nothing, so its element is not looked up.
  for (const std::uint32_t at : places.nodes_by_depth()) {
    const Node& node = view.nodes[at];
    if (!near_clip(screen_rect(s.t, node.rect), s.clip, cull_margin * s.z)) continue;
    // Nodes whose element is missing are left out. The pointers lead into the view's and the
    // model's lists, which must stay unchanged until the nodes are painted.
    if (const Element* element = places.element_of(document.model, view, at))
      nodes.emplace_back(&node, element);
  }
  // The depth order is kept from the pass above, so containers are painted first and their
  // contents on top of them.
  for (const auto& [node, element] : nodes) paint_node(s, *node, *element);
  paint_view_refs(s, view_names);
  paint_notes(s);
  paint_connections(s, places);
}

void paint_view(Painter& painter, const Document& document, const Diagram& view, ViewNames view_names,
                const ViewTransform& transform, const RenderStyle& style, const RenderEmphasis& emphasis) {
  // Starts empty, so this call works out the depth order and finds its records by id. For repeated
  // frames, keep a ViewPlaces and pass it to the other overload.
  ViewPlaces places;
  paint_view(painter, document, view, view_names, transform, style, emphasis, places);
}

// Works in model coordinates and applies no zoom or culling, so the result does not depend on what
// is on screen.
std::optional<Rect> view_content_bounds(const Document& document, const Diagram& view) {
  std::optional<Rect> box;
  for (const Node& n : view.nodes) {
    take_in(box, n.rect);
    // A BPMN node also claims 40 units on either side and 20 below: one spanning 100 to 136 across
    // and 50 to 86 down counts as 60 to 176 and 50 to 106.
    if (n.bpmn)
      take_in(box, {{n.rect.min.x - 40, n.rect.min.y + 20}, {n.rect.max.x + 40, n.rect.max.y + 20}});
  }
  for (const ViewRef& r : view.view_refs) take_in(box, r.rect);
  for (const Note& n : view.notes) take_in(box, n.rect);
  // Routes are taken in as well because bend points may lie outside all the nodes.
  for (const Connection& c : view.connections) {
    auto path = connection_points(document.model, view, c.relationship);
    if (!path || path->points.empty()) continue;
    take_in(box, bounding_box(path->points));
  }
  // An empty view gives no box, and a box without width or height is refused too, so a caller that
  // divides by either never meets zero.
  if (box && box->width() > 0 && box->height() > 0) return box;
  return std::nullopt;
}

}  // namespace vel
