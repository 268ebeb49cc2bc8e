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

constexpr char32_t ellipsis_glyph = U'\u2026';

// Cuts the row to the width with "…" after it: glyphs leave from its end until the ellipsis fits.
void end_with_ellipsis(const ImFont& font, float scale, float baseline, TextRow& row, float width) {
  const ImFontGlyph* glyph = font.FindGlyph(static_cast<ImWchar>(ellipsis_glyph));
  const float advance = glyph ? glyph->AdvanceX * scale : 0.0f;
  while (!row.glyphs.empty() && (row.glyphs.back().x + row.glyphs.back().advance + advance > width ||
                                 row.glyphs.back().character == U' ' || row.glyphs.back().character == U'\t'))
    row.glyphs.pop_back();
  const float x = row.glyphs.empty() ? 0.0f : row.glyphs.back().x + row.glyphs.back().advance;
  row.glyphs.push_back({ellipsis_glyph, x, baseline, advance});
}

}  // namespace

float narrowest_advance(const ImFont& font) {
  static thread_local const ImFont* known = nullptr;
  static thread_local int known_glyphs = -1;
  static thread_local float narrowest = 1.0f;
  if (&font != known || font.Glyphs.Size != known_glyphs) {
    float least = font.FallbackAdvanceX > 0.0f ? font.FallbackAdvanceX : font.FontSize;
    for (const ImFontGlyph& glyph : font.Glyphs)
      if (glyph.AdvanceX > 0.0f) least = std::min(least, glyph.AdvanceX);
    known = &font;
    known_glyphs = font.Glyphs.Size;
    narrowest = std::max(least, 0.01f);
  }
  return narrowest;
}

std::string_view part_in_room(const ImFont& font, std::string_view text, float font_size, float wrap_width,
                              TextRoom room) {
  const float row_width = std::min(std::isinf(wrap_width) ? no_wrap : std::max(wrap_width, 1.0f), room.width);
  if (!std::isfinite(room.height) && !std::isfinite(row_width)) return text;
  const double rows = std::isfinite(room.height)
                          ? std::max(1.0, std::floor(static_cast<double>(room.height) / font_size))
                          : 1e9;
  const double narrowest = narrowest_advance(font) * font_size / font.FontSize;
  const double per_row =
      std::isfinite(row_width) ? std::max(1.0, std::floor(row_width / narrowest) + 2.0) : 1e9;
  const double most = std::min(rows * per_row, 1e9);
  std::size_t end = 0, characters = 0, feeds = 0;
  while (end < text.size() && characters < most) {
    const auto lead = static_cast<unsigned char>(text[end]);
    if (lead == '\n' && ++feeds >= rows) break;
    end += lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    ++characters;
  }
  return text.substr(0, std::min(end, text.size()));
}

LaidOutText layout_text(const ImFont& font, std::string_view whole, float font_size, float wrap_width,
                        Colour colour, TextAlign align, TextRoom room) {
  LaidOutText out;
  if (whole.empty()) return out;
  const float row_width = std::min(std::isinf(wrap_width) ? no_wrap : std::max(wrap_width, 1.0f), room.width);
  const std::string_view text = part_in_room(font, whole, font_size, wrap_width, room);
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
    // A row never ends within a character: its first one may be all a narrow width holds.
    while (row_end < line_end && (static_cast<unsigned char>(*row_end) & 0xC0) == 0x80) ++row_end;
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
  const std::size_t most_rows =
      std::isfinite(room.height)
          ? static_cast<std::size_t>(std::max(1.0f, std::floor(room.height / font_size)))
          : rows.size();
  const bool goes_on = text.size() < whole.size() || rows.size() > most_rows;
  if (rows.size() > most_rows) {
    rows.resize(most_rows);
    widths.resize(most_rows);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool last = i + 1 == rows.size();
    if (widths[i] <= room.width && !(last && goes_on)) continue;
    end_with_ellipsis(font, scale, baseline, rows[i], row_width);
    widths[i] = rows[i].glyphs.back().x + rows[i].glyphs.back().advance;
  }
  out.size.x = 0;
  for (float w : widths) out.size.x = std::max(out.size.x, w);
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
