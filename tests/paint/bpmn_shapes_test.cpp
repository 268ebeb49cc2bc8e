/*
 * Paints BPMN shapes and flows into a Recording and checks the geometry, colours and strokes that
 * come out. The helpers shape and flow each give a fresh recording, from which all() picks the
 * shapes of one type. Expected numbers follow from a shape's natural size or from a zoom held
 * within bounds; flow kinds without a BPMN look of their own are compared with paint_connection.
 */
#include "paint/bpmn_shapes.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "paint/connection_painter.hpp"
#include "paint/recording.hpp"

namespace vel {
namespace {

using testing::Recording;

// Two to one: too wide for a task or an event and too high for a pool, so each of these frames has
// to shrink within it.
const Rect wide{{0, 0}, {240, 120}};
const Colour grey = rgb(30, 30, 30);

Recording shape(BpmnKind kind, Rect r, Colour colour = black) {
  Recording rec;
  paint_bpmn_shape(rec.painter, kind, r, colour);
  return rec;
}

TEST(BpmnShape, FramesKeepTheNaturalProportions) {
  Recording task = shape(BpmnKind::Task, wide);
  auto body = task.all<RectShape>();
  ASSERT_EQ(body.size(), 1u);
  // A task is 120 by 70 by nature. The height is the limit here: 120 / 70 times 120 gives 205.714,
  // centred in the 240.
  EXPECT_NEAR(body[0]->rect.width(), 205.714f, 1e-3);
  EXPECT_FLOAT_EQ(body[0]->rect.height(), 120);
  EXPECT_POINT_NEAR(body[0]->rect.center(), (Point{120, 60}));
  EXPECT_EQ(body[0]->radii, CornerRadii::same(4));
  EXPECT_EQ(body[0]->placement, StrokePlacement::Inside);
  EXPECT_EQ(body[0]->fill, white);
  // The frame keeps its own grey although shape hands over black.
  EXPECT_EQ(body[0]->stroke, (Stroke{1, grey}));

  Recording start = shape(BpmnKind::StartEvent, wide);
  auto circle = start.all<CircleShape>();
  ASSERT_EQ(circle.size(), 1u);
  // The outer edge of the stroke reaches the frame: 60 less half of 0.78 is 59.61.
  EXPECT_NEAR(circle[0]->radius, 59.61f, 1e-4);
  EXPECT_FLOAT_EQ(circle[0]->stroke.width, 0.78f);
  EXPECT_POINT_NEAR(circle[0]->centre, (Point{120, 60}));

  Recording pool = shape(BpmnKind::Pool, wide);
  EXPECT_FLOAT_EQ(pool.all<RectShape>()[0]->rect.width(), 240);
  // For a pool the width is the limit, and 240 gives a height of 74.4.
  EXPECT_NEAR(pool.all<RectShape>()[0]->rect.height(), 74.4f, 1e-4);
  EXPECT_NEAR(pool.all<LineSegmentShape>()[0]->points[0].x, 12, 1e-4);
}

TEST(BpmnShape, TaskMarkerBoxesAreUnitsNotFractions) {
  // At the natural size the box is 5.6 wide at (2, 2); the user marker's head sits in it.
  Recording user = shape(BpmnKind::UserTask, {{0, 0}, {120, 70}});
  auto head = user.all<CircleShape>();
  ASSERT_EQ(head.size(), 1u);
  EXPECT_NEAR(head[0]->radius, 0.2f * 5.6f, 1e-5);
  // Across, the head is in the middle of the box, 2 plus half of 5.6; down, it is at 0.28 of the
  // box.
  EXPECT_POINT_NEAR(head[0]->centre, (Point{2 + 2.8f, 2 + 0.28f * 5.6f}));
  EXPECT_EQ(user.all<PathShape>()[0]->points.size(), 13u);
  // A 12-wide task frame gets a box of 4.2.
  Recording small = shape(BpmnKind::UserTask, {{0, 0}, {12, 7}});
  EXPECT_NEAR(small.all<CircleShape>()[0]->radius, 0.2f * 4.2f, 1e-5);
  // Half the natural size keeps the unit offsets.
  Recording lane = shape(BpmnKind::Lane, {{0, 0}, {60, 35}});
  EXPECT_NEAR(lane.all<LineSegmentShape>()[0]->points[0].x, 9.6f, 1e-5);
}

TEST(BpmnShape, EveryKindDraws) {
  // Relies on Annotation being the last kind: one placed after it would not be drawn here.
  for (int k = 0; k <= static_cast<int>(BpmnKind::Annotation); ++k) {
    EXPECT_FALSE(shape(static_cast<BpmnKind>(k), wide).painter.shapes().empty()) << k;
  }
  Recording store = shape(BpmnKind::DataStore, {{0, 0}, {54, 50}});
  auto paths = store.all<PathShape>();
  ASSERT_EQ(paths.size(), 4u);
  EXPECT_EQ(paths[0]->points.size(), 50u);
  EXPECT_TRUE(paths[0]->closed);
  // The fill comes first, as a closed path without a stroke.
  EXPECT_FALSE(paths[0]->stroke.visible());
  EXPECT_EQ(paths[1]->points.size(), 51u);
}

TEST(BpmnShape, GroupAndAnnotationTakeTheCallersColour) {
  const Colour c = rgb(200, 100, 50);
  Recording group = shape(BpmnKind::Group, wide, c);
  for (const auto* d : group.all<LineSegmentShape>()) EXPECT_EQ(d->stroke, (Stroke{1, c}));
  Recording note = shape(BpmnKind::Annotation, {{0, 0}, {140, 50}}, c);
  EXPECT_EQ(note.all<PathShape>()[0]->stroke.colour, c);
  auto lines = note.all<LineSegmentShape>();
  ASSERT_EQ(lines.size(), 3u);
  // The caller's colour at 0.6 opacity with the alpha multiplied in: 200, 100 and 50 become 120,
  // 60 and 30, and 255 becomes 153.
  EXPECT_EQ(lines[0]->stroke.colour, (Colour{120, 60, 30, 153}));
  EXPECT_POINT_NEAR(lines[0]->points[0], (Point{4, 15}));
  EXPECT_POINT_NEAR(lines[0]->points[1], (Point{138, 15}));
}

// The colours must stay those given to paint_connection in OtherKindsLookLikeTheConnectionPainter,
// which compares the SVG text of both.
Recording flow(RelationshipType kind, const std::vector<Point>& points, float zoom = 1) {
  Recording rec;
  paint_bpmn_flow(rec.painter, kind, points, false, zoom, black, white);
  return rec;
}

TEST(BpmnFlow, MarkersFollowTheBoundedZoom) {
  const std::vector<Point> across{{0, 0}, {100, 0}};
  Recording low = flow(RelationshipType::of(RelationshipKind::Triggering), across, 0.3f);
  // Path 0 is the line, path 1 the head. Zoom 0.3 counts as 0.5, so a head of 10 becomes 5 long;
  // zoom 3 counts as 2 and gives 20. The half width is 0.4 of the length.
  EXPECT_POINT_NEAR(low.all<PathShape>()[1]->points[1], (Point{95, 2}));
  Recording high = flow(RelationshipType::of(RelationshipKind::Triggering), across, 3);
  EXPECT_POINT_NEAR(high.all<PathShape>()[1]->points[1], (Point{80, 8}));
}

TEST(BpmnFlow, MessageFlowKeepsItsDashRhythmThroughCorners) {
  Recording rec = flow(RelationshipType::of(RelationshipKind::Flow), {{0, 0}, {8, 0}, {8, 20}});
  auto pieces = rec.all<LineSegmentShape>();
  // The dash 0..6, the gap 6..10 turning the corner, then a dash of 6 on the second side.
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_POINT_NEAR(pieces[1]->points[0], (Point{8, 2}));
  EXPECT_POINT_NEAR(pieces[1]->points[1], (Point{8, 8}));
  auto circle = rec.all<CircleShape>();
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_POINT_NEAR(circle[0]->centre, (Point{3.5f, 0}));
  EXPECT_EQ(circle[0]->fill, white);
  auto head = rec.all<PathShape>();
  ASSERT_EQ(head.size(), 1u);
  EXPECT_POINT_NEAR(head[0]->points[0], (Point{8, 20}));
  EXPECT_NEAR(head[0]->points[1].y, 8, 1e-4);  // along the last segment
}

TEST(BpmnFlow, WriteHeadOnACoincidentEndPointsAlongX) {
  Recording rec = flow(RelationshipType::access_of(AccessKind::Write), {{0, 0}, {50, 50}, {50, 50}});
  std::vector<const LineSegmentShape*> heads;
  // Reads only the top-level shapes: a dashed line is one shape there, while all() would also
  // return its dashes.
  for (const Shape& s : rec.painter.shapes()) {
    if (auto* l = std::get_if<LineSegmentShape>(&s.kind)) heads.push_back(l);
  }
  ASSERT_EQ(heads.size(), 2u);
  // The last segment has no length, so the direction falls back to (1, 0): the strokes end 8 back
  // from (50, 50) and 3.6 to either side.
  EXPECT_POINT_NEAR(heads[0]->points[1], (Point{42, 53.6f}));
  EXPECT_POINT_NEAR(heads[1]->points[1], (Point{42, 46.4f}));
}

TEST(BpmnFlow, OtherKindsLookLikeTheConnectionPainter) {
  const std::vector<Point> across{{0, 0}, {100, 0}, {100, 40}};
  for (auto kind :
       {RelationshipKind::Serving, RelationshipKind::Composition, RelationshipKind::Realization}) {
    Recording theirs;
    paint_connection(theirs.painter, RelationshipType::of(kind), across, false, 1, black, white);
    // Comparing the SVG text covers line, markers and paint order at once.
    EXPECT_EQ(flow(RelationshipType::of(kind), across).svg(), theirs.svg());
  }
  // A two-point flow of length 0.9 is too short to draw, markers included.
  EXPECT_TRUE(
      flow(RelationshipType::of(RelationshipKind::Flow), {{0, 0}, {0, 0.9f}}).painter.shapes().empty());
}

}  // namespace
}  // namespace vel
