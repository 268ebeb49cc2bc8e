#include "ui/text_layout.hpp"

#include <glib.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace vel {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

LaidOutText layout_text(const ImFont& font, std::string_view text, float font_size, float wrap_width,
                        Colour colour, TextAlign align) {
  LaidOutText out;
  if (text.empty()) return out;
  out.sections.push_back({colour, font_size});
  const float scale = font_size / font.FontSize;
  const float baseline = font.Ascent * scale;
  std::vector<TextRow> rows;
  std::vector<float> widths;
  const char* s = text.data();
  const char* end = s + text.size();
  // ImGui breaks words at wrap_width / scale in font units; an endless width never breaks.
  const float wrap = std::isinf(wrap_width) ? 0.0f : std::max(wrap_width, 1.0f);
  // The end of the current line is found once per line, not once per wrapped row.
  const char* line_end = nullptr;
  while (s < end) {
    if (line_end == nullptr || s > line_end) line_end = std::find(s, end, '\n');
    const char* row_end = line_end;
    if (wrap > 0) row_end = std::min(font.CalcWordWrapPositionA(scale, s, line_end, wrap), line_end);
    if (row_end == s && s < line_end) ++row_end;  // a word wider than the wrap width still takes a row
    TextRow row;
    row.position = {0, static_cast<float>(rows.size()) * font_size};
    float x = 0;
    for (const char* p = s; p < row_end;) {
      unsigned int c = 0;
      p += ImTextCharFromUtf8(&c, p, row_end);
      const ImFontGlyph* g = font.FindGlyph(
          static_cast<ImWchar>(c <= IM_UNICODE_CODEPOINT_MAX ? c : IM_UNICODE_CODEPOINT_INVALID));
      float advance = g ? g->AdvanceX * scale : 0.0f;
      row.glyphs.push_back({static_cast<char32_t>(c), x, baseline, advance});
      x += advance;
    }
    // Blanks at the end of a wrapped row take no room.
    float width = x;
    for (auto it = row.glyphs.rbegin(); it != row.glyphs.rend() && row_end != line_end; ++it) {
      if (it->character != U' ' && it->character != U'\t') break;
      width = it->x;
    }
    out.size.x = std::max(out.size.x, width);
    rows.push_back(std::move(row));
    widths.push_back(width);
    s = row_end;
    if (s == line_end) {
      if (s < end) ++s;  // the line feed
      if (s == end && line_end < end) {
        rows.push_back({{0, static_cast<float>(rows.size()) * font_size}, {}});
        widths.push_back(0);
      }
    } else {
      while (s < line_end && is_blank(*s)) ++s;  // a wrapped row does not begin with blanks
    }
  }
  if (align == TextAlign::Center) {
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].position.x = (out.size.x - widths[i]) / 2;
  }
  out.size.y = static_cast<float>(rows.size()) * font_size;
  out.rows = TextRows(std::move(rows));
  return out;
}

std::string row_text(const TextRow& row) {
  std::string out;
  for (const Glyph& g : row.glyphs) {
    char buf[6];
    out.append(buf, static_cast<std::size_t>(g_unichar_to_utf8(static_cast<gunichar>(g.character), buf)));
  }
  return out;
}

Colour text_colour(const LaidOutText& text, Colour fallback, const std::optional<Colour>& override_colour) {
  if (override_colour) return *override_colour;
  if (text.sections.empty() || text.sections.front().colour == placeholder_text_colour) return fallback;
  return text.sections.front().colour;
}

}  // namespace vel
