/*
 * Paints the view reference and folder icons into a recording painter and checks the shapes that
 * come out, so nothing is rendered. Shapes are picked by type and then by index, which makes the
 * order of painting within one type part of what is held fixed. Rectangles are given as two
 * corners, minimum and maximum.
 */
#include "paint/view_symbols.hpp"

#include <gtest/gtest.h>

#include "paint/recording.hpp"

namespace vel {
namespace {

using testing::Recording;

TEST(ViewReferenceIcon, StrokeAndRadiiFromTheSmallerSide) {
  Recording small;
  paint_view_reference_icon(small.painter, {{0, 0}, {5, 5}}, black);
  auto rects = small.all<RectShape>();
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_FLOAT_EQ(rects[0]->stroke.width, 0.8f);
  EXPECT_EQ(rects[0]->radii.top_left, 0);
  EXPECT_EQ(rects[1]->radii.top_left, 1);

  Recording list_row;
  // The sides are 14 here, and 14 / 12 = 1.1667. For the side of 5 above, 5 / 12 would give only
  // 0.42, so the 0.8 expected there is a lower bound.
  paint_view_reference_icon(list_row.painter, {{1, 1}, {15, 15}}, black);
  EXPECT_NEAR(list_row.all<RectShape>()[0]->stroke.width, 1.1667f, 1e-4);
}

TEST(ViewReferenceIcon, SpreadsOverTheWidthWithRoundKnobs) {
  Recording rec;
  paint_view_reference_icon(rec.painter, {{0, 0}, {200, 100}}, rgb(40, 40, 40));
  auto rects = rec.all<RectShape>();
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_FLOAT_EQ(rects[0]->rect.min.x, 8);
  EXPECT_FLOAT_EQ(rects[0]->rect.min.y, 28);
  EXPECT_FLOAT_EQ(rects[0]->rect.max.x, 192);
  EXPECT_FLOAT_EQ(rects[0]->rect.max.y, 86);
  EXPECT_EQ(rects[0]->fill, transparent);
  auto knobs = rec.all<CircleShape>();
  ASSERT_EQ(knobs.size(), 2u);
  EXPECT_FLOAT_EQ(knobs[0]->radius, 6);
  EXPECT_FLOAT_EQ(knobs[1]->centre.x, 164);
  EXPECT_EQ(rec.all<PathShape>().size(), 3u);  // antenna and two feet
}

TEST(FolderIcon, OpenFolderAddsOneLine) {
  Recording closed, open;
  paint_folder_icon(closed.painter, {{0, 0}, {100, 100}}, black, false);
  paint_folder_icon(open.painter, {{0, 0}, {100, 100}}, black, true);
  ASSERT_EQ(closed.all<PathShape>().size(), 1u);
  EXPECT_TRUE(closed.all<PathShape>()[0]->closed);
  EXPECT_EQ(closed.all<PathShape>()[0]->points.size(), 6u);
  auto lines = open.all<PathShape>();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[1]->points[0].y, 46);
}

}  // namespace
}  // namespace vel
