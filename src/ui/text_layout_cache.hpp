#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/text_layout.hpp"

struct ImFont;

namespace vel {

// Layouts kept from one frame to the next: a text laid out in the previous frame with the same font, size,
// wrap width, colour and alignment is not laid out again, so a long text's rows are found once. At another
// size with a wrap width in the same proportion to it, as while the canvas zooms, the kept rows are scaled
// rather than found again. What a frame does not ask for is dropped after the next one.
class TextLayoutCache {
 public:
  // Wrap widths whose proportions to their font sizes differ by less than this part share their rows.
  static constexpr float proportion_tolerance = 1e-4f;

  LaidOutText layout(const ImFont& font, std::string_view text, float font_size, float wrap_width,
                     Colour colour, TextAlign align);
  // Starts a frame: what the frame before did not ask for is dropped.
  void next_frame();

 private:
  struct Style {
    const ImFont* font = nullptr;
    Colour colour;
    TextAlign align = TextAlign::Left;
    friend bool operator==(const Style&, const Style&) = default;
  };
  // The text is a view of the first kept layout's own copy of it.
  struct Key {
    std::string_view text;
    Style style;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  // One text laid out at one size and wrap width, and the last frame that asked for it.
  struct Sized {
    float font_size = 0;
    float wrap_width = 0;
    LaidOutText text;
    std::uint64_t asked = 0;
  };
  using Layouts = std::unordered_map<Key, std::vector<Sized>, KeyHash>;

  Layouts current_;
  Layouts previous_;
  std::uint64_t frame_ = 0;
};

// The layouts kept for the toolkit's current context while its frames ask for them, for the texts drawn
// without a cache of their own: each frame of the toolkit starts a frame of the cache, and another context,
// whose fonts are others, starts it empty.
TextLayoutCache& toolkit_frame_layouts();

}  // namespace vel
