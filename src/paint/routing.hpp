#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/records.hpp"

namespace vel {

// The route of one connection of a view, with the kind of its relationship.
struct ConnectionPath {
  RelationshipType kind;
  std::vector<Point> points;
};

// Where the line from the rectangle's centre toward the point leaves the rectangle; the point itself when it
// lies inside.
Point border_point(const Rect& r, Point toward);

std::vector<Point> route_straight(const Rect& source, const Rect& target);

// The route between two node rectangles by the routing; bend points count for Manual routing only.
std::vector<Point> route_connection(Routing routing, std::span<const Point> bendpoints, const Rect& source,
                                    const Rect& target);

// Moves each end of the route along its end segment onto the outline that a BPMN shape draws inside its
// node: a gateway's diamond, an event's circle. Other kinds, and ends whose segment misses the outline, stay
// where they are.
void touch_bpmn_outlines(std::vector<Point>& route, std::optional<BpmnKind> source_kind, const Rect& source,
                         std::optional<BpmnKind> target_kind, const Rect& target);

// The route of the view's connection of the relationship between the nodes of its ends; `source` and
// `target` are those nodes' elements, needed in an org chart only (none where unknown).
ConnectionPath route_between(const Diagram& view, const Relationship& rel, const Connection& conn,
                             const Node& source_node, const Node& target_node, const Element* source,
                             const Element* target);

// None when the relationship, its connection in the view or a node of either end is missing. Department
// links of an org chart take their fixed route whatever the connection's routing.
std::optional<ConnectionPath> connection_points(const Model& model, const Diagram& view,
                                                const Id& relationship);

// Least distance from the point to the route's segments; infinite for a route of fewer than two points.
float distance_to_route(Point p, std::span<const Point> route);

// The topmost connection passing closer than the tolerance to the point, leaving out those shown by nesting.
std::optional<Id> connection_at_point(const Model& model, const Diagram& view, Point p, float tolerance);

}  // namespace vel
