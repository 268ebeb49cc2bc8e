/*
 * Checks how a connection's line is computed: where it leaves a rectangle, which points it passes
 * under a given routing, how it meets a BPMN shape and how far a point lies from it. The first
 * tests call the geometry functions on bare rectangles and compare point lists through
 * expect_route. Later ones build a model and a view in ViewFixture, because connection_points and
 * connection_at_point look up a relationship and its ends by id. There the order of the node and
 * link calls matters, since some tests reach into view.nodes and view.connections by position.
 */
#include "paint/routing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace vel {
namespace {

Rect box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y1}};
}

void expect_route(const std::vector<Point>& got, const std::vector<Point>& want) {
  // Compared first because the loop indexes got by want's length. On a mismatch the ASSERT leaves
  // this helper alone, and the calling test goes on with its next route.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_FLOAT_EQ(got[i].x, want[i].x) << "point " << i;
    EXPECT_FLOAT_EQ(got[i].y, want[i].y) << "point " << i;
  }
}

// The expected points lie on the segment from the rectangle's centre to the given point. For {150,
// 75} the vector from the centre {50, 25} is {100, 50}; the half sizes 50 and 25 both cut it at a
// factor of 0.5, which gives the corner. With zero size or a point at the centre there is no
// usable direction, and the centre comes back.
TEST(BorderPoint, LeavesTheRectangleTowardThePoint) {
  const Rect r = box(0, 0, 100, 50);
  EXPECT_EQ(border_point(r, {250, 25}), (Point{100, 25}));
  EXPECT_EQ(border_point(r, {50, -100}), (Point{50, 0}));
  EXPECT_EQ(border_point(r, {150, 75}), (Point{100, 50}));                  // the corner
  EXPECT_EQ(border_point(r, {60, 30}), (Point{60, 30}));                    // inside: the point itself
  EXPECT_EQ(border_point(r, {50, 25}), (Point{50, 25}));                    // the centre
  EXPECT_EQ(border_point(box(10, 10, 10, 10), {90, 40}), (Point{10, 10}));  // zero size: its centre
}

TEST(RouteStraight, JoinsTheBordersOnTheLineOfCentres) {
  expect_route(route_straight(box(0, 0, 100, 50), box(200, 0, 300, 50)), {{100, 25}, {200, 25}});
  // The second box lies inside the first and shares its centre {50, 50}, so there is no line to
  // cut at a border. The route still has two points, both at that centre.
  expect_route(route_straight(box(0, 0, 100, 100), box(25, 25, 75, 75)), {{50, 50}, {50, 50}});
}

struct OrthogonalCase {
  // Also becomes the test's name suffix through the lambda at the end of the instantiation, so it
  // must be unique in the list and hold letters, digits or underscores.
  const char* name;
  Rect source;
  Rect target;
  std::vector<Point> route;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name on failure
  // instead of the raw bytes of the struct.
  friend void PrintTo(const OrthogonalCase& c, std::ostream* os) { *os << c.name; }
};

class Orthogonal : public ::testing::TestWithParam<OrthogonalCase> {};

TEST_P(Orthogonal, Routes) {
  const auto& c = GetParam();
  expect_route(route_connection(Routing::Orthogonal, {}, c.source, c.target), c.route);
}

// Two boxes that overlap by at least 10 on one axis are joined by a single segment through the
// middle of the overlap: in VerticalOverlap the shared range 60 to 100 gives y = 80. Otherwise the
// route is an elbow along the axis with the larger gap, turning halfway across it: in
// ElbowHorizontalFirst the gaps are 200 and 50, so it starts horizontally and turns at x = (100 +
// 300) / 2 = 200. The reversed cases show that swapping the ends gives the same line in the
// opposite order.
INSTANTIATE_TEST_SUITE_P(
    Cases, Orthogonal,
    ::testing::Values(
        // Touching rectangles count as intersecting: the straight route.
        OrthogonalCase{"Touching", box(0, 0, 100, 50), box(100, 0, 200, 50), {{100, 25}, {100, 25}}},
        // Horizontal overlap of exactly 10: one vertical segment in the middle of the overlap.
        OrthogonalCase{"OverlapTen", box(0, 0, 100, 50), box(90, 150, 190, 200), {{95, 50}, {95, 150}}},
        OrthogonalCase{
            "OverlapTenUpwards", box(90, 150, 190, 200), box(0, 0, 100, 50), {{95, 150}, {95, 50}}},
        // 9.9 is too little: the elbow, vertical first since the vertical gap is larger.
        OrthogonalCase{"OverlapBelowTen",
                       box(0, 0, 100, 50),
                       box(90.1f, 150, 190.1f, 200),
                       {{50, 50}, {50, 100}, {140.1f, 100}, {140.1f, 150}}},
        OrthogonalCase{
            "VerticalOverlap", box(0, 0, 100, 100), box(300, 60, 400, 200), {{100, 80}, {300, 80}}},
        OrthogonalCase{
            "VerticalOverlapLeftwards", box(300, 60, 400, 200), box(0, 0, 100, 100), {{300, 80}, {100, 80}}},
        OrthogonalCase{"ElbowHorizontalFirst",
                       box(0, 0, 100, 50),
                       box(300, 100, 400, 150),
                       {{100, 25}, {200, 25}, {200, 125}, {300, 125}}},
        OrthogonalCase{"ElbowLeftwards",
                       box(300, 100, 400, 150),
                       box(0, 0, 100, 50),
                       {{300, 125}, {200, 125}, {200, 25}, {100, 25}}},
        // Equal gaps start horizontally.
        OrthogonalCase{"ElbowTie",
                       box(0, 0, 100, 100),
                       box(150, 150, 250, 250),
                       {{100, 50}, {125, 50}, {125, 200}, {150, 200}}},
        OrthogonalCase{"ElbowVerticalUpwards",
                       box(300, 400, 400, 450),
                       box(0, 0, 100, 50),
                       {{350, 400}, {350, 225}, {50, 225}, {50, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The boxes share the y range 0 to 50, so the orthogonal route is the segment at y = 25, the same
// as the straight one. The bend at {200, 200} would show up as a third point if either routing
// took it in. Manual without bends falls back to the straight route.
TEST(RouteConnection, OnlyManualUsesBendPoints) {
  const Rect s = box(0, 0, 100, 50), t = box(300, 0, 400, 50);
  const std::vector<Point> bends{{200, 200}};
  expect_route(route_connection(Routing::Straight, bends, s, t), {{100, 25}, {300, 25}});
  expect_route(route_connection(Routing::Orthogonal, bends, s, t), {{100, 25}, {300, 25}});
  expect_route(route_connection(Routing::Manual, {}, s, t), {{100, 25}, {300, 25}});
}

// The end points aim at the nearest bend in the list, not at the other box. For the single bend
// {50, 300} the vector from the target's centre {450, 50} is {-400, 250}; it meets the left edge
// at a factor of 50 / 400, so y = 50 + 250 * 0.125 = 81.25.
TEST(RouteConnection, ManualPassesItsBendPointsInOrder) {
  const Rect s = box(0, 0, 100, 100), t = box(400, 0, 500, 100);
  expect_route(route_connection(Routing::Manual, std::vector<Point>{{50, 300}}, s, t),
               {{50, 100}, {50, 300}, {400, 81.25f}});
  expect_route(route_connection(Routing::Manual, std::vector<Point>{{250, -100}, {250, 300}}, s, t),
               {{100, 12.5f}, {250, -100}, {250, 300}, {410, 100}});
  // A bend point inside the source makes it the first point.
  expect_route(route_connection(Routing::Manual, std::vector<Point>{{80, 20}}, s, t),
               {{80, 20}, {80, 20}, {400, 50 - 30 * 50.0f / 370}});
}

// A view with elements placed by rectangle, and connections between them.
struct ViewFixture {
  Document doc = new_document();
  // Kept outside doc: connection_points takes the model and the view separately, so the view need
  // not belong to the document.
  Diagram view = new_diagram("v");

  // Nodes stand in view.nodes in the order of these calls, which tests rely on when they use
  // pop_back or nodes[1].
  Id node(ElementType kind, Rect r) {
    Id id = add_element(doc.model, kind, "e");
    view.nodes.push_back(Node{id, r});
    return id;
  }
  // Puts the relationship in the model and a connection for it in the view, since a route needs
  // both. The order of the calls decides which line is topmost and which one connections[3] is.
  Id link(RelationshipKind kind, const Id& from, const Id& to, Routing routing = Routing::Straight) {
    Relationship rel{new_id(), RelationshipType::of(kind), from, to};
    doc.model.relationships.push_back(rel);
    add_connection(view, rel.id, routing);
    return rel.id;
  }
  std::vector<Point> route(const Id& rel) {
    auto path = connection_points(doc.model, view, rel);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. A missing path then yields an empty list, which fails the length check in
    // expect_route instead of dereferencing an empty optional.
    EXPECT_TRUE(path.has_value());
    return path ? path->points : std::vector<Point>{};
  }
};

// Where a connection ends on a gateway or an event, it touches the diamond or the circle drawn in the node.
TEST(TouchBpmnOutlines, EndsOnTheDrawnOutline) {
  const Rect gateway{{100, 100}, {150, 150}};
  const Rect event{{300, 300}, {340, 340}};
  const Rect task{{100, 300}, {220, 370}};
  struct Case {
    BpmnKind kind;
    Rect shape;
    Routing routing;
  };
  for (const Case& c : {Case{BpmnKind::ExclusiveGateway, gateway, Routing::Orthogonal},
                        Case{BpmnKind::ParallelGateway, gateway, Routing::Straight},
                        Case{BpmnKind::EndEvent, event, Routing::Straight}}) {
    std::vector<Point> route = route_connection(c.routing, {}, c.shape, task);
    // Taken before the call below, which changes the route in place.
    const Point before = route.back();
    touch_bpmn_outlines(route, c.kind, c.shape, std::nullopt, task);
    const Point p = route.front(), m = c.shape.center();
    const float hw = c.shape.width() / 2, hh = c.shape.height() / 2;
    // Equals 1 on the drawn outline: distance from the centre over the radius for a circle, the
    // sum of the scaled x and y offsets for a diamond. The straight route leaves the gateway's
    // rectangle at about {129.17, 150}, where the sum is 4.17 / 25 + 25 / 25 = 1.17, so that end
    // has to be moved to pass.
    const float measure = c.kind == BpmnKind::EndEvent
                              ? std::hypot(p.x - m.x, p.y - m.y) / hw
                              : std::fabs(p.x - m.x) / hw + std::fabs(p.y - m.y) / hh;
    EXPECT_NEAR(measure, 1.0f, 1e-3f) << static_cast<int>(c.kind);
    EXPECT_EQ(route.back(), before);  // a task's outline is its rectangle
  }
  // A line that misses the diamond keeps its end on the rectangle.
  std::vector<Point> past{{125, 99}, {400, 99}};
  // The diamond's top corner is at {125, 100}, one unit below this horizontal line, so they have
  // no point in common.
  touch_bpmn_outlines(past, BpmnKind::InclusiveGateway, gateway, std::nullopt, task);
  EXPECT_EQ(past.front(), (Point{125, 99}));
}

TEST(ConnectionPoints, NoneWhenSomethingIsMissing) {
  ViewFixture f;
  Id a = f.node(ElementType::Process, box(0, 0, 100, 50));
  Id b = f.node(ElementType::Process, box(200, 0, 300, 50));
  Id r = f.link(RelationshipKind::Triggering, a, b);
  EXPECT_FALSE(connection_points(f.doc.model, f.view, new_id()));
  // Removes the node of b from the view; its element and the relationship stay in the model, so
  // the missing rectangle is what leaves the connection without a route.
  f.view.nodes.pop_back();
  EXPECT_FALSE(connection_points(f.doc.model, f.view, r));
  Diagram other = new_diagram("w");
  EXPECT_FALSE(connection_points(f.doc.model, other, r));
}

TEST(ConnectionPoints, CarriesTheKindAndFollowsTheRouting) {
  ViewFixture f;
  Id a = f.node(ElementType::Process, box(0, 0, 100, 50));
  Id b = f.node(ElementType::Process, box(300, 100, 400, 150));
  Id r = f.link(RelationshipKind::Triggering, a, b, Routing::Orthogonal);
  auto path = connection_points(f.doc.model, f.view, r);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->kind, RelationshipType::of(RelationshipKind::Triggering));
  // The horizontal gap of 200 and the vertical gap of 50 leave no overlap, so an orthogonal route
  // has four points; a straight one would have two.
  EXPECT_EQ(path->points.size(), 4u);
}

// In an organigram, Assignment and Composition ignore the routing given to link, while Serving
// keeps its straight line. A Composition bends 25 above the lower box when there is room (225 for
// a top at 250) and halfway when the gap is only 30 (65 between 50 and 80). The box beside starts
// above the bottom of the upper one, so its line runs from centre to centre.
TEST(ConnectionPoints, OrgChartLinksTakeTheirFixedRoute) {
  ViewFixture f;
  f.view.notation = Notation::Organigram;
  Id top = f.node(ElementType::BusinessActor, box(100, 0, 200, 50));
  Id function = f.node(ElementType::Role, box(0, 100, 80, 140));  // left of the department
  Id beside = f.node(ElementType::BusinessActor, box(300, 20, 400, 70));
  Id close = f.node(ElementType::BusinessActor, box(0, 80, 100, 130));
  Id far = f.node(ElementType::BusinessActor, box(200, 250, 300, 300));
  Id serving = f.link(RelationshipKind::Serving, top, beside);
  // Down from the middle of the bottom edge, then into the function's left edge.
  expect_route(f.route(f.link(RelationshipKind::Assignment, top, function, Routing::Manual)),
               {{150, 50}, {150, 120}, {0, 120}});
  expect_route(f.route(f.link(RelationshipKind::Composition, top, beside)), {{150, 25}, {350, 45}});
  expect_route(f.route(f.link(RelationshipKind::Composition, top, close)),
               {{150, 50}, {150, 65}, {50, 65}, {50, 80}});
  expect_route(f.route(f.link(RelationshipKind::Composition, top, far, Routing::Orthogonal)),
               {{150, 50}, {150, 225}, {250, 225}, {250, 250}});
  expect_route(f.route(serving), {{200, 30}, {300, 40}});

  // The same connection changes its route with the view's notation, without being linked again.
  f.view.notation = Notation::ArchiMate;
  // Index 3 is the fourth link made above, the Composition from top to close.
  const Id straight = f.view.connections[3].relationship;
  expect_route(f.route(straight), route_straight(box(100, 0, 200, 50), box(0, 80, 100, 130)));
}

// Both connections run along y = 50 from x = 100 to 300, so the later one wins. The distances are
// 3 at y = 53, exactly 6 at 56 and 5.9 at 55.9.
TEST(ConnectionAtPoint, FindsTheTopmostWithinTheTolerance) {
  ViewFixture f;
  Id a = f.node(ElementType::Process, box(0, 0, 100, 100));
  Id b = f.node(ElementType::Process, box(300, 0, 400, 100));
  Id lower = f.link(RelationshipKind::Triggering, a, b);
  Id upper = f.link(RelationshipKind::Flow, a, b);
  EXPECT_EQ(connection_at_point(f.doc.model, f.view, {200, 53}, 6), upper);
  // Exactly at the tolerance does not count.
  EXPECT_FALSE(connection_at_point(f.doc.model, f.view, {200, 56}, 6));
  EXPECT_EQ(connection_at_point(f.doc.model, f.view, {200, 55.9f}, 6), upper);
  // A relationship shown by nesting has no line.
  f.view.nodes[1].nesting = upper;
  EXPECT_EQ(connection_at_point(f.doc.model, f.view, {200, 53}, 6), lower);
  EXPECT_FALSE(connection_at_point(f.doc.model, f.view, {200, 80}, 6));
}

// Beyond a segment's end the distance is to the end point: {13, 14} is 3 and 4 away from {10, 10},
// so 5. A segment of zero length counts as a point. A route of a single point has no segment and
// gives infinity, which no tolerance can reach.
TEST(DistanceToRoute, MeasuresToTheNearestSegment) {
  const std::vector<Point> route{{0, 0}, {10, 0}, {10, 10}};
  EXPECT_FLOAT_EQ(distance_to_route({5, 3}, route), 3);
  EXPECT_FLOAT_EQ(distance_to_route({13, 14}, route), 5);
  EXPECT_FLOAT_EQ(distance_to_route({3, 4}, std::vector<Point>{{0, 0}, {0, 0}}), 5);
  EXPECT_TRUE(std::isinf(distance_to_route({0, 0}, std::vector<Point>{{0, 0}})));
}

}  // namespace
}  // namespace vel
