/*
 * Checks the outlines of DMN shapes, the nodes built from them with a name and a table glyph, and
 * the requirement lines. Each helper paints one thing into a new Recording, and the tests read its
 * shapes back by type and position. Expected values follow from box size, zoom and selection; a
 * relationship kind without a DMN line style must match the SVG of paint_connection exactly.
 */
#include "paint/dmn_shapes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "paint/connection_painter.hpp"
#include "paint/recording.hpp"

namespace vel {
namespace {

using testing::Recording;

const Stroke thin{1, rgb(30, 30, 30)};

Recording shape(DmnKind kind, Rect r, float zoom = 1) {
  Recording rec;
  paint_dmn_shape(rec.painter, kind, r, thin, zoom);
  return rec;
}

// The last colour differs from black, so NamePlacement can tell which names take it: the group's
// does, the decision's stays black.
Recording node(DmnKind kind, Rect r, bool selected, float zoom, bool has_table = false) {
  Recording rec;
  paint_dmn_node(rec.painter, kind, "Klantwaarde", r, selected, zoom, has_table, rgb(1, 2, 3));
  return rec;
}

TEST(DmnShape, InputDataIsAStadiumWithWholeRadius) {
  Recording a = shape(DmnKind::InputData, {{0, 0}, {120, 81}});
  // Half the height of 81 is 40.5, of which the radius keeps 40.
  EXPECT_EQ(a.all<RectShape>()[0]->radii, CornerRadii::same(40));
  EXPECT_EQ(a.all<RectShape>()[0]->placement, StrokePlacement::Inside);
  Recording b = shape(DmnKind::InputData, {{0, 0}, {600, 600}});
  // Half of 600 would be 300; the radius stops at 255.
  EXPECT_EQ(b.all<RectShape>()[0]->radii, CornerRadii::same(255));
}

TEST(DmnShape, DecisionServiceDivider) {
  struct Case {
    float height, zoom, divider;
  };
  // In a box 80 high the line lies at 36 with zoom 1 and moves down to 60 with zoom 2. In a box 20
  // high it stops at the lower edge.
  for (const Case& c : {Case{80, 1, 36}, Case{80, 2, 60}, Case{20, 1, 20}}) {
    Recording rec = shape(DmnKind::DecisionService, {{0, 0}, {100, c.height}}, c.zoom);
    auto line = rec.all<LineSegmentShape>();
    ASSERT_EQ(line.size(), 1u);
    EXPECT_FLOAT_EQ(line[0]->points[0].y, c.divider);
  }
  EXPECT_EQ(shape(DmnKind::DecisionService, {{0, 0}, {100, 80}}, 2).all<RectShape>()[0]->radii.top_left, 28);
}

TEST(DmnShape, KnowledgeModelCutsCorners) {
  Recording narrow = shape(DmnKind::KnowledgeModel, {{0, 0}, {40, 200}});
  // The cut is 8 in a box 40 wide but 20 in the one 240 wide below, where growing with the width
  // would give 48.
  EXPECT_POINT_NEAR(narrow.all<PathShape>()[0]->points[0], (Point{8, 0}));
  Recording low = shape(DmnKind::KnowledgeModel, {{0, 0}, {240, 80}});
  EXPECT_POINT_NEAR(low.all<PathShape>()[0]->points[0], (Point{20, 0}));
  EXPECT_TRUE(low.all<PathShape>()[0]->closed);
}

TEST(DmnShape, KnowledgeSourceHasAWavyLowerEdge) {
  Recording rec = shape(DmnKind::KnowledgeSource, {{0, 0}, {120, 80}});
  // The outline is the last path, painted over the fill. Its address tells it apart in the loop
  // below, since all() gives the same pointers for the same recording.
  const PathShape* outline = rec.all<PathShape>().back();
  EXPECT_FALSE(outline->closed);
  ASSERT_EQ(outline->points.size(), 28u);
  // The path is left open and comes round by repeating its first point.
  EXPECT_EQ(outline->points.front(), outline->points.back());
  // Drops the first two points and the repeated last one. That leaves 25 points from right to left
  // along the lower edge, with index 12 in the middle.
  std::vector<Point> wave(outline->points.begin() + 2, outline->points.end() - 1);
  float lowest = 0, highest = 1000;
  for (Point p : wave) {
    lowest = std::max(lowest, p.y);
    highest = std::min(highest, p.y);
  }
  // The wave swings 6.4 to either side of 73.6, so its lowest point just reaches the lower edge of
  // the box at 80.
  EXPECT_NEAR(highest, 67.2f, 1e-4);
  EXPECT_NEAR(lowest, 80, 1e-4);
  EXPECT_POINT_NEAR(wave.front(), (Point{120, 73.6f}));
  EXPECT_POINT_NEAR(wave[12], (Point{60, 73.6f}));
  EXPECT_POINT_NEAR(wave.back(), (Point{0, 73.6f}));
  // The fill comes in convex pieces without outline.
  for (const auto* p : rec.all<PathShape>()) {
    if (p != outline) {
      EXPECT_FALSE(p->stroke.visible());
    }
  }
}

TEST(DmnNode, StrokeBySelectionAndZoom) {
  // At zoom 3 an unselected stroke is 2.4 wide, as checked below; selection gives 2.5 and blue
  // instead.
  EXPECT_EQ(node(DmnKind::Decision, {{0, 0}, {100, 60}}, true, 3).all<RectShape>()[0]->stroke,
            (Stroke{2.5f, rgb(0x30, 0x80, 0xFF)}));
  // 1.2 times the zoom, with the zoom held between 0.5 and 2: 0.3 gives 0.6 and 3 gives 2.4.
  EXPECT_FLOAT_EQ(node(DmnKind::Decision, {{0, 0}, {100, 60}}, false, 0.3f).all<RectShape>()[0]->stroke.width,
                  0.6f);
  EXPECT_FLOAT_EQ(node(DmnKind::Decision, {{0, 0}, {100, 60}}, false, 3).all<RectShape>()[0]->stroke.width,
                  2.4f);
}

TEST(DmnNode, TableGlyphIsSmallAndCornered) {
  Recording tall = node(DmnKind::Decision, {{0, 0}, {200, 100}}, false, 1, true);
  auto rects = tall.all<RectShape>();
  // The body comes first, then the glyph.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1]->rect.min, (Point{5, 5}));
  EXPECT_FLOAT_EQ(rects[1]->rect.width(), 14);
  EXPECT_FLOAT_EQ(rects[1]->rect.height(), 11.2f);
  Recording low = node(DmnKind::Decision, {{0, 0}, {200, 30}}, false, 1, true);
  // Three tenths of the height of 30. The box of 100 would get 30 that way, but its glyph stays at
  // 14.
  EXPECT_FLOAT_EQ(low.all<RectShape>()[1]->rect.width(), 9);
  EXPECT_EQ(node(DmnKind::Decision, {{0, 0}, {200, 100}}, false, 1, false).all<RectShape>().size(), 1u);
}

TEST(DmnNode, NamePlacement) {
  const Rect r{{0, 0}, {160, 80}};
  Recording decision = node(DmnKind::Decision, r, false, 1);
  Recording source = node(DmnKind::KnowledgeSource, r, false, 1);
  auto a = decision.all<TextShape>(), b = source.all<TextShape>();
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  // y grows downwards, so the name of the source stands 4.8 higher, further from its wavy edge.
  EXPECT_NEAR(a[0]->position.y - b[0]->position.y, 4.8f, 1e-4);
  // position is the left edge of the text, so adding half its width gives the middle of the 160.
  EXPECT_NEAR(a[0]->position.x + a[0]->text.size.x / 2, 80, 1e-4);
  EXPECT_FLOAT_EQ(a[0]->text.sections[0].font_size, 12.5f);
  EXPECT_EQ(a[0]->text.sections[0].colour, black);

  Recording group = node(DmnKind::Group, r, false, 2);
  auto label = group.all<TextShape>();
  ASSERT_EQ(label.size(), 1u);
  // A group has its name near the upper left corner instead of in the middle.
  EXPECT_EQ(label[0]->position, (Point{16, 12}));
  EXPECT_EQ(label[0]->text.sections[0].colour, rgb(1, 2, 3));
  // An annotation paints no name, although one is handed over.
  EXPECT_TRUE(node(DmnKind::Annotation, r, false, 1).all<TextShape>().empty());
}

Recording requirement(RelationshipType kind) {
  Recording rec;
  paint_dmn_connection(rec.painter, kind, std::vector<Point>{{0, 0}, {100, 0}}, false, 1, black, white);
  return rec;
}

TEST(DmnConnection, RequirementStyles) {
  Recording info = requirement(RelationshipType::access_of(AccessKind::Read));
  auto paths = info.all<PathShape>();
  ASSERT_EQ(paths.size(), 2u);
  // The triangle has its tip at the start of the line; its base lies 10 along and reaches 4 to the
  // side.
  EXPECT_POINT_NEAR(paths[1]->points[0], (Point{0, 0}));
  EXPECT_POINT_NEAR(paths[1]->points[1], (Point{10, 4}));  // filled triangle at the start

  Recording authority = requirement(RelationshipType::of(RelationshipKind::Influence));
  // The dot is at the other end, its centre 3.5 short of 100.
  EXPECT_POINT_NEAR(authority.all<CircleShape>()[0]->centre, (Point{96.5f, 0}));

  // An association is dotted and has no head, directed or not.
  Recording assoc = requirement(RelationshipType::association(true));
  // The dots together are one top-level shape, so a count of one leaves no room for a head.
  ASSERT_EQ(assoc.painter.shapes().size(), 1u);
  EXPECT_EQ(assoc.all<LineSegmentShape>().size(), 20u);

  Recording other = requirement(RelationshipType::of(RelationshipKind::Composition));
  Recording theirs;
  paint_connection(theirs.painter, RelationshipType::of(RelationshipKind::Composition),
                   std::vector<Point>{{0, 0}, {100, 0}}, false, 1, black, white);
  EXPECT_EQ(other.svg(), theirs.svg());
}

}  // namespace
}  // namespace vel
