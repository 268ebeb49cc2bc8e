/*
 * Checks how paint_connection turns a relationship type and a row of points into a line with
 * markers, and how paint_org_connection leaves the markers off hierarchy links. Shapes are read
 * back from a Recording. The line is painted before its markers, so with a solid line path 0 is
 * the line and path 1 a closed marker. A dashed or dotted line is one top-level shape that holds
 * its dashes: all() looks inside it, painter.shapes() does not.
 */
#include "paint/connection_painter.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "paint/recording.hpp"

namespace vel {
namespace {

using testing::Recording;

// Ink and paper differ from each other and from black and white, so a marker filled with the wrong
// one shows.
const Colour ink = rgb(10, 20, 30);
const Colour paper = rgb(250, 250, 250);
// Lies along x and is 100 long, so x reads as the distance from the source and 100 less x as the
// distance from the target.
const std::vector<Point> across{{0, 0}, {100, 0}};

Recording line(RelationshipType kind, const std::vector<Point>& points, float zoom = 1,
               bool emphasised = false) {
  Recording rec;
  paint_connection(rec.painter, kind, points, emphasised, zoom, ink, paper);
  return rec;
}

TEST(PaintConnection, ShortTwoPointLinesAreNotDrawn) {
  // Below the minimum length nothing is painted, markers included. The rule covers lines of two
  // points; the three coincident points below are still drawn.
  EXPECT_TRUE(line(RelationshipType::of(RelationshipKind::Composition), {{0, 0}, {0.5f, 0}})
                  .painter.shapes()
                  .empty());
  // Three points at one place: line and markers along (1, 0).
  Recording rec = line(RelationshipType::of(RelationshipKind::Composition), {{5, 5}, {5, 5}, {5, 5}});
  auto paths = rec.all<PathShape>();
  ASSERT_EQ(paths.size(), 2u);
  // The diamond is 15 long, so its far corner is at 5 + 15.
  EXPECT_POINT_NEAR(paths[1]->points[2], (Point{20, 5}));
}

TEST(PaintConnection, MarkerSizeFollowsTheBoundedZoom) {
  // Ten times the zoom, with the zoom held between 0.5 and 2: 0.2 gives 5 and 4 gives 20.
  EXPECT_FLOAT_EQ(marker_size(0.2f), 5);
  EXPECT_FLOAT_EQ(marker_size(1), 10);
  EXPECT_FLOAT_EQ(marker_size(4), 20);
  Recording rec = line(RelationshipType::of(RelationshipKind::Triggering), across, 4);
  auto head = rec.all<PathShape>()[1];
  // The head starts 20 back from the target at 100 and reaches 0.4 of that, 8, to the side.
  EXPECT_POINT_NEAR(head->points[1], (Point{80, -8}));
}

TEST(PaintConnection, LineStylesAndWidths) {
  Recording solid = line(RelationshipType::of(RelationshipKind::Serving), across, 1, true);
  // A solid line is a path and not a segment, so the two segments counted below can only be the
  // strokes of the head.
  ASSERT_TRUE(std::holds_alternative<PathShape>(solid.painter.shapes()[0].kind));
  EXPECT_FLOAT_EQ(solid.all<PathShape>()[0]->stroke.width, 2.5f);
  EXPECT_FALSE(solid.all<PathShape>()[0]->closed);
  // The emphasised line keeps its markers' size.
  auto head = solid.all<LineSegmentShape>();
  ASSERT_EQ(head.size(), 2u);
  EXPECT_POINT_NEAR(head[0]->points[1], (Point{90, -4.5f}));

  Recording dashed = line(RelationshipType::of(RelationshipKind::Realization), across);
  auto dashes = dashed.all<LineSegmentShape>();
  // A dash starts every 10, so a line of 100 holds ten.
  ASSERT_EQ(dashes.size(), 10u);
  EXPECT_POINT_NEAR(dashes[1]->points[0], (Point{10, 0}));
  EXPECT_FLOAT_EQ(dashes[0]->stroke.width, 1.3f);

  Recording dotted = line(RelationshipType::access_of(AccessKind::Access), across);
  EXPECT_EQ(dotted.painter.shapes().size(), 1u);  // no marker
  // Dots start every 5. all() finds them inside the one shape counted above.
  EXPECT_EQ(dotted.all<LineSegmentShape>().size(), 20u);
}

TEST(PaintConnection, MarkersByKind) {
  struct Case {
    RelationshipType kind;
    std::size_t closed_markers;
    std::size_t circles;
    std::size_t strokes;  // open heads, two strokes each
  };
  const Case cases[] = {
      {RelationshipType::of(RelationshipKind::Composition), 1, 0, 0},
      {RelationshipType::of(RelationshipKind::Aggregation), 1, 0, 0},
      {RelationshipType::of(RelationshipKind::Assignment), 1, 1, 0},
      {RelationshipType::of(RelationshipKind::Realization), 1, 0, 0},
      {RelationshipType::of(RelationshipKind::Serving), 0, 0, 2},
      {RelationshipType::access_of(AccessKind::Read), 0, 0, 2},
      {RelationshipType::access_of(AccessKind::ReadWrite), 0, 0, 4},
      {RelationshipType::of(RelationshipKind::Influence), 0, 0, 2},
      {RelationshipType::of(RelationshipKind::Triggering), 1, 0, 0},
      {RelationshipType::of(RelationshipKind::Flow), 1, 0, 0},
      {RelationshipType::of(RelationshipKind::Specialization), 1, 0, 0},
      {RelationshipType::association(false), 0, 0, 0},
      {RelationshipType::association(true), 0, 0, 2},
  };
  for (const Case& c : cases) {
    Recording rec = line(c.kind, across);
    std::size_t closed = 0;
    // The path of a solid line is open, so only markers are counted.
    for (const auto* p : rec.all<PathShape>()) closed += p->closed ? 1 : 0;
    std::size_t strokes = 0;
    // Walks the top-level shapes because all() would count dashes as head strokes: Realization
    // would give its ten dashes where none are expected.
    for (const Shape& s : rec.painter.shapes())
      strokes += std::holds_alternative<LineSegmentShape>(s.kind) ? 1 : 0;
    EXPECT_EQ(closed, c.closed_markers) << relationship_type_display_name(c.kind);
    EXPECT_EQ(rec.all<CircleShape>().size(), c.circles) << relationship_type_display_name(c.kind);
    EXPECT_EQ(strokes, c.strokes) << relationship_type_display_name(c.kind);
  }
}

TEST(PaintConnection, MarkerGeometry) {
  // Composition: a diamond at the source filled with the line colour.
  Recording comp = line(RelationshipType::of(RelationshipKind::Composition), across);
  const PathShape* diamond = comp.all<PathShape>()[1];
  EXPECT_EQ(diamond->fill, ink);
  // The side corner is halfway along the diamond, 15 / 2, and 4.5 out from the line.
  EXPECT_POINT_NEAR(diamond->points[1], (Point{7.5f, -4.5f}));
  EXPECT_POINT_NEAR(diamond->points[2], (Point{15, 0}));
  // Aggregation has its marker at the same place in the paint order, but filled with the
  // background colour, so it looks hollow.
  EXPECT_EQ(line(RelationshipType::of(RelationshipKind::Aggregation), across).all<PathShape>()[1]->fill,
            paper);
  // Specialization: a hollow triangle 12 long at the target.
  Recording specialization = line(RelationshipType::of(RelationshipKind::Specialization), across);
  const PathShape* triangle = specialization.all<PathShape>()[1];
  EXPECT_EQ(triangle->fill, paper);
  EXPECT_EQ(triangle->stroke.colour, ink);
  // 100 less 12, and 5.5 to the side, which makes the base 11 wide.
  EXPECT_POINT_NEAR(triangle->points[1], (Point{88, -5.5f}));
  // Access ReadWrite: heads 7 long at both ends, the source's pointing out of the line.
  Recording rw = line(RelationshipType::access_of(AccessKind::ReadWrite), across);
  std::vector<const LineSegmentShape*> heads;
  for (const Shape& s : rw.painter.shapes()) {
    if (auto* l = std::get_if<LineSegmentShape>(&s.kind)) heads.push_back(l);
  }
  ASSERT_EQ(heads.size(), 4u);
  // Open heads spread 0.45 of their length to each side: 7 gives 3.15, and the 6 further down
  // gives 2.7. Strokes 0 and 1 belong to the source, 2 and 3 to the target.
  EXPECT_POINT_NEAR(heads[0]->points[1], (Point{7, -3.15f}));
  EXPECT_POINT_NEAR(heads[2]->points[1], (Point{93, -3.15f}));
  // Directed Association: an open head 6 long.
  Recording directed = line(RelationshipType::association(true), across);
  EXPECT_POINT_NEAR(directed.all<LineSegmentShape>()[0]->points[1], (Point{94, -2.7f}));
  // Assignment: a dot of radius 3.5 on the first point.
  Recording assign = line(RelationshipType::of(RelationshipKind::Assignment), across);
  EXPECT_FLOAT_EQ(assign.all<CircleShape>()[0]->radius, 3.5f);
  EXPECT_EQ(assign.all<CircleShape>()[0]->centre, (Point{0, 0}));
}

TEST(PaintOrgConnection, HierarchyLinksArePlainLines) {
  for (auto kind : {RelationshipKind::Composition, RelationshipKind::Assignment}) {
    Recording rec;
    paint_org_connection(rec.painter, RelationshipType::of(kind), across, false, 1, ink, paper);
    // One shape means the line alone: the diamond and the dot that paint_connection adds for these
    // kinds are left off.
    ASSERT_EQ(rec.painter.shapes().size(), 1u);
    EXPECT_FLOAT_EQ(rec.all<PathShape>()[0]->stroke.width, 1.4f);
  }
  Recording tiny;
  paint_org_connection(tiny.painter, RelationshipType::of(RelationshipKind::Composition),
                       std::vector<Point>{{0, 0}, {0.2f, 0}}, true, 1, ink, paper);
  EXPECT_EQ(tiny.painter.shapes().size(), 1u);  // no minimum length
  Recording serving;
  paint_org_connection(serving.painter, RelationshipType::of(RelationshipKind::Serving), across, false, 1,
                       ink, paper);
  // Another kind comes out just as paint_connection paints it, so the arguments here must match
  // those in line.
  EXPECT_EQ(serving.svg(), line(RelationshipType::of(RelationshipKind::Serving), across).svg());
}

}  // namespace
}  // namespace vel
