#include "ui/text_item.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "model/text/unicode.hpp"
#include "support/draw_list_check.hpp"
#include "support/drawn_text.hpp"
#include "support/headless_gui.hpp"
#include "ui/text_layout.hpp"

namespace vel::text_item_test {

// Words with two-byte and three-byte characters, repeated to about that many bytes.
std::string words_of(std::size_t bytes) {
  static constexpr std::string_view words = "Kassa systeem Ærø één € ";
  std::string out;
  while (out.size() + words.size() <= bytes) out.append(words);
  return out;
}

std::string without_blanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n') out.push_back(c);
  return out;
}

enum class Mode { Unwrapped, WrappedAtEdge, WrappedAt };

struct Shown {
  ImVec2 reserved;  // the room the item took in its window
  ImVec2 measured;
  int vertices = 0;
  int unused = 0;
  int glyphs_outside_clip = 0;
  std::string text;  // the glyphs drawn, blanks left out
};

// The text shown in a window of the size that fills the display's corner, scrolled as far down and right as
// the fraction says, the second of two frames.
Shown show_in_window(test::HeadlessGui& gui, ImVec2 window_size, std::string_view text, Mode mode,
                     float wrap_width, float scrolled) {
  Shown out;
  for (int frame = 0; frame < 2; ++frame) {
    gui.frame([&] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(window_size);
      ImGui::Begin("tekst", nullptr, ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoTitleBar);
      ImGui::SetScrollX(ImGui::GetScrollMaxX() * scrolled);
      ImGui::SetScrollY(ImGui::GetScrollMaxY() * scrolled);
      ImGuiWindow* window = ImGui::GetCurrentWindow();
      const ImVec2 start = ImGui::GetCursorScreenPos();
      const int before = window->DrawList->VtxBuffer.Size;
      if (mode == Mode::Unwrapped) show_text(text);
      if (mode == Mode::WrappedAtEdge) show_wrapped_text(text);
      if (mode == Mode::WrappedAt) show_text_wrapped_at(text, wrap_width);
      out.vertices = window->DrawList->VtxBuffer.Size - before;
      // The glyphs of the text alone.
      ImDrawList drawn(nullptr);
      for (int i = before; i < window->DrawList->VtxBuffer.Size; ++i)
        drawn.VtxBuffer.push_back(window->DrawList->VtxBuffer[i]);
      out.reserved = ImVec2(window->DC.CursorMaxPos.x - start.x, window->DC.CursorMaxPos.y - start.y);
      const float width = mode == Mode::Unwrapped   ? no_wrap
                          : mode == Mode::WrappedAt ? wrap_width
                                                    : window->WorkRect.Max.x - start.x;
      out.measured = measure_text(text, width);
      const ImVec4 clip = window->DrawList->_CmdHeader.ClipRect;
      out.glyphs_outside_clip = 0;
      out.text.clear();
      for (const test::DrawnGlyph& glyph : test::drawn_glyphs(drawn)) {
        // A row or glyph reaching into the rectangle is drawn; a glyph may reach a font size past its row.
        const float margin = 2.0f * ImGui::GetFontSize();
        if (glyph.at.x < clip.x - margin || glyph.at.x > clip.z + margin || glyph.at.y < clip.y - margin ||
            glyph.at.y > clip.w + margin) {
          ++out.glyphs_outside_clip;
        }
        append_utf8(out.text, glyph.code);
      }
      ImGui::End();
    });
    out.unused = test::unused_vertices_of_frame();
  }
  return out;
}

// Texts from a short one to a million bytes, with and without blanks and line feeds, unwrapped and wrapped
// at the window's edge and at widths down to nothing, in a window of a screen and one of a few pixels, at the
// top and scrolled to the end: every frame runs, the item takes the text's whole size, only glyphs in
// sight are drawn, and they fit one drawing list.
TEST(ShowText, TakesTheWholeSizeAndDrawsOnlyTheGlyphsInSight) {
  test::HeadlessGui gui;
  const std::vector<std::pair<const char*, std::string>> texts = {
      {"short", "Kassa systeem"},
      {"2 kB", words_of(2'000)},
      {"25 kB", words_of(25'000)},
      {"1 MB", words_of(1'000'000)},
      {"one word", std::string(25'000, 'm')},
      {"lines",
       [] {
         std::string out;
         for (int i = 0; i < 5'000; ++i) out += "regel " + std::to_string(i) + "\n";
         return out;
       }()},
  };
  struct Case {
    Mode mode;
    float width;
  };
  const std::vector<Case> cases = {
      {Mode::Unwrapped, 0}, {Mode::WrappedAtEdge, 0}, {Mode::WrappedAt, 300},    {Mode::WrappedAt, 1},
      {Mode::WrappedAt, 0}, {Mode::WrappedAt, -5},    {Mode::WrappedAt, no_wrap}};
  float size = 0.0f;
  gui.frame([&] { size = ImGui::GetFontSize(); });
  for (const ImVec2 window : {ImVec2(1200, 800), ImVec2(3, 3)})
    for (const auto& [name, text] : texts)
      for (const Case& c : cases)
        for (const float scrolled : {0.0f, 1.0f}) {
          SCOPED_TRACE(std::string(name) + " mode " + std::to_string(static_cast<int>(c.mode)) + " width " +
                       std::to_string(c.width) + " window " + std::to_string(window.x) + " scrolled " +
                       std::to_string(scrolled));
          const Shown shown = show_in_window(gui, window, text, c.mode, c.width, scrolled);
          EXPECT_EQ(shown.unused, 0);
          // A short text goes to the toolkit as it is, which draws a wrapped text's rows from its top.
          if (text.size() > longest_text_shown_directly) {
            EXPECT_EQ(shown.glyphs_outside_clip, 0);
          }
          EXPECT_FLOAT_EQ(shown.reserved.x, shown.measured.x);
          EXPECT_FLOAT_EQ(shown.reserved.y, shown.measured.y);
          // A screen of the narrowest glyphs at most, with a row and a column more at each side.
          const float most_glyphs = (window.x / 2.0f + 4.0f) * (window.y / size + 4.0f);
          EXPECT_LE(static_cast<float>(shown.vertices), 4.0f * most_glyphs);
          if (text.size() > 1'000 && window.x > 100) {
            const std::string all = without_blanks(text);
            EXPECT_GT(shown.text.size(), 0u);
            if (scrolled == 0.0f) {
              EXPECT_TRUE(all.starts_with(shown.text.substr(0, 40))) << shown.text.substr(0, 40);
            } else {
              EXPECT_NE(all.find(shown.text.substr(0, 40)), std::string::npos);
              if (text.size() > 20'000) {
                EXPECT_LT(shown.text.size(), all.size());
              }
            }
          }
        }
}

// A long text breaks into the rows and at the places the toolkit's own text puts them, wrapped or not, with
// blank lines, blanks and tabs at the ends of rows, line ends of two characters and a line feed at its end,
// so that moving a text onto this way changes nothing the user sees.
TEST(ShowText, LongTextLooksAsTheToolkitDrawsIt) {
  test::HeadlessGui gui;
  const std::string text =
      words_of(3'000) + "\nEen tweede\r regel\r\n\nen een  vierde.   \n\tvijf\t\r\n" + words_of(1'500) + "\n";
  for (const bool wrapped : {true, false}) {
    SCOPED_TRACE(wrapped ? "wrapped" : "unwrapped");
    std::vector<test::DrawnGlyph> ours, toolkits;
    ImVec2 our_end, toolkit_end;
    for (const bool own : {true, false})
      for (int frame = 0; frame < 2; ++frame)
        gui.frame([&] {
          ImGui::SetNextWindowPos(ImVec2(0, 0));
          ImGui::SetNextWindowSize(ImVec2(420, 800));
          ImGui::Begin("vergelijk", nullptr, ImGuiWindowFlags_NoTitleBar);
          ImGui::TextUnformatted("Kop");
          if (own && wrapped) show_wrapped_text(text, ImVec4(1, 0, 0, 1));
          if (own && !wrapped) show_text(text, ImVec4(1, 0, 0, 1));
          if (!own) {
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0, 0, 1));
            if (wrapped) ImGui::PushTextWrapPos(0.0f);
            ImGui::TextUnformatted(text.data(), text.data() + text.size());
            if (wrapped) ImGui::PopTextWrapPos();
            ImGui::PopStyleColor();
          }
          ImGui::TextUnformatted("Voet");
          // The glyphs in the window: either draws some past its edge, which the clip rectangle hides.
          std::vector<test::DrawnGlyph>& drawn = own ? ours : toolkits;
          drawn.clear();
          const ImVec4 clip = ImGui::GetWindowDrawList()->_CmdHeader.ClipRect;
          for (const test::DrawnGlyph& glyph : test::drawn_glyphs(*ImGui::GetWindowDrawList()))
            if (glyph.at.x < clip.z && glyph.at.y < clip.w) drawn.push_back(glyph);
          (own ? our_end : toolkit_end) = ImGui::GetCursorScreenPos();
          ImGui::End();
        });
    ASSERT_EQ(ours.size(), toolkits.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
      ASSERT_EQ(ours[i].code, toolkits[i].code) << i;
      EXPECT_FLOAT_EQ(ours[i].at.x, toolkits[i].at.x) << i;
      EXPECT_FLOAT_EQ(ours[i].at.y, toolkits[i].at.y) << i;
      EXPECT_EQ(ours[i].colour, toolkits[i].colour) << i;
    }
    EXPECT_FLOAT_EQ(our_end.y, toolkit_end.y);
  }
}

}  // namespace vel::text_item_test
