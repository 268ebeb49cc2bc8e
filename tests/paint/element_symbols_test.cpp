/*
 * Draws element icons into a recorder and compares the recorded shapes with lengths, positions and
 * point counts worked out by hand. icon() paints one kind in black into a fresh Recording; the
 * tests then pick shapes out of it by type with all(), or compare two whole drawings as SVG text.
 * The last test calls the point generators directly, without a painter.
 */
#include "paint/element_symbols.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "paint/recording.hpp"

namespace vel {
namespace {

using testing::Recording;

Recording icon(ElementType kind, Rect r) {
  Recording rec;
  paint_element_icon(rec.painter, kind, r, black);
  return rec;
}

Rect square(float side) {
  return {{0, 0}, {side, side}};
}

TEST(ElementIcon, EveryKindDrawsWithTheCommonStroke) {
  for (ElementType kind : all_element_types()) {
    Recording rec = icon(kind, square(14));
    EXPECT_FALSE(rec.painter.shapes().empty()) << element_type_display_name(kind);
    for (const auto* p : rec.all<PathShape>()) {
      EXPECT_NEAR(p->stroke.width, 14.0f / 12, 1e-6) << element_type_display_name(kind);
      EXPECT_EQ(p->fill, transparent);
    }
  }
  // The smaller side sets the stroke: 9.5 / 12 is about 0.79 and is raised to the minimum of 0.8,
  // while the width of 40 plays no part.
  Recording thin = icon(ElementType::Process, {{0, 0}, {40, 9.5f}});
  for (const auto* p : thin.all<PathShape>()) {
    EXPECT_FLOAT_EQ(p->stroke.width, 0.8f);
  }
}

TEST(ElementIcon, LengthsFollowTheSmallerSideAndPositionsTheRectangle) {
  Recording rec = icon(ElementType::Capability, {{0, 0}, {240, 120}});
  auto squares = rec.all<RectShape>();
  ASSERT_EQ(squares.size(), 6u);
  for (const auto* s : squares) {
    // 36 is 0.3 of the smaller side, 120. The left edges below are 0.65, 0.35 and 0.05 of the
    // width, 240, so a wider rectangle spreads the squares without enlarging them.
    EXPECT_FLOAT_EQ(s->rect.width(), 36);
    EXPECT_FLOAT_EQ(s->rect.height(), 36);
    EXPECT_EQ(s->placement, StrokePlacement::Middle);
  }
  EXPECT_FLOAT_EQ(squares[0]->rect.min.x, 156);
  EXPECT_FLOAT_EQ(squares[1]->rect.min.x, 84);
  EXPECT_FLOAT_EQ(squares[3]->rect.min.x, 12);
  Recording goal = icon(ElementType::Goal, {{0, 0}, {240, 120}});
  auto circles = goal.all<CircleShape>();
  ASSERT_EQ(circles.size(), 3u);
  EXPECT_FLOAT_EQ(circles[0]->radius, 48);
  EXPECT_EQ(circles[2]->fill, black);  // the filled dot
  EXPECT_FALSE(circles[2]->stroke.visible());
}

TEST(ElementIcon, CornerRadiiAreWholeNumbers) {
  struct Case {
    ElementType kind;
    float side;
    std::uint8_t radius;
  };
  // The Service radii agree with a quarter of the side, rounded: 12.5 gives 13 and 7.75 gives 8. A
  // Resource as small as 5 gets square corners.
  for (const Case& c : {Case{ElementType::Service, 50, 13}, Case{ElementType::Service, 31, 8},
                        Case{ElementType::Resource, 5, 0}, Case{ElementType::Resource, 100, 8}}) {
    Recording rec = icon(c.kind, square(c.side));
    auto rects = rec.all<RectShape>();
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0]->radii, CornerRadii::same(c.radius)) << c.side;
  }
}

TEST(ElementIcon, SharedSymbolsDrawAlike) {
  // Off the origin and not square, 37 by 26, so that a difference in offset or in the side used
  // shows in the SVG text.
  const Rect r{{3, 4}, {40, 30}};
  EXPECT_EQ(icon(ElementType::BusinessInterface, r).svg(), icon(ElementType::ApplicationInterface, r).svg());
  EXPECT_EQ(icon(ElementType::BusinessInterface, r).svg(), icon(ElementType::TechnologyInterface, r).svg());
  EXPECT_EQ(icon(ElementType::BusinessObject, r).svg(), icon(ElementType::DataObject, r).svg());
  EXPECT_EQ(icon(ElementType::Role, r).svg(), icon(ElementType::Stakeholder, r).svg());
  EXPECT_NE(icon(ElementType::BusinessObject, r).svg(), icon(ElementType::Product, r).svg());
}

TEST(ElementIcon, PolygonsWithArcsKeepEveryPoint) {
  Recording d = icon(ElementType::Deliverable, square(20));
  auto deliverable = d.all<PathShape>();
  ASSERT_EQ(deliverable.size(), 1u);
  EXPECT_TRUE(deliverable[0]->closed);
  EXPECT_EQ(deliverable[0]->points.size(), 15u);
  EXPECT_EQ(deliverable[0]->points[3], deliverable[0]->points[4]);  // the wave starts on the right edge
  Recording e = icon(ElementType::Event, square(20));
  auto event = e.all<PathShape>();
  ASSERT_EQ(event.size(), 1u);
  EXPECT_EQ(event[0]->points.size(), 22u);
}

TEST(ElementIcon, DashedLinesAreCutIntoSegments) {
  Recording rec = icon(ElementType::Path, square(100));
  ASSERT_TRUE(std::holds_alternative<GroupShape>(rec.painter.shapes()[0].kind));
  auto dashes = rec.all<LineSegmentShape>();
  // 70 long in dashes of 12 and gaps of 8: 4 whole dashes, the last cut at the end point.
  ASSERT_EQ(dashes.size(), 4u);
  // Dashes start every 20, at 15, 35, 55 and 75; the last would end at 87 and stops at 85.
  EXPECT_POINT_NEAR(dashes[0]->points[0], (Point{15, 50}));
  EXPECT_POINT_NEAR(dashes[0]->points[1], (Point{27, 50}));
  EXPECT_POINT_NEAR(dashes[3]->points[0], (Point{75, 50}));
  EXPECT_POINT_NEAR(dashes[3]->points[1], (Point{85, 50}));
}

TEST(PointGenerators, EllipseAndWave) {
  // Half a turn in 16 steps gives 17 points, both ends included: x runs from 10 + 4 to 10 - 4, and
  // point 8, a quarter turn on, has y 10 + 2.
  auto arc = ellipse_points({10, 10}, 4, 2, 0, 180, 16, 0, 16);
  ASSERT_EQ(arc.size(), 17u);
  EXPECT_FLOAT_EQ(arc[0].x, 14);
  EXPECT_NEAR(arc[8].y, 12, 1e-5);
  EXPECT_NEAR(arc[16].x, 6, 1e-5);
  auto wave = wave_edge_points({{0, 0}, {100, 100}}, 0, 10);
  ASSERT_EQ(wave.size(), 11u);
  EXPECT_POINT_NEAR(wave[0], (Point{95, 75}));
  EXPECT_NEAR(wave[10].x, 5, 1e-4);
  EXPECT_NEAR(wave[10].y, 75, 1e-4);
  EXPECT_NEAR(wave[5].y, 75, 1e-4);
  // The wave is one full sine in 10 steps from right to left, so point 2 lies at 0.4 pi and point
  // 5 is back on the middle line.
  EXPECT_NEAR(wave[2].y, 75 + 10 * std::sin(0.4 * 3.14159265), 1e-3);
}

}  // namespace
}  // namespace vel
