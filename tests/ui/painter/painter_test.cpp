/*
 * Checks the painter from its parts up: cutting lines into dashes, converting colours, recording
 * shapes as data, writing vertices into an ImGui draw list, and keeping text layouts between
 * frames. The recorder tests read shapes back by their variant type, so a shape of another kind
 * fails at once; the backend tests judge a painting by the number of vertices it adds. The backend
 * fixture borrows one ImGui context that lasts for the whole run, so each test must close the
 * frame it opened and put the former context back.
 */
#include "ui/painter/painter.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "ui/painter/painter_fixture.hpp"
#include "ui/painter/painter_imgui.hpp"
#include "ui/painter/painter_recorder.hpp"
#include "ui/text_layout_cache.hpp"

namespace vel {
namespace {

TEST(DashSegments, PatternRunsOnAcrossCorners) {
  const std::vector<Point> straight{{0, 0}, {20, 0}};
  auto pieces = dash_segments(straight, 6, 4);
  // Dashes start every 6 + 4 = 10: 0 to 6 and 10 to 16. A third would start at 20, where the line
  // ends, and is left out.
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[1][0], (Point{10, 0}));
  EXPECT_EQ(pieces[1][1], (Point{16, 0}));
  // A dash turning a corner is cut into one piece per side; the last dash ends at the last point.
  const std::vector<Point> corner{{0, 0}, {4, 0}, {4, 20}};
  pieces = dash_segments(corner, 6, 4);
  // The line is 4 + 20 = 24 long, with dashes at 0 to 6, 10 to 16 and 20 to 24. The corner at 4
  // cuts the first in two, which makes four pieces.
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0][1], (Point{4, 0}));
  EXPECT_EQ(pieces[1][0], (Point{4, 0}));
  EXPECT_EQ(pieces[1][1], (Point{4, 2}));
  EXPECT_EQ(pieces[2][0], (Point{4, 6}));
  EXPECT_EQ(pieces[3][0], (Point{4, 16}));
  EXPECT_EQ(pieces[3][1], (Point{4, 20}));
  // A single point has no length to cut, and a dash length of zero would give dashes without
  // extent; both yield nothing.
  EXPECT_TRUE(dash_segments(std::vector<Point>{{0, 0}}, 6, 4).empty());
  EXPECT_TRUE(dash_segments(straight, 0, 4).empty());
}

TEST(DashSegments, OnlyTheVisiblePartOfAHugeLineIsCut) {
  // The pattern keeps its place: the dash that starts at 1e8 (a multiple of 10) is cut where it shows.
  const std::vector<Point> far{{0, 0}, {2e8f, 0}};
  auto pieces = dash_segments(far, 6, 4, {{1e8f + 2, -5}, {1e8f + 40, 5}});
  // The dashes starting at 0, 10, 20 and 30 past 1e8 show in the stretch from 2 to 40; the next
  // starts on its edge. Neighbouring floats lie 8 apart here, hence the comparisons with
  // EXPECT_FLOAT_EQ.
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_FLOAT_EQ(pieces[1][0].x, 1e8f + 10);
  EXPECT_FLOAT_EQ(pieces[1][1].x, 1e8f + 16);
  EXPECT_TRUE(dash_segments(far, 6, 4, {{0, 10}, {100, 20}}).empty());  // wholly outside

  // Seen whole, the count is bounded and the line still reaches its end.
  pieces = dash_segments(far, 2, 3);
  ASSERT_LE(pieces.size(), max_dashes + 1);
  EXPECT_EQ(pieces.back()[1], far.back());
  // A side with a NaN end has no usable length; the cutting must still come to an end and not fill
  // memory with pieces.
  const std::vector<Point> broken{{0, 0}, {std::nanf(""), 0}, {10, 0}};
  EXPECT_LE(dash_segments(broken, 6, 4).size(), 1u);
}

// Many long dashed lines together take no more dashes than the recorder's budget; past it, each line is
// drawn in whole pieces and still reaches its end.
TEST(DashSegments, TheRecorderBoundsTheDashesOfAllLinesTogether) {
  ShapeRecorder recorder(testing::carried_font());
  const std::vector<Point> line{{0, 0}, {1e7f, 0}, {1e7f, 1e7f}};
  // Each line is 2e7 long and would take 4 million dashes at a step of 5, so the 20 lines together
  // ask for 80 million.
  for (int i = 0; i < 20; ++i) paint_dashed_polyline(recorder, line, 2, 3, {1, {0, 0, 0, 255}});
  std::size_t pieces = 0;
  for (const Shape& shape : recorder.shapes()) pieces += std::get<GroupShape>(shape.kind).members.size();
  // Beyond the budget, the allowance is one piece per point of each line: 20 * 3 = 60.
  EXPECT_LE(pieces, ShapeRecorder::dash_budget + 20 * line.size());
  const auto& last = std::get<GroupShape>(recorder.shapes().back().kind).members;
  EXPECT_EQ(std::get<LineSegmentShape>(last.back().kind).points[1], line.back());
}

TEST(Colours, PremultipliedToStraightAndFaded) {
  // Each channel is divided by alpha / 255: 128 becomes 255, and 64 becomes 127.5, rounded to 128.
  // Alpha itself stays.
  EXPECT_EQ(unpremultiply({128, 0, 64, 128}), (Colour{255, 0, 128, 128}));
  // Zero alpha leaves nothing to divide by, so the result is plain transparent.
  EXPECT_EQ(unpremultiply({0, 0, 0, 0}), transparent);
  // Colours are premultiplied, so fading scales alpha along with the channels: 255 * 0.6 = 153.
  EXPECT_EQ(multiply_colour(rgb(200, 100, 50), 0.6f), (Colour{120, 60, 30, 153}));
  // ImGui takes straight alpha, so a colour is unpremultiplied on its way to the draw list.
  EXPECT_EQ(imgui_colour({128, 0, 64, 128}), IM_COL32(255, 0, 128, 128));
}

TEST(ShapeRecorder, KeepsShapesInPaintingOrder) {
  ShapeRecorder rec(testing::carried_font());
  rec.rect({{0, 0}, {10, 10}}, {1, 2, 3, 4}, white, {1, black}, StrokePlacement::Outside);
  const std::vector<Point> line{{0, 0}, {30, 0}};
  paint_dashed_polyline(rec, line, 6, 4, {1, black});
  rec.text({0, 0}, LaidOutText{}, black, std::nullopt, 0);  // empty text records nothing
  rec.cubic_bezier({Point{0, 0}, Point{1, 1}, Point{2, 2}, Point{3, 3}}, false, transparent, {1, black});
  ASSERT_EQ(rec.shapes().size(), 3u);
  const auto& r = std::get<RectShape>(rec.shapes()[0].kind);
  EXPECT_EQ(r.radii, (CornerRadii{1, 2, 3, 4}));
  EXPECT_EQ(r.placement, StrokePlacement::Outside);
  EXPECT_EQ(std::get<GroupShape>(rec.shapes()[1].kind).members.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<CubicBezierShape>(rec.shapes()[2].kind));
  EXPECT_TRUE(std::isinf(rec.clip_rect().max.x));
}

TEST(ShapeRecorder, ShapesUnderAClipAreOneGroupHoldingTheClipWithinTheOuterOne) {
  ShapeRecorder rec(testing::carried_font());
  rec.push_clip({{0, 0}, {100, 50}});
  rec.circle({10, 10}, 5, white, no_stroke);
  {
    const ClipScope inner(rec, {{80, 20}, {200, 200}});
    // A nested clip can only narrow: the part of the wanted box past (100, 50) is lost to the
    // outer clip.
    EXPECT_EQ(rec.clip_rect(), (Rect{{80, 20}, {100, 50}}));
    rec.circle({90, 30}, 5, white, no_stroke);
  }
  { const ClipScope nothing_painted(rec, {{0, 0}, {1, 1}}); }  // leaves no group
  EXPECT_TRUE(rec.shapes().empty()) << "an open clip keeps its shapes back";
  rec.pop_clip();
  rec.circle({0, 0}, 1, white, no_stroke);

  ASSERT_EQ(rec.shapes().size(), 2u);
  const auto& outer = std::get<GroupShape>(rec.shapes()[0].kind);
  EXPECT_EQ(outer.clip, (Rect{{0, 0}, {100, 50}}));
  // The first circle and the inner clip's group, in painting order; the scope in which nothing was
  // painted adds no third member.
  ASSERT_EQ(outer.members.size(), 2u);
  const auto& inner = std::get<GroupShape>(outer.members[1].kind);
  EXPECT_EQ(inner.clip, (Rect{{80, 20}, {100, 50}}));
  EXPECT_EQ(inner.members.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<CircleShape>(rec.shapes()[1].kind));
  EXPECT_TRUE(std::isinf(rec.clip_rect().max.x));
}

// The ImGui backend writes into a window's draw list of a headless frame.
class ImGuiBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    ImFont& font = testing::carried_font();
    previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(testing::painter_gui().context);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(400, 300));
    ImGui::Begin("schilder");
    list = ImGui::GetWindowDrawList();
    // The painter writes to this window's list, which exists only after Begin; that is why it sits
    // in an optional and is made anew for each test.
    painter.emplace(*list, font);
  }
  void TearDown() override {
    ImGui::End();
    ImGui::Render();
    ImGui::SetCurrentContext(previous);
  }
  // Counts only what `paint` adds, so the window's own decoration and earlier paintings do not
  // matter.
  int vertices_after(auto&& paint) {
    const int before = list->VtxBuffer.Size;
    paint();
    return list->VtxBuffer.Size - before;
  }

  ImGuiContext* previous = nullptr;
  ImDrawList* list = nullptr;
  std::optional<ImGuiPainter> painter;
};

TEST_F(ImGuiBackend, DrawsOnlyWhatIsVisible) {
  EXPECT_GT(vertices_after([&] { painter->circle({50, 50}, 10, white, {1, black}); }), 0);
  EXPECT_EQ(vertices_after([&] { painter->circle({50, 50}, 10, transparent, {0, black}); }), 0);
  EXPECT_EQ(vertices_after([&] { painter->line_segment({0, 0}, {9, 9}, {1, transparent}); }), 0);
  EXPECT_GT(vertices_after([&] { painter->ellipse({50, 50}, {20, 10}, white, {1, black}); }), 0);
  const std::vector<Point> open{{0, 0}, {10, 0}, {10, 10}};
  // An open path is stroked but never filled.
  const int stroked = vertices_after([&] { painter->path(open, false, transparent, {1, black}); });
  // The same count with a white fill as with a transparent one shows that the fill added no
  // vertices.
  EXPECT_EQ(vertices_after([&] { painter->path(open, false, white, {1, black}); }), stroked);
}

TEST_F(ImGuiBackend, RoundsEachCornerOnItsOwn) {
  const int square = vertices_after([&] {
    painter->rect({{10, 10}, {90, 60}}, {}, white, no_stroke, StrokePlacement::Middle);
  });
  const int one = vertices_after([&] {
    painter->rect({{10, 10}, {90, 60}}, {8, 0, 0, 0}, white, no_stroke, StrokePlacement::Middle);
  });
  const int all = vertices_after([&] {
    painter->rect({{10, 10}, {90, 60}}, CornerRadii::same(8), white, no_stroke, StrokePlacement::Middle);
  });
  // An arc needs several vertices where a sharp corner needs fewer, so the count must rise with
  // each corner that is rounded.
  EXPECT_LT(square, one);
  EXPECT_LT(one, all);
}

TEST_F(ImGuiBackend, AClipNarrowsTheDrawListsClipUntilItIsPopped) {
  const Rect before = painter->clip_rect();
  {
    // Reaches to x 500, past the window's 400, so the result must be the intersection and not the
    // wanted box itself.
    const Rect wanted{{10, 20}, {500, 60}};
    const ClipScope clip(*painter, wanted);
    EXPECT_EQ(painter->clip_rect(), intersection(before, wanted));
    EXPECT_LT(painter->clip_rect().max.x, 500);
  }
  EXPECT_EQ(painter->clip_rect(), before);
}

TEST_F(ImGuiBackend, TextIsOneQuadPerVisibleGlyph) {
  LaidOutText text = painter->layout_text("ab c", 13, no_wrap, black, TextAlign::Left);
  // Three letters of four vertices each; the space has no quad, and turning the text does not
  // change the count.
  EXPECT_EQ(vertices_after([&] { painter->text({10, 10}, text, black, std::nullopt, 0.5f); }), 3 * 4);
  // A transparent colour in place of nullopt overrides the layout's black, so nothing is left to
  // draw.
  EXPECT_EQ(vertices_after([&] { painter->text({10, 10}, text, black, transparent, 0); }), 0);
}

TEST_F(ImGuiBackend, TextOutsideTheClipIsNotDrawn) {
  // The window is 300 high: of 100 rows 10 high from y 10, some 29 meet it; a row of 1,000 letters a few
  // hundred pixels wide meets it with its first glyphs only.
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "ab\n";
  const LaidOutText rows = painter->layout_text(lines, 10, no_wrap, black, TextAlign::Left);
  const LaidOutText row = painter->layout_text(std::string(1000, 'a'), 10, no_wrap, black, TextAlign::Left);
  const float quarter_turn = -std::numbers::pi_v<float> / 2;
  struct Case {
    const char* name;
    const LaidOutText& text;
    Point at;
    float angle;
    // Bounds in vertices: a row "ab" is two glyphs, so 8, and a single letter is 4. They are loose
    // enough to allow for rows that are partly visible at the edges.
    int least, most;
  };
  // A quarter turn makes the text run upwards and the rows step to the right, so the window's
  // width decides: from x 10 to 400 there is room for about 39 rows 10 wide.
  const Case cases[] = {
      {"rows down the window", rows, {10, 10}, 0, 28 * 8, 33 * 8},
      {"rows above the window", rows, {10, -5000}, 0, 0, 0},
      {"rows turned across the window", rows, {10, 290}, quarter_turn, 38 * 8, 43 * 8},
      {"one long row", row, {10, 10}, 0, 40 * 4, 400 * 4},
      {"one long row to the left", row, {-100000, 10}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const int drawn = vertices_after([&] { painter->text(c.at, c.text, black, std::nullopt, c.angle); });
    EXPECT_GE(drawn, c.least) << c.name;
    EXPECT_LE(drawn, c.most) << c.name;
  }
}

TEST(TextLayoutCache, KeepsALayoutWhileFramesAskForIt) {
  const ImFont& font = testing::carried_font();
  TextLayoutCache cache;
  const std::string text = "Klantportaal beslist over de aanvraag";
  const LaidOutText first = cache.layout(font, text, 13, 80, black, TextAlign::Center);
  const LaidOutText fresh = layout_text(font, text, 13, 80, black, TextAlign::Center);
  ASSERT_EQ(first.rows.size(), fresh.rows.size());
  for (std::size_t i = 0; i < fresh.rows.size(); ++i)
    EXPECT_EQ(row_text(first.rows[i]), row_text(fresh.rows[i]));
  EXPECT_EQ(first.size, fresh.size);

  cache.next_frame();
  const LaidOutText kept = cache.layout(font, text, 13, 80, black, TextAlign::Center);
  // The address of the row storage tells a kept layout from a new one: equal addresses mean that
  // the rows were not laid out again.
  const auto rows_of = [](const LaidOutText& t) { return t.rows.spans().data(); };
  EXPECT_EQ(rows_of(kept), rows_of(first));
  // The wrap width and the text are both part of what a layout is kept under, so a change in
  // either gives other rows.
  EXPECT_NE(rows_of(cache.layout(font, text, 13, 90, black, TextAlign::Center)), rows_of(first));
  EXPECT_NE(rows_of(cache.layout(font, text + "!", 13, 80, black, TextAlign::Center)), rows_of(first));

  // Twice the size with twice the wrap width, as after a zoom: the kept rows scaled are the fresh rows.
  const LaidOutText zoomed = cache.layout(font, text, 26, 160, black, TextAlign::Center);
  const LaidOutText zoomed_fresh = layout_text(font, text, 26, 160, black, TextAlign::Center);
  ASSERT_EQ(zoomed.rows.size(), zoomed_fresh.rows.size());
  for (std::size_t i = 0; i < zoomed.rows.size(); ++i) {
    const TextRow row = zoomed.rows[i], fresh_row = zoomed_fresh.rows[i];
    EXPECT_EQ(row_text(row), row_text(fresh_row));
    EXPECT_NEAR(row.position.x, fresh_row.position.x, 1e-3);
    EXPECT_NEAR(row.position.y, fresh_row.position.y, 1e-3);
    ASSERT_EQ(row.glyphs.size(), fresh_row.glyphs.size());
    EXPECT_NEAR(row.glyphs.back().x, fresh_row.glyphs.back().x, 1e-3);
  }
  EXPECT_NEAR(zoomed.size.x, zoomed_fresh.size.x, 1e-3);
  EXPECT_FLOAT_EQ(zoomed.sections.front().font_size, 26);

  cache.next_frame();
  cache.next_frame();  // a frame that did not ask for it
  EXPECT_NE(rows_of(cache.layout(font, text, 13, 80, black, TextAlign::Center)), rows_of(first));
}

}  // namespace
}  // namespace vel
