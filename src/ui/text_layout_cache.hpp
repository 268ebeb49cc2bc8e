#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/text_layout.hpp"

struct ImFont;

namespace vel {

// Layouts kept from one frame to the next: a text laid out in the previous frame with the same font, size,
// wrap width, colour and alignment is not laid out again. What a frame does not ask for is dropped after
// the next one.
class TextLayoutCache {
 public:
  LaidOutText layout(const ImFont& font, std::string_view text, float font_size, float wrap_width,
                     Colour colour, TextAlign align, TextRoom room = {});
  // Starts a frame: what the frame before did not ask for is dropped.
  void next_frame();

 private:
  struct Style {
    const ImFont* font = nullptr;
    float font_size = 0;
    float wrap_width = 0;
    Colour colour;
    TextAlign align = TextAlign::Left;
    TextRoom room;
    bool goes_on = false;  // past the part of the text that the room holds, which is the key's text
    friend bool operator==(const Style&, const Style&) = default;
  };
  struct KeyView {
    std::string_view text;
    Style style;
    friend bool operator==(const KeyView&, const KeyView&) = default;
  };
  struct Key {
    std::string text;
    Style style;
    KeyView view() const { return {text, style}; }
  };
  // Looked up by a view of the text, so that a kept text is not copied to be found.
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
  using Layouts = std::unordered_map<Key, LaidOutText, KeyHash, KeyEqual>;

  Layouts current_;
  Layouts previous_;
};

}  // namespace vel
