#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ImFont;

namespace vel {

// Where a text breaks into rows as the toolkit's own text breaks it (at line feeds and, wrapped, where a word
// would pass the width), kept as byte ranges of the text, so that a long text costs little room and its
// rows in sight are found without reading the rows before them. Along a long row a mark every so many
// glyphs says where a glyph starts and how far from the row's start, so that the glyphs in sight are found
// without reading the row from its start.
struct TextRowIndex {
  struct Row {
    std::size_t begin = 0;  // bytes of the text, without the line feed
    std::size_t end = 0;
    std::size_t first_mark = 0;  // the row's marks start here
  };
  struct Mark {
    std::size_t at = 0;  // a glyph's first byte
    float x = 0;         // from the row's start
  };
  std::vector<Row> rows;
  std::vector<Mark> marks;
  float width = 0;  // of the widest row
};

// Glyphs between two marks of a row.
inline constexpr std::size_t glyphs_between_marks = 256;

// The rows of the text in the font at the size, wrapped at the width (none when it is not above zero).
TextRowIndex index_text_rows(const ImFont& font, float font_size, std::string_view text, float wrap_width);

// Row indexes kept from one frame to the next: a text asked for in the frame before with the same font,
// size and wrap width is not broken into rows again. What a frame does not ask for is dropped after the
// next one.
class TextRowIndexCache {
 public:
  std::shared_ptr<const TextRowIndex> rows(const ImFont& font, float font_size, std::string_view text,
                                           float wrap_width);
  // Starts a frame: what the frame before did not ask for is dropped.
  void next_frame();

 private:
  struct Look {
    const ImFont* font = nullptr;
    float font_size = 0;
    float wrap_width = 0;
    friend bool operator==(const Look&, const Look&) = default;
  };
  struct KeyView {
    std::string_view text;
    Look look;
    friend bool operator==(const KeyView&, const KeyView&) = default;
  };
  struct Key {
    std::string text;
    Look look;
    KeyView view() const { return {text, look}; }
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const;
    std::size_t operator()(const Key& k) const { return (*this)(k.view()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a.view() == b.view(); }
    bool operator()(const KeyView& a, const Key& b) const { return a == b.view(); }
    bool operator()(const Key& a, const KeyView& b) const { return a.view() == b; }
  };
  using Kept = std::unordered_map<Key, std::shared_ptr<const TextRowIndex>, KeyHash, KeyEqual>;

  Kept current_;
  Kept previous_;
};

}  // namespace vel
