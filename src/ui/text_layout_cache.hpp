#pragma once

#include <string_view>
#include <unordered_map>

#include "ui/text_layout.hpp"

struct ImFont;

namespace vel {

// Layouts kept from one frame to the next: a text laid out in the previous frame with the same font, size,
// wrap width, colour and alignment is not laid out again, so a long text's rows are found once. What a
// frame does not ask for is dropped after the next one.
class TextLayoutCache {
 public:
  LaidOutText layout(const ImFont& font, std::string_view text, float font_size, float wrap_width,
                     Colour colour, TextAlign align);
  // Starts a frame: what the frame before did not ask for is dropped.
  void next_frame();

 private:
  struct Style {
    const ImFont* font = nullptr;
    float font_size = 0;
    float wrap_width = 0;
    Colour colour;
    TextAlign align = TextAlign::Left;
    friend bool operator==(const Style&, const Style&) = default;
  };
  // The text is a view of the kept layout's own copy of it, which lives as long as the entry.
  struct Key {
    std::string_view text;
    Style style;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  using Layouts = std::unordered_map<Key, LaidOutText, KeyHash>;

  Layouts current_;
  Layouts previous_;
};

}  // namespace vel
