/*
 * Checks the SVG text written for shapes, from single numbers and colour attributes up to clipped
 * groups and rotated text, by comparing the output character by character or searching it for
 * telling parts. Shapes go through svg_of, which writes into a fresh string; the clip test calls
 * write_svg_shapes itself, since ids depend on what the string already holds. The text tests first
 * lay text out with the carried font and take the expected positions from that layout.
 */
#include "export/svg_shapes.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "ui/font_metrics.hpp"
#include "ui/painter/painter_fixture.hpp"

namespace vel {
namespace {

// Starts from an empty string, so nothing written earlier shifts the ids of clip paths.
std::string svg_of(const Shape& shape) {
  std::string out;
  write_svg_shapes(out, shape);
  return out;
}

TEST(SvgNumber, ShortestFormWithoutExponent) {
  EXPECT_EQ(svg_number(40), "40");
  EXPECT_EQ(svg_number(12.5f), "12.5");
  // 128 / 255 is 0.50196078...; seven digits are enough to get the same float back, so no more are
  // written.
  EXPECT_EQ(svg_number(128.0f / 255.0f), "0.5019608");
  EXPECT_EQ(svg_number(0.0000001f), "0.0000001");
  EXPECT_EQ(svg_number(-3), "-3");
}

TEST(SvgAttributes, FillAndStrokeFromPremultipliedColours) {
  // Colours arrive multiplied by their alpha and are divided by it again: 128 * 255 / 128 = 255,
  // so red is ff. The alpha goes separately as 128 / 255.
  EXPECT_EQ(svg_fill_attributes({128, 0, 0, 128}), R"( fill="#ff0000" fill-opacity="0.5019608")");
  EXPECT_EQ(svg_fill_attributes(rgb(0x30, 0x80, 0xff)), R"( fill="#3080ff")");
  // A transparent fill has to be written as none, because SVG fills with black when the attribute
  // is absent.
  EXPECT_EQ(svg_fill_attributes({}), R"( fill="none")");
  EXPECT_EQ(svg_stroke_attributes(rgb(30, 30, 30), 1.3f), R"( stroke="#1e1e1e" stroke-width="1.3")");
  // 64 * 255 / 128 = 127.5, rounded up to 128, which is 80 in hexadecimal.
  EXPECT_EQ(svg_stroke_attributes({64, 64, 64, 128}, 2),
            R"( stroke="#808080" stroke-width="2" stroke-opacity="0.5019608")");
  // A stroke without width or colour gives no attributes at all, since SVG draws no stroke by
  // default.
  EXPECT_EQ(svg_stroke_attributes(rgb(1, 2, 3), 0), "");
  EXPECT_EQ(svg_stroke_attributes({}, 2), "");
}

TEST(SvgText, EscapesMarkupButNotTheApostropheAndLeavesOutWhatXmlCannotHold) {
  EXPECT_EQ(escape_svg_text(R"(a&b <c> "d" 'e')"), "a&amp;b &lt;c&gt; &quot;d&quot; 'e'");
  // The literal is split because a hex escape in C++ takes in all hex digits that follow, and b
  // and c are such digits. EF BF BE is U+FFFE, which XML does not allow, and FF never occurs in
  // UTF-8. The tab is allowed and stays.
  EXPECT_EQ(escape_svg_text("a\x01"
                            "b\x1b\xEF\xBF\xBE"
                            "c\xFF\td"),
            "abc\td");
}

TEST(SvgShapes, WritesEachKind) {
  const Stroke grey{1, rgb(30, 30, 30)};
  EXPECT_EQ(svg_of({CircleShape{{10, 20}, 5, white, grey}}),
            R"(<circle cx="10" cy="20" r="5" fill="#ffffff" stroke="#1e1e1e" stroke-width="1"/>)");
  EXPECT_EQ(svg_of({EllipseShape{{10, 20}, {5, 3}, {}, grey}}),
            R"(<ellipse cx="10" cy="20" rx="5" ry="3" fill="none" stroke="#1e1e1e" stroke-width="1"/>)");
  EXPECT_EQ(svg_of({LineSegmentShape{{Point{1, 2}, Point{3, 4}}, grey}}),
            R"(<line x1="1" y1="2" x2="3" y2="4" stroke="#1e1e1e" stroke-width="1"/>)");
  // An open path is never filled; a closed one gets Z right after the last trailing blank.
  EXPECT_EQ(
      svg_of({PathShape{{{10, 20}, {30, 40}}, false, white, grey}}),
      R"(<path d="M10 20 L30 40 " fill="none" stroke="#1e1e1e" stroke-width="1" stroke-linejoin="round"/>)");
  EXPECT_EQ(svg_of({PathShape{{{10, 20}, {30, 40}, {5, 5}}, true, white, {}}}),
            R"(<path d="M10 20 L30 40 L5 5 Z" fill="#ffffff" stroke-linejoin="round"/>)");
  EXPECT_EQ(svg_of({PathShape{{}, false, {}, {}}}), R"(<path d="" fill="none" stroke-linejoin="round"/>)");
  EXPECT_EQ(
      svg_of({QuadraticBezierShape{{Point{0, 0}, Point{5, 10}, Point{10, 0}}, false, {}, grey}}),
      R"(<path d="M0 0 Q5 10 10 0" fill="none" stroke="#1e1e1e" stroke-width="1" stroke-linejoin="round"/>)");
  // The curves write no trailing blank, so Z follows the last number directly.
  EXPECT_EQ(svg_of({CubicBezierShape{{Point{0, 0}, Point{1, 2}, Point{3, 4}, Point{5, 6}}, true, white, {}}}),
            R"(<path d="M0 0 C1 2 3 4 5 6Z" fill="#ffffff" stroke-linejoin="round"/>)");
}

TEST(SvgShapes, RectanglesFollowTheirStrokePlacement) {
  const Rect r{{10, 10}, {110, 60}};
  const Stroke wide{4, black};
  // SVG centres a stroke on the outline, so the rectangle itself is moved to place it. Inside
  // draws each side in by half the stroke: 10 + 2 = 12 and 100 - 4 = 96. Of the four corner radii
  // the first, 7, becomes rx.
  EXPECT_EQ(
      svg_of({RectShape{r, {7, 1, 2, 3}, white, wide, StrokePlacement::Inside}}),
      R"(<rect x="12" y="12" width="96" height="46" rx="7" fill="#ffffff" stroke="#000000" stroke-width="4"/>)");
  EXPECT_EQ(
      svg_of({RectShape{r, {}, {}, wide, StrokePlacement::Middle}}),
      R"(<rect x="10" y="10" width="100" height="50" rx="0" fill="none" stroke="#000000" stroke-width="4"/>)");
  // Outside grows by the same half: 10 - 2 = 8 and 100 + 4 = 104.
  EXPECT_EQ(
      svg_of({RectShape{r, {}, {}, wide, StrokePlacement::Outside}}),
      R"(<rect x="8" y="8" width="104" height="54" rx="0" fill="none" stroke="#000000" stroke-width="4"/>)");
}

TEST(SvgShapes, GroupsWriteTheirMembersInOrder) {
  GroupShape g;
  g.members.push_back({CircleShape{{0, 0}, 1, black, {}}});
  g.members.push_back({CircleShape{{1, 1}, 2, black, {}}});
  EXPECT_EQ(svg_of({std::move(g)}),
            R"(<circle cx="0" cy="0" r="1" fill="#000000"/><circle cx="1" cy="1" r="2" fill="#000000"/>)");
}

TEST(SvgShapes, AClippedGroupRefersToAClipPathOfItsOwn) {
  auto clipped = [](float x) {
    return Shape{GroupShape{{{CircleShape{{x, 0}, 1, black, {}}}}, Rect{{x, 0}, {x + 10, 5}}}};
  };
  std::string out;
  write_svg_shapes(out, clipped(0));
  EXPECT_EQ(out, R"svg(<clipPath id="clip0"><rect x="0" y="0" width="10" height="5"/></clipPath>)svg"
                 R"svg(<g clip-path="url(#clip0)"><circle cx="0" cy="0" r="1" fill="#000000"/></g>)svg");
  // The id is the length of the output when the group begins. The text only grows, so a second
  // group in the same string cannot get the id of the first.
  const std::size_t second = out.size();
  write_svg_shapes(out, clipped(20));
  EXPECT_NE(out.find("<clipPath id=\"clip" + std::to_string(second) + "\">"), std::string::npos);
  EXPECT_NE(out.find("url(#clip" + std::to_string(second) + ")"), std::string::npos);
}

// The layout measures the carried face by its line, ascender to descender (1121 units); the picture sizes it
// by its em (1000 units), so that the text is drawn as wide as it was laid out.
TEST(SvgShapes, TextIsWrittenAtTheEmSizeOfItsLayout) {
  EXPECT_NEAR(carried_em_size(1121), 1000, 1e-3);
  EXPECT_EQ(em_per_line_height(std::vector<unsigned char>(64, 0)), std::nullopt);
}

TEST(SvgShapes, TextRowsCarryTheirGlyphRun) {
  const ImFont& font = testing::carried_font();
  // Glyphs in the placeholder colour take the colour of the shape, hence the fill #010203 below.
  LaidOutText text = layout_text(font, "A&B\n   \nC", 13, no_wrap, placeholder_text_colour);
  ASSERT_EQ(text.rows.size(), 3u);
  const std::string svg = svg_of({TextShape{{100, 200}, text, rgb(1, 2, 3), std::nullopt, 0}});
  const TextRow& first = text.rows[0];
  // The row ends where its last glyph starts plus that glyph's advance. Written as textLength,
  // this makes a viewer fit the text to the laid-out width even with another font.
  const float length = first.glyphs.back().x + first.glyphs.back().advance;
  const std::string expected_first =
      "<text x=\"100\" y=\"" + svg_number(200 + first.glyphs[0].y) + "\" textLength=\"" + svg_number(length) +
      "\" lengthAdjust=\"spacingAndGlyphs\" font-family=\"Ubuntu, 'Helvetica Neue', "
      "Arial, sans-serif\" font-weight=\"300\" font-size=\"" +
      svg_number(carried_em_size(13)) +
      "\" xml:space=\"preserve\" "
      "fill=\"#010203\">A&amp;B</text>";
  EXPECT_EQ(svg.substr(0, expected_first.size()), expected_first);
  // The row of blanks writes nothing; the third row follows at once.
  EXPECT_EQ(svg.find("<text", 1), expected_first.size());
  EXPECT_NE(svg.find(">C</text>"), std::string::npos);
}

TEST(SvgShapes, TextColourAndRotation) {
  const ImFont& font = testing::carried_font();
  // Glyphs laid out in blue keep that colour over the shape's black. The optional colour of the
  // second shape, red, overrides both.
  LaidOutText text = layout_text(font, "Hi\nyou", 10, no_wrap, rgb(0, 0, 255));
  const std::string plain = svg_of({TextShape{{0, 0}, text, black, std::nullopt, 0}});
  EXPECT_NE(plain.find(R"(fill="#0000ff")"), std::string::npos);
  // The angle is in radians and SVG wants degrees, so pi / 2 becomes 90. The turn is about the
  // text's own position, (5, 6).
  const std::string turned =
      svg_of({TextShape{{5, 6}, text, black, rgb(255, 0, 0), std::numbers::pi_v<float> / 2}});
  EXPECT_EQ(turned.rfind(R"x(<g transform="rotate(90 5 6)">)x", 0), 0u);
  EXPECT_EQ(turned.find("<g", 1), std::string::npos);  // one group for all rows
  EXPECT_NE(turned.find(R"(fill="#ff0000")"), std::string::npos);
  EXPECT_EQ(turned.substr(turned.size() - 4), "</g>");
  // Text without rows writes nothing, not even the group for its rotation.
  EXPECT_EQ(svg_of({TextShape{{0, 0}, LaidOutText{}, black, std::nullopt, 1}}), "");
}

}  // namespace
}  // namespace vel
