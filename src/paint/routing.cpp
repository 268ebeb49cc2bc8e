/*
 * Computes the points along which a connection between two nodes runs, and finds the connection
 * near a given point. connection_points looks up the relationship, connection and nodes and hands
 * them to route_between, which first tries the org chart shape and then follows the connection's
 * own routing; in BPMN views the ends are afterwards moved from the node rectangle onto the drawn
 * outline. connection_at_point uses the same path, so a hit is measured against the computed
 * route. Nothing is cached: routes are worked out anew on each call.
 */
#include "paint/routing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace vel {

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

// Overlaps of at least this much are joined by one straight segment.
constexpr float min_overlap = 10;

// Touching counts as intersecting.
bool rects_intersect(const Rect& s, const Rect& t) {
  return s.min.x <= t.max.x && s.max.x >= t.min.x && s.min.y <= t.max.y && s.max.y >= t.min.y;
}

std::vector<Point> route_orthogonal(const Rect& s, const Rect& t) {
  // Past this point the rectangles are apart on at least one axis, and the cases below rely on
  // that to choose the facing sides.
  if (rects_intersect(s, t)) return route_straight(s, t);
  const float left = std::fmax(s.min.x, t.min.x), right = std::fmin(s.max.x, t.max.x);
  // With enough common width the rectangles must be apart vertically, so one vertical line through
  // the middle of the overlap joins them. The same reasoning holds for the common height further
  // down.
  if (right - left >= min_overlap) {
    const float x = (left + right) / 2;
    if (s.max.y <= t.min.y) return {{x, s.max.y}, {x, t.min.y}};
    return {{x, s.min.y}, {x, t.max.y}};
  }
  const float top = std::fmax(s.min.y, t.min.y), bottom = std::fmin(s.max.y, t.max.y);
  if (bottom - top >= min_overlap) {
    const float y = (top + bottom) / 2;
    if (s.max.x <= t.min.x) return {{s.max.x, y}, {t.min.x, y}};
    return {{s.min.x, y}, {t.max.x, y}};
  }
  const Point sc = s.center(), tc = t.center();
  // The free space between the facing sides, negative where the rectangles overlap on that axis.
  // The larger of the two is positive, so the bend halfway always falls between the nodes.
  const float gap_x = std::fmax(t.min.x - s.max.x, s.min.x - t.max.x);
  const float gap_y = std::fmax(t.min.y - s.max.y, s.min.y - t.max.y);
  if (gap_x >= gap_y) {
    const bool rightwards = sc.x < tc.x;
    const float sx = rightwards ? s.max.x : s.min.x, tx = rightwards ? t.min.x : t.max.x;
    const float mx = (sx + tx) / 2;
    return {{sx, sc.y}, {mx, sc.y}, {mx, tc.y}, {tx, tc.y}};
  }
  const bool downwards = sc.y < tc.y;
  const float sy = downwards ? s.max.y : s.min.y, ty = downwards ? t.min.y : t.max.y;
  // For example, from (0, 0)-(100, 50) to (200, 200)-(300, 250) the gaps are 100 and 150, so the
  // route leaves downwards and turns halfway at y = 125: (50, 50), (50, 125), (250, 125), (250,
  // 200).
  const float my = (sy + ty) / 2;
  return {{sc.x, sy}, {sc.x, my}, {tc.x, my}, {tc.x, ty}};
}

// Departments (Business Actors) hang under departments by Composition and functions (Roles) under departments
// by Assignment; these links keep their own shape in an org chart.
std::optional<std::vector<Point>> org_chart_route(const Diagram& view, const Relationship& rel,
                                                  const Element& source, const Element& target, const Rect& s,
                                                  const Rect& t) {
  // No value means that the link has no special shape and the caller should use the normal
  // routing.
  if (view.notation != Notation::Organigram || source.kind != ElementType::BusinessActor) return std::nullopt;
  const Point sc = s.center(), tc = t.center();
  if (target.kind == ElementType::Role && rel.kind.kind == RelationshipKind::Assignment) {
    // Down from the middle of the department's bottom edge to the height of the function's centre,
    // then sideways to the function's left edge.
    return std::vector<Point>{{sc.x, s.max.y}, {sc.x, tc.y}, {t.min.x, tc.y}};
  }
  if (target.kind == ElementType::BusinessActor && rel.kind.kind == RelationshipKind::Composition) {
    // There is no room for a horizontal run when the lower department does not lie below the upper
    // one, so the centres are joined directly.
    if (t.min.y <= s.max.y) return std::vector<Point>{sc, tc};
    // The horizontal run lies 25 above the child, but never higher than halfway up the gap. With
    // the parent's bottom at 100, a child at 200 gives 175 and a child at 130 gives 115. With a
    // gap of 50 or more the height depends on the child alone, so children on one row share it.
    const float bus = std::fmax(t.min.y - 25, (s.max.y + t.min.y) / 2);
    return std::vector<Point>{{sc.x, s.max.y}, {sc.x, bus}, {tc.x, bus}, {tc.x, t.min.y}};
  }
  return std::nullopt;
}

float distance_to_segment(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // The position of the nearest point along the segment, limited to 0..1 so that beyond an end the
  // distance to that end counts. A segment without length is treated as its first point.
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t));
}

// How far a point lies from a BPMN shape's centre, measured so that its outline is 1; none for a kind
// whose outline is its node's rectangle.
std::optional<float> outline_measure(BpmnKind kind, const Rect& r, Point p) {
  const Point c = r.center();
  const float hw = r.width() / 2, hh = r.height() / 2;
  // A rectangle without area has no outline to measure, and its half sides are divisors below.
  if (hw <= 0 || hh <= 0) return std::nullopt;
  switch (kind) {
    case BpmnKind::ExclusiveGateway:
    case BpmnKind::ParallelGateway:
    case BpmnKind::InclusiveGateway:
      // Equals 1 on the diamond through the middles of the four sides and 2 in the corners of the
      // rectangle.
      return std::fabs(p.x - c.x) / hw + std::fabs(p.y - c.y) / hh;
    case BpmnKind::StartEvent:
    case BpmnKind::IntermediateEvent:
    case BpmnKind::EndEvent:
      // The circle takes the smaller half side as its radius: in a node of 40 by 30 it is 15, so
      // the left and right borders lie outside it.
      return std::hypot(p.x - c.x, p.y - c.y) / std::fmin(hw, hh);
    default:
      return std::nullopt;
  }
}

// The end point moved from the rectangle's border along the line from its neighbour onto the outline, found
// by halving between the border and the point of that line nearest the centre.
Point touch_outline(Point end, Point neighbour, BpmnKind kind, const Rect& r) {
  const Point d{end.x - neighbour.x, end.y - neighbour.y};
  const float length2 = d.x * d.x + d.y * d.y;
  if (length2 <= 0) return end;
  const Point c = r.center();
  // Positions on the line are counted from 0 at the neighbour to 1 at the end point; a value above
  // 1 lies beyond the end, towards the inside of the shape.
  const float nearest = ((c.x - neighbour.x) * d.x + (c.y - neighbour.y) * d.y) / length2;
  const auto at = [&](float u) { return Point{neighbour.x + d.x * u, neighbour.y + d.y * u}; };
  const auto outside_end = outline_measure(kind, r, end);
  const auto inside = outline_measure(kind, r, at(nearest));
  // The end stays where it is if the kind has no outline of its own, if it is already on or within
  // the outline, if the line misses the shape, or if the nearest point does not lie further on.
  // The second measure has a value whenever the first has, as both depend on the same kind and
  // rectangle.
  if (!outside_end || *outside_end <= 1 || *inside > 1 || nearest <= 1) return end;
  // Throughout the loop lo is outside the outline and hi on or inside it. For a gateway from (0,
  // 0) to (50, 50) with its end at (50, 50) and neighbour (100, 100), the search runs from 1 to
  // 1.5 and closes in on 1.25, the point (37.5, 37.5).
  float lo = 1, hi = nearest;
  for (int i = 0; i < 40; ++i) {
    const float mid = (lo + hi) / 2;
    (*outline_measure(kind, r, at(mid)) > 1 ? lo : hi) = mid;
  }
  return at(hi);
}

}  // namespace

void touch_bpmn_outlines(std::vector<Point>& route, std::optional<BpmnKind> source_kind, const Rect& source,
                         std::optional<BpmnKind> target_kind, const Rect& target) {
  if (route.size() < 2) return;
  if (source_kind) route.front() = touch_outline(route.front(), route[1], *source_kind, source);
  // In a route of two points the neighbour is the source end that was just moved. It moved along
  // the same line, so the direction is unchanged.
  if (target_kind) route.back() = touch_outline(route.back(), route[route.size() - 2], *target_kind, target);
}

Point border_point(const Rect& r, Point toward) {
  const Point c = r.center();
  const float dx = toward.x - c.x, dy = toward.y - c.y;
  const float kx = dx == 0 ? infinity : (r.width() / 2) / std::fabs(dx);
  const float ky = dy == 0 ? infinity : (r.height() / 2) / std::fabs(dy);
  // The smaller factor is the side that is hit first. The limit of 1 returns a point inside the
  // rectangle as it is, and the centre itself when both factors are infinite. For a 100 by 50
  // rectangle centred on (50, 25) and a target (250, 75) the factors are 0.25 and 0.5, giving
  // (100, 37.5).
  const float k = std::fmin(std::fmin(kx, ky), 1.0f);
  return {c.x + dx * k, c.y + dy * k};
}

std::vector<Point> route_straight(const Rect& source, const Rect& target) {
  return {border_point(source, target.center()), border_point(target, source.center())};
}

std::vector<Point> route_connection(Routing routing, std::span<const Point> bendpoints, const Rect& source,
                                    const Rect& target) {
  switch (routing) {
    case Routing::Straight:
      return route_straight(source, target);
    case Routing::Orthogonal:
      return route_orthogonal(source, target);
    case Routing::Manual:
      break;
  }
  // A manual route without bendpoints falls back to the straight line, so front and back below are
  // read only from a list that has points.
  if (bendpoints.empty()) return route_straight(source, target);
  std::vector<Point> route;
  route.reserve(bendpoints.size() + 2);
  // Each end aims at its nearest bendpoint and not at the other node, so the outer segments point
  // at the centre of their node.
  route.push_back(border_point(source, bendpoints.front()));
  route.insert(route.end(), bendpoints.begin(), bendpoints.end());
  route.push_back(border_point(target, bendpoints.back()));
  return route;
}

ConnectionPath route_between(const Diagram& view, const Relationship& rel, const Connection& conn,
                             const Node& source_node, const Node& target_node, const Element* source,
                             const Element* target) {
  const Rect& s = source_node.rect;
  const Rect& t = target_node.rect;
  // The org chart shape takes precedence over the connection's routing and bendpoints. Without
  // both elements it is not tried.
  if (source && target) {
    if (auto route = org_chart_route(view, rel, *source, *target, s, t))
      return ConnectionPath{rel.kind, *route};
  }
  std::vector<Point> route = route_connection(conn.routing, conn.bendpoints, s, t);
  if (view.notation == Notation::Bpmn) touch_bpmn_outlines(route, source_node.bpmn, s, target_node.bpmn, t);
  return ConnectionPath{rel.kind, std::move(route)};
}

std::optional<ConnectionPath> connection_points(const Model& model, const Diagram& view,
                                                const Id& relationship) {
  auto rel_at = relationship_position_by_id(model.relationship_index, model.relationships, relationship);
  // A result needs the relationship in the model, its connection in this view and a node here for
  // both ends; if one is missing there is no path.
  if (!rel_at) return std::nullopt;
  auto conn_at = connection_position_by_relationship(view.connection_index, view.connections, relationship);
  if (!conn_at) return std::nullopt;
  const Relationship& rel = model.relationships[*rel_at];
  auto source_at = node_position_by_element(view.node_index, view.nodes, rel.source);
  auto target_at = node_position_by_element(view.node_index, view.nodes, rel.target);
  if (!source_at || !target_at) return std::nullopt;
  // The element kinds matter only for the org chart shape, so other views skip the lookup and pass
  // null.
  const bool org_chart = view.notation == Notation::Organigram;
  return route_between(view, rel, view.connections[*conn_at], view.nodes[*source_at], view.nodes[*target_at],
                       org_chart ? find_element(model, rel.source) : nullptr,
                       org_chart ? find_element(model, rel.target) : nullptr);
}

float distance_to_route(Point p, std::span<const Point> route) {
  // A route of fewer than two points keeps the infinite distance and so cannot be hit.
  float best = infinity;
  for (std::size_t i = 1; i < route.size(); ++i)
    best = std::fmin(best, distance_to_segment(p, route[i - 1], route[i]));
  return best;
}

std::optional<Id> connection_at_point(const Model& model, const Diagram& view, Point p, float tolerance) {
  std::unordered_set<Id, IdHash> nested;
  for (const Node& node : view.nodes) {
    // A relationship that a node names as its nesting is left out of the search, even if the view
    // holds a connection for it.
    if (node.nesting) nested.insert(*node.nesting);
  }
  // Searching from the back gives later connections precedence. The first one within the tolerance
  // is returned, even if another lies closer to the point.
  for (auto it = view.connections.rbegin(); it != view.connections.rend(); ++it) {
    if (nested.contains(it->relationship)) continue;
    auto path = connection_points(model, view, it->relationship);
    if (path && distance_to_route(p, path->points) < tolerance) return it->relationship;
  }
  return std::nullopt;
}

}  // namespace vel
