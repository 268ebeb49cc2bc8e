#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <string>
#include <string_view>

#include "support/drawn_text.hpp"
#include "support/headless_gui.hpp"
#include "ui/painter/painter_fixture.hpp"
#include "ui/text_labels.hpp"
#include "ui/text_layout.hpp"

namespace vel::long_text_test {

constexpr std::string_view ellipsis = "…";

// Words with two-byte and three-byte characters, repeated to that many bytes at most, never splitting one.
std::string words_of(std::size_t bytes) {
  static constexpr std::string_view words = "Kassa systeem Ærø één € ";
  std::string out;
  while (out.size() < bytes) out.append(words);
  return std::string(leading_characters(out, bytes).substr(0, bytes));
}

bool is_whole_utf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + length > text.size()) return false;
    at += length;
  }
  return true;
}

TEST(LeadingCharacters, TakeWholeCharactersOnly) {
  const std::string text = "aé€b";  // 1 + 2 + 3 + 1 bytes
  EXPECT_EQ(leading_characters(text, 0), "");
  EXPECT_EQ(leading_characters(text, 2), "aé");
  EXPECT_EQ(leading_characters(text, 3), "aé€");
  EXPECT_EQ(leading_characters(text, 9), text);
}

// Texts from empty to a million bytes in rooms from none to endless: a text that fits comes back whole,
// else cut with "…" no wider than the room (or "…" alone), never splitting a character, and never longer
// than the room's most characters.
TEST(FitText, CutsEveryTextToItsRoomAndReadsNoMoreThanTheRoomHolds) {
  test::HeadlessGui gui;
  gui.frame([] {
    const float size = ImGui::GetFontSize();
    for (const std::size_t bytes :
         {std::size_t{0}, std::size_t{1}, std::size_t{40}, std::size_t{25'000}, std::size_t{1'000'000}}) {
      const std::string text = words_of(bytes);
      for (const float width : {-5.0f, 0.0f, 1.0f, 8.0f, 300.0f, 1e9f, INFINITY}) {
        const std::string shown = fit_text(text, width, size);
        const float drawn = ImGui::CalcTextSize(shown.data(), shown.data() + shown.size()).x;
        SCOPED_TRACE(std::to_string(bytes) + " bytes in " + std::to_string(width));
        EXPECT_TRUE(is_whole_utf8(shown));
        if (shown == text) {
          EXPECT_LE(drawn, width);
          continue;
        }
        ASSERT_TRUE(shown.ends_with(ellipsis));
        EXPECT_TRUE(text.starts_with(shown.substr(0, shown.size() - ellipsis.size())));
        if (shown != ellipsis) {
          EXPECT_LE(drawn, width);
        }
        EXPECT_LE(shown.size(), 4 * most_characters_in(width, size) + ellipsis.size());
      }
    }
  });
}

// A label cut in a narrow window shows its text in the tooltip wrapped to the screen's width, row under row,
// as many rows as fit beside the pointer, the last ending in "…"; a short cut label shows whole.
TEST(WholeTextTooltip, WrapsToTheScreenAndEndsWithAnEllipsisAfterTheRowsItHolds) {
  test::HeadlessGui gui(ImVec2(600.0f, 300.0f));
  std::string text;
  const auto draw = [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(120, 60));
    ImGui::Begin("smal", nullptr, ImGuiWindowFlags_NoDecoration);
    show_fitted_label(text, ImGui::GetContentRegionAvail().x);
    ImGui::End();
  };
  const auto tooltip = [] {
    const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
    return tip && tip->Active ? tip : nullptr;
  };
  for (const std::size_t bytes : {std::size_t{60}, std::size_t{25'000}, std::size_t{1'000'000}}) {
    text = words_of(bytes);
    gui.run({test::input::MouseMove{ImVec2(20, 16)}, test::input::Idle{}, test::input::Idle{}}, draw);
    const ImGuiWindow* tip = tooltip();
    ASSERT_NE(tip, nullptr) << bytes;
    const std::string shown = test::drawn_text(*tip->DrawList);
    std::string expected;
    for (char c : text)
      if (c != ' ') expected.push_back(c);
    EXPECT_LT(tip->DrawList->VtxBuffer.Size, 1 << 16) << bytes;
    EXPECT_LE(tip->Pos.y + tip->Size.y, 300.0f) << bytes;
    EXPECT_LE(tip->Pos.x + tip->Size.x, 600.0f) << bytes;
    if (bytes == 60) {
      EXPECT_EQ(shown, expected);
      continue;
    }
    ASSERT_TRUE(shown.ends_with(ellipsis)) << bytes;
    EXPECT_TRUE(expected.starts_with(shown.substr(0, shown.size() - ellipsis.size()))) << bytes;
    EXPECT_GT(shown.size(), 1000u) << bytes << ": the rows under the pointer are full";
  }
}

// A text of a million characters is laid out into all its rows once; a part of a row, and the glyphs of a
// row, are found by where they lie, and the rows read from the text end to end.
TEST(TextLayout, FindsThePartOfALongRowThatMeetsAStretch) {
  const ImFont& font = testing::carried_font();
  const std::string text = words_of(1'000'000);
  const LaidOutText row = layout_text(font, text, 13, no_wrap, black, TextAlign::Left);
  ASSERT_EQ(row.rows.size(), 1u);
  const RowSpan& whole = row.rows.spans().front();
  EXPECT_EQ(whole.end, text.size());
  EXPECT_FLOAT_EQ(whole.end_x, row.size.x);
  for (const float left : {0.0f, 1000.0f, 0.5f * row.size.x, row.size.x - 50}) {
    const RowSpan part = row.rows.part_of_row(whole, left, left + 200);
    std::vector<Glyph> glyphs;
    row.rows.append_glyphs(part, glyphs);
    ASSERT_FALSE(glyphs.empty()) << left;
    EXPECT_LT(glyphs.size(), 200u) << left;
    EXPECT_GE(glyphs.front().x + glyphs.front().advance, left) << left;
    EXPECT_LE(glyphs.front().x, left) << left;
    EXPECT_LE(glyphs.back().x, left + 200) << left;
    EXPECT_TRUE(is_whole_utf8(std::string_view(text).substr(part.begin, part.end - part.begin))) << left;
  }
  EXPECT_TRUE(row.rows.part_of_row(whole, row.size.x + 10, row.size.x + 20).empty());

  const LaidOutText wrapped = layout_text(font, text, 13, 120, black, TextAlign::Center);
  EXPECT_GT(wrapped.rows.size(), 5'000u);
  EXPECT_LE(wrapped.size.x, 120.0f);
  EXPECT_FLOAT_EQ(wrapped.size.y, 13.0f * static_cast<float>(wrapped.rows.size()));
  std::size_t read = 0;
  for (const RowSpan& r : wrapped.rows.spans()) {
    EXPECT_LE(read, r.begin);
    read = r.end;
  }
  EXPECT_EQ(read, text.size());
}

}  // namespace vel::long_text_test
