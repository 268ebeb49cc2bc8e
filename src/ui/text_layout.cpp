#include "ui/text_layout.hpp"

#include <glib.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace vel {

// The text a layout was made from, the font that measures it, and where long rows stand at every so many
// glyphs (x relative to the row), in the order of the text.
struct TextRows::Source {
  struct Mark {
    std::size_t at = 0;
    float x = 0;
  };
  std::shared_ptr<const std::string> text;  // shared by the layouts of one text at other sizes
  const ImFont* font = nullptr;
  float scale = 1;
  float baseline = 0;
  std::vector<Mark> marks;
};

namespace {

bool is_blank(char32_t c) {
  return c == U' ' || c == U'\t';
}

struct Decoded {
  char32_t character = 0;
  const ImFontGlyph* glyph = nullptr;
  float advance = 0;
  std::size_t length = 1;
};

// A carriage return, as in a line end written as two characters, takes no room and shows no glyph.
constexpr char32_t carriage_return = U'\r';

// The character that begins at `p` and the room its glyph takes.
Decoded decode(const ImFont& font, float scale, const char* p, const char* end) {
  unsigned int c = static_cast<unsigned char>(*p);
  const int length = c < 0x80 ? 1 : ImTextCharFromUtf8(&c, p, end);
  const ImFontGlyph* glyph = c == carriage_return ? nullptr : find_glyph(font, c);
  return {static_cast<char32_t>(c), glyph, glyph ? glyph->AdvanceX * scale : 0.0f,
          static_cast<std::size_t>(std::max(length, 1))};
}

}  // namespace

const ImFontGlyph* find_glyph(const ImFont& font, char32_t character) {
  return font.FindGlyph(
      static_cast<ImWchar>(character <= IM_UNICODE_CODEPOINT_MAX ? character : IM_UNICODE_CODEPOINT_INVALID));
}

TextRows::TextRows(std::shared_ptr<const Source> source, std::vector<RowSpan> spans)
    : source_(std::move(source)), spans_(std::make_shared<const std::vector<RowSpan>>(std::move(spans))) {}

std::string_view TextRows::text() const {
  return source_ ? std::string_view(*source_->text) : std::string_view();
}

TextRow TextRows::operator[](std::size_t i) const {
  const RowSpan& span = spans()[i];
  TextRow row{span.position, {}};
  append_glyphs(span, row.glyphs);
  return row;
}

RowSpan TextRows::part_of_row(const RowSpan& row, float left, float right) const {
  RowSpan part = row;
  part.end = part.begin;
  part.end_x = part.first_x;
  if (!source_ || row.empty() || !(left <= right)) return part;
  // A row that lies within the stretch is met whole, as a wrapped row mostly is.
  if (left <= row.first_x && row.end_x <= right) return row;
  const Source& s = *source_;
  // From the last mark of the row that lies before `left`, or from the row's start.
  const auto by_place = [](const Source::Mark& m, std::size_t at) { return m.at < at; };
  const auto first_mark = std::lower_bound(s.marks.begin(), s.marks.end(), row.begin, by_place);
  const auto end_mark = std::lower_bound(first_mark, s.marks.end(), row.end, by_place);
  const auto after =
      std::partition_point(first_mark, end_mark, [&](const Source::Mark& m) { return m.x <= left; });
  std::size_t at = row.begin;
  float x = row.first_x;
  if (after != first_mark) {
    at = std::prev(after)->at;
    x = std::prev(after)->x;
  }
  const char* text = s.text->data();
  const char* end = text + row.end;
  while (at < row.end) {
    const Decoded d = decode(*s.font, s.scale, text + at, end);
    if (x + d.advance >= left) break;
    x += d.advance;
    at += d.length;
  }
  part.begin = at;
  part.first_x = x;
  while (at < row.end && x <= right) {
    const Decoded d = decode(*s.font, s.scale, text + at, end);
    x += d.advance;
    at += d.length;
  }
  part.end = std::min(at, row.end);
  part.end_x = x;
  return part;
}

void TextRows::append_glyphs(const RowSpan& row, std::vector<Glyph>& out) const {
  if (!source_) return;
  const Source& s = *source_;
  const char* text = s.text->data();
  const char* end = text + row.end;
  float x = row.first_x;
  for (std::size_t at = row.begin; at < row.end;) {
    const Decoded d = decode(*s.font, s.scale, text + at, end);
    if (d.character != carriage_return) out.push_back({d.character, x, s.baseline, d.advance, d.glyph});
    x += d.advance;
    at += d.length;
  }
}

TextRows TextRows::scaled(float factor) const {
  if (!source_) return *this;
  auto source = std::make_shared<Source>(*source_);
  source->scale *= factor;
  source->baseline *= factor;
  for (Source::Mark& mark : source->marks) mark.x *= factor;
  std::vector<RowSpan> spans(this->spans().begin(), this->spans().end());
  for (RowSpan& span : spans) {
    span.position = {span.position.x * factor, span.position.y * factor};
    span.first_x *= factor;
    span.end_x *= factor;
  }
  return TextRows(std::move(source), std::move(spans));
}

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

LaidOutText layout_text(const ImFont& font, std::string_view text, float font_size, float wrap_width,
                        Colour colour, TextAlign align) {
  LaidOutText out;
  if (text.empty()) return out;
  out.sections.push_back({colour, font_size});
  auto source = std::make_shared<TextRows::Source>();
  source->text = std::make_shared<const std::string>(text);
  source->font = &font;
  const float scale = source->scale = font_size / font.FontSize;
  source->baseline = font.Ascent * scale;
  std::vector<RowSpan> rows;
  std::vector<float> widths;
  const char* start = source->text->data();
  const char* s = start;
  const char* end = s + source->text->size();
  // ImGui breaks words at wrap_width / scale in font units; an endless width never breaks.
  const float wrap = std::isinf(wrap_width) ? 0.0f : std::max(wrap_width, 1.0f);
  const auto place = [start](const char* p) { return static_cast<std::size_t>(p - start); };
  // The end of the current line is found once per line, not once per wrapped row.
  const char* line_end = nullptr;
  while (s < end) {
    if (line_end == nullptr || s > line_end) line_end = std::find(s, end, '\n');
    const char* row_end = line_end;
    if (wrap > 0) row_end = std::min(font.CalcWordWrapPositionA(scale, s, line_end, wrap), line_end);
    // A word wider than the wrap width still takes a row, of one character at least.
    if (row_end == s && s < line_end) row_end += decode(font, scale, s, line_end).length;
    // A row never ends within a character: its first one may be all a narrow width holds.
    while (row_end < line_end && (static_cast<unsigned char>(*row_end) & 0xC0) == 0x80) ++row_end;
    float x = 0, inked = 0;
    std::size_t glyphs = 0;
    for (const char* p = s; p < row_end;) {
      if (glyphs > 0 && glyphs % TextRows::glyphs_between_marks == 0) source->marks.push_back({place(p), x});
      const Decoded d = decode(font, scale, p, row_end);
      x += d.advance;
      if (!is_blank(d.character)) inked = x;
      p += d.length;
      ++glyphs;
    }
    rows.push_back({place(s), place(row_end), {0, static_cast<float>(rows.size()) * font_size}, 0, x});
    // Blanks at the end of a wrapped row take no room.
    widths.push_back(row_end == line_end ? x : inked);
    s = row_end;
    if (s == line_end) {
      if (s < end) ++s;  // the line feed
      if (s == end && line_end < end) {
        rows.push_back({place(end), place(end), {0, static_cast<float>(rows.size()) * font_size}, 0, 0});
        widths.push_back(0);
      }
    } else {
      while (s < line_end && (*s == ' ' || *s == '\t')) ++s;  // a wrapped row does not begin with blanks
    }
  }
  out.size.x = 0;
  for (float w : widths) out.size.x = std::max(out.size.x, w);
  if (align == TextAlign::Center) {
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].position.x = (out.size.x - widths[i]) / 2;
  }
  out.size.y = static_cast<float>(rows.size()) * font_size;
  out.rows = TextRows(std::move(source), std::move(rows));
  return out;
}

LaidOutText scale_layout(const LaidOutText& text, float font_size) {
  if (text.empty()) return text;
  const float factor = font_size / text.sections.front().font_size;
  LaidOutText out{text.sections, text.rows.scaled(factor), {text.size.x * factor, text.size.y * factor}};
  for (TextSection& section : out.sections) section.font_size *= factor;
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
