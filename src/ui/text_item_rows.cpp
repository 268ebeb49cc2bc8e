#include "ui/text_item_rows.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

namespace vel {
namespace {

bool is_row_blank(char c) {
  return c == ' ' || c == '\t';
}

bool is_utf8_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Reads the row's glyphs for its width, marking every so many of them; a wrapped row's blanks at its end
// take no room.
float measure_row(const ImFont& font, float scale, std::string_view text, TextRowIndex::Row& row,
                  std::vector<TextRowIndex::Mark>& marks, bool wrapped) {
  const char* const start = text.data();
  const char* p = start + row.begin;
  const char* const end = start + row.end;
  float x = 0.0f, width = 0.0f;
  std::size_t glyphs = 0;
  while (p < end) {
    if (glyphs > 0 && glyphs % glyphs_between_marks == 0)
      marks.push_back({static_cast<std::size_t>(p - start), x});
    unsigned int c = static_cast<unsigned char>(*p);
    p += c < 0x80 ? 1 : ImTextCharFromUtf8(&c, p, end);
    ++glyphs;
    if (c == '\r') continue;
    const ImFontGlyph* glyph = font.FindGlyph(static_cast<ImWchar>(c));
    x += glyph ? glyph->AdvanceX * scale : 0.0f;
    if (!wrapped || !is_row_blank(static_cast<char>(c))) width = x;
  }
  return wrapped ? width : x;
}

}  // namespace

TextRowIndex index_text_rows(const ImFont& font, float font_size, std::string_view text, float wrap_width) {
  TextRowIndex out;
  const float scale = font_size / font.FontSize;
  const char* const start = text.data();
  const std::size_t size = text.size();
  std::size_t s = 0;
  while (true) {
    const std::size_t line_end = std::min(text.find('\n', s), size);
    do {
      std::size_t row_end = line_end;
      if (wrap_width > 0.0f && s < line_end) {
        row_end = static_cast<std::size_t>(
            font.CalcWordWrapPositionA(scale, start + s, start + line_end, wrap_width) - start);
        // A word wider than the width still takes a row, and a row never ends within a character.
        if (row_end <= s) row_end = s + 1;
        while (row_end < line_end && is_utf8_continuation(text[row_end])) ++row_end;
        row_end = std::min(row_end, line_end);
      }
      TextRowIndex::Row row{s, row_end, out.marks.size()};
      const float width = measure_row(font, scale, text, row, out.marks, row_end < line_end);
      out.width = std::max(out.width, width);
      out.rows.push_back(row);
      s = row_end;
      // A wrapped row's next one does not begin with blanks.
      if (s < line_end)
        while (s < line_end && is_row_blank(text[s])) ++s;
    } while (s < line_end);
    // A line feed that ends the text starts no row.
    if (line_end + 1 >= size) break;
    s = line_end + 1;
  }
  return out;
}

std::size_t TextRowIndexCache::KeyHash::operator()(const KeyView& k) const {
  // The ends and the length stand for the text: equal keys are compared whole anyway.
  constexpr std::size_t end_bytes = 64;
  const std::string_view text = k.text;
  std::size_t h = std::hash<std::string_view>{}(text.substr(0, end_bytes));
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  if (text.size() > end_bytes) mix(std::hash<std::string_view>{}(text.substr(text.size() - end_bytes)));
  mix(text.size());
  mix(std::hash<const void*>{}(k.look.font));
  mix(std::bit_cast<std::uint32_t>(k.look.font_size + 0.0f));  // -0 and 0 are equal keys
  mix(std::bit_cast<std::uint32_t>(k.look.wrap_width + 0.0f));
  return h;
}

std::shared_ptr<const TextRowIndex> TextRowIndexCache::rows(const ImFont& font, float font_size,
                                                            std::string_view text, float wrap_width) {
  const KeyView key{text, Look{&font, font_size, wrap_width}};
  if (auto kept = current_.find(key); kept != current_.end()) return kept->second;
  if (auto kept = previous_.find(key); kept != previous_.end()) {
    auto moved = previous_.extract(kept);
    std::shared_ptr<const TextRowIndex> rows = moved.mapped();
    current_.insert(std::move(moved));
    return rows;
  }
  auto rows = std::make_shared<const TextRowIndex>(index_text_rows(font, font_size, text, wrap_width));
  current_.emplace(Key{std::string(text), key.look}, rows);
  return rows;
}

void TextRowIndexCache::next_frame() {
  previous_ = std::move(current_);
  current_.clear();
}

}  // namespace vel
