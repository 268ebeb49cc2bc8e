/*
 * Lays out short texts with layout_text and checks the result from the text as a whole down to
 * single glyphs: rows, positions, advances, size and colour. Expected widths come from the font
 * itself or from a second layout, so the wrap and carriage return checks hold no widths of their
 * own. The last test hands its layouts on to text_colour, which picks the colour to draw with.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "ui/painter/painter_fixture.hpp"
#include "ui/text_layout.hpp"

namespace vel {
namespace {

TEST(TextLayout, GlyphsCarryPositionsAndAdvancesOfTheFont) {
  const ImFont& font = testing::carried_font();
  LaidOutText t = layout_text(font, "Wé", 32, no_wrap, black);
  ASSERT_EQ(t.sections.size(), 1u);
  EXPECT_FLOAT_EQ(t.sections[0].font_size, 32);
  ASSERT_EQ(t.rows.size(), 1u);
  const TextRow row = t.rows[0];
  ASSERT_EQ(row.glyphs.size(), 2u);
  const Glyph& w = row.glyphs[0];
  EXPECT_EQ(w.character, U'W');
  // The factor 2 is the scale of this layout, size 32 over a font baked at 16; a font baked at
  // another size needs another factor here and for the ascent below.
  EXPECT_FLOAT_EQ(w.advance, font.FindGlyph('W')->AdvanceX * 2);
  EXPECT_FLOAT_EQ(w.y, font.Ascent * 2);
  EXPECT_FLOAT_EQ(row.glyphs[1].x, w.advance);
  EXPECT_EQ(row_text(row), "Wé");
  EXPECT_FLOAT_EQ(t.size.y, 32);
}

TEST(TextLayout, BreaksAtLineFeedsAndWordsPastTheWrapWidth) {
  const ImFont& font = testing::carried_font();
  LaidOutText lines = layout_text(font, "een\ntwee\n", 10, no_wrap, black);
  // The line feed at the end opens a third row, without glyphs.
  ASSERT_EQ(lines.rows.size(), 3u);
  EXPECT_EQ(row_text(lines.rows[1]), "twee");
  EXPECT_FLOAT_EQ(lines.rows[1].position.y, 10);
  EXPECT_TRUE(lines.rows[2].glyphs.empty());

  const float one_word = layout_text(font, "kredietaanvraag", 13, no_wrap, black).size.x;
  // The first word fits with 2 to spare, so the second has to move down.
  LaidOutText wrapped = layout_text(font, "kredietaanvraag beslissen nu", 13, one_word + 2, black);
  ASSERT_EQ(wrapped.rows.size(), 2u);
  EXPECT_EQ(row_text(wrapped.rows[1]), "beslissen nu");  // no leading blank
  EXPECT_LE(wrapped.size.x, one_word + 2);

  LaidOutText centred = layout_text(font, "a\nbreed", 13, no_wrap, black, TextAlign::Center);
  // Without a wrap width the widest row sets the room: "breed" stays at 0 and "a" moves inwards.
  EXPECT_GT(centred.rows[0].position.x, 0);
  EXPECT_FLOAT_EQ(centred.rows[1].position.x, 0);
}

// A line end of two characters breaks as a line feed does: the carriage return takes no room and shows no
// glyph, within a row as at its end.
TEST(TextLayout, ACarriageReturnTakesNoRoomAndShowsNothing) {
  const ImFont& font = testing::carried_font();
  const LaidOutText returns = layout_text(font, "een\r\ntw\ree\r", 10, no_wrap, black);
  const LaidOutText feeds = layout_text(font, "een\ntwee", 10, no_wrap, black);
  ASSERT_EQ(returns.rows.size(), 2u);
  EXPECT_EQ(row_text(returns.rows[0]), "een");
  EXPECT_EQ(row_text(returns.rows[1]), "twee");
  // The last glyph stands after the return in "tw\ree", so equal places show that it moved
  // nothing.
  EXPECT_FLOAT_EQ(returns.rows[1].glyphs.back().x, feeds.rows[1].glyphs.back().x);
  EXPECT_FLOAT_EQ(returns.size.x, feeds.size.x);
}

TEST(TextLayout, EmptyTextHasNoSections) {
  EXPECT_TRUE(layout_text(testing::carried_font(), "", 13, 100, black).empty());
}

TEST(TextLayout, ColourFromOverrideSectionOrFallback) {
  const ImFont& font = testing::carried_font();
  LaidOutText blue = layout_text(font, "x", 10, no_wrap, rgb(0, 0, 255));
  LaidOutText plain = layout_text(font, "x", 10, no_wrap, placeholder_text_colour);
  EXPECT_EQ(text_colour(blue, black, std::nullopt), rgb(0, 0, 255));
  EXPECT_EQ(text_colour(plain, rgb(1, 2, 3), std::nullopt), rgb(1, 2, 3));
  // An override wins even over a section with a colour of its own.
  EXPECT_EQ(text_colour(blue, black, white), white);
}

}  // namespace
}  // namespace vel
