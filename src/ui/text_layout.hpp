#pragma once

#include <cstddef>
#include <iterator>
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
struct ImFontGlyph;

// Text laid out once into rows, so that the screen and the export draw the same rows. A layout keeps where
// each row lies in the text; the glyphs of a row are made when they are asked for, so that a text of a
// million characters is laid out once and each frame makes only the glyphs it draws.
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
  const ImFontGlyph* font_glyph = nullptr;  // that draws it, from the atlas of the font laid out in
};

// One row with its glyphs.
struct TextRow {
  Point position;  // relative to the text's top-left corner
  std::vector<Glyph> glyphs;
};

// Where a row, or a part of one, lies in the text and on the page.
struct RowSpan {
  std::size_t begin = 0;  // bytes of the text
  std::size_t end = 0;
  Point position;     // of the row, relative to the text's top-left corner
  float first_x = 0;  // where its first glyph begins, relative to the row
  float end_x = 0;    // where its last glyph ends, relative to the row

  bool empty() const { return begin == end; }
};

// The rows of a layout, shared by its copies: a layout does not change once made, so a kept one is handed
// out without copying its text or its rows. Rows are read by value, their glyphs made on the way.
class TextRows {
 public:
  // Every this many glyphs of a row the layout notes where it stands, so that the glyphs of a part of a long
  // row are found without walking the row from its start.
  static constexpr std::size_t glyphs_between_marks = 256;

  struct Source;

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = TextRow;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const TextRows* rows, std::size_t at) : rows_(rows), at_(at) {}
    TextRow operator*() const { return (*rows_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++at_;
      return was;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

   private:
    const TextRows* rows_ = nullptr;
    std::size_t at_ = 0;
  };

  TextRows() = default;
  TextRows(std::shared_ptr<const Source> source, std::vector<RowSpan> spans);

  std::span<const RowSpan> spans() const {
    return spans_ ? std::span<const RowSpan>(*spans_) : std::span<const RowSpan>();
  }
  std::size_t size() const { return spans().size(); }
  bool empty() const { return spans().empty(); }
  TextRow operator[](std::size_t i) const;
  TextRow front() const { return (*this)[0]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  // The text the rows are laid out from.
  std::string_view text() const;
  // The part of the row made of the glyphs that may meet the stretch from `left` to `right` (relative to
  // the row): a glyph meets it when it ends at or after `left` and begins at or before `right`.
  RowSpan part_of_row(const RowSpan& row, float left, float right) const;
  // Adds the glyphs of the row, or of the part of one, to `out`.
  void append_glyphs(const RowSpan& row, std::vector<Glyph>& out) const;
  // The same text with other rows or parts of rows, such as those that show in a picture.
  TextRows with_spans(std::vector<RowSpan> spans) const { return TextRows(source_, std::move(spans)); }
  // The same rows at a size that many times as large.
  TextRows scaled(float factor) const;

 private:
  std::shared_ptr<const Source> source_;
  std::shared_ptr<const std::vector<RowSpan>> spans_;
};

struct LaidOutText {
  std::vector<TextSection> sections;
  TextRows rows;
  Point size;  // width of the widest row, height of all rows

  bool empty() const { return sections.empty(); }
};

// Lays the text out in the font at the font size: rows break at line feeds and, at word boundaries, where a
// row would pass the wrap width (a word wider than the width is cut where it passes it). A wrapped row does
// not begin with blanks, and blanks at its end take no room in the width; a line feed that ends the text
// is followed by an empty row; a carriage return takes no room and shows nothing. Glyph positions and
// advances come from the font's atlas. An empty text gives an empty layout (no sections, no rows).
LaidOutText layout_text(const ImFont& font, std::string_view text, float font_size, float wrap_width,
                        Colour colour, TextAlign align = TextAlign::Left);

// The layout at another font size: its rows break where they did, every place and glyph scaled. It is what
// a layout at that size and a wrap width as many times as large gives, short of a row whose width lies
// within a rounding of its wrap width.
LaidOutText scale_layout(const LaidOutText& text, float font_size);

// The font's glyph of the character, its fallback glyph when it has none.
const ImFontGlyph* find_glyph(const ImFont& font, char32_t character);

// The narrowest advance of a glyph of the font that takes room, at the font's own size.
float narrowest_advance(const ImFont& font);

// The characters of one row as UTF-8.
std::string row_text(const TextRow& row);

// The colour a text shape is drawn in: the override when given, else the first section's colour unless that
// is the placeholder, in which case the fallback.
Colour text_colour(const LaidOutText& text, Colour fallback, const std::optional<Colour>& override_colour);

}  // namespace vel
