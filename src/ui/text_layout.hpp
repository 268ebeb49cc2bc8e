#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/geometry.hpp"
#include "ui/painter/painter_colour.hpp"

struct ImFont;

// Text laid out once into rows of positioned glyphs, so that the screen and the export draw the same rows.
namespace vel {

// Marks a text laid out without a colour of its own: it is drawn in the fallback colour of the text shape.
inline constexpr Colour placeholder_text_colour{64, 254, 0, 128};

// Wrap width that never wraps.
inline constexpr float no_wrap = std::numeric_limits<float>::infinity();

enum class TextAlign { Left, Center };

struct TextSection {
  Colour colour;
  float font_size = 0;
};

struct Glyph {
  char32_t character = 0;
  float x = 0;  // relative to the row
  float y = 0;  // the baseline, relative to the row
  float advance = 0;
};

struct TextRow {
  Point position;  // relative to the text's top-left corner
  std::vector<Glyph> glyphs;
};

// The rows of a layout, shared by its copies: a layout does not change once made, so a kept one is handed
// out without copying its glyphs.
class TextRows {
 public:
  TextRows() = default;
  explicit TextRows(std::vector<TextRow> rows)
      : rows_(std::make_shared<const std::vector<TextRow>>(std::move(rows))) {}

  std::span<const TextRow> all() const {
    return rows_ ? std::span<const TextRow>(*rows_) : std::span<const TextRow>();
  }
  std::size_t size() const { return all().size(); }
  bool empty() const { return all().empty(); }
  const TextRow& operator[](std::size_t i) const { return all()[i]; }
  const TextRow& front() const { return all().front(); }
  const TextRow& back() const { return all().back(); }
  auto begin() const { return all().begin(); }
  auto end() const { return all().end(); }

 private:
  std::shared_ptr<const std::vector<TextRow>> rows_;
};

struct LaidOutText {
  std::vector<TextSection> sections;
  TextRows rows;
  Point size;  // width of the widest row, height of all rows

  bool empty() const { return sections.empty(); }
};

// The most room a laid-out text takes: the rows that pass its height are left out (one row always stays), a
// row wider than its width is cut, and the last row kept ends with "…" where the text goes on.
struct TextRoom {
  float width = no_wrap;
  float height = no_wrap;
  friend bool operator==(const TextRoom&, const TextRoom&) = default;
};

// Lays the text out in the font at the font size: rows break at line feeds and, at word boundaries, where a
// row would pass the wrap width. Glyph positions and advances come from the font's atlas. An empty text gives
// an empty layout (no sections, no rows). In a room, only as much of the text is read as the room holds.
LaidOutText layout_text(const ImFont& font, std::string_view text, float font_size, float wrap_width,
                        Colour colour, TextAlign align = TextAlign::Left, TextRoom room = {});

// The start of the text that a layout in the room reads at most: the room's rows of the narrowest glyphs,
// up to the line feed that ends the last of them. The whole text when the room is endless.
std::string_view part_in_room(const ImFont& font, std::string_view text, float font_size, float wrap_width,
                              TextRoom room);

// The narrowest advance of a glyph of the font that takes room, at the font's own size.
float narrowest_advance(const ImFont& font);

// The characters of one row as UTF-8.
std::string row_text(const TextRow& row);

// The colour a text shape is drawn in: the override when given, else the first section's colour unless that
// is the placeholder, in which case the fallback.
Colour text_colour(const LaidOutText& text, Colour fallback, const std::optional<Colour>& override_colour);

}  // namespace vel
