#include "ui/text_layout_cache.hpp"

#include <bit>
#include <cstdint>
#include <functional>

namespace vel {

std::size_t TextLayoutCache::KeyHash::operator()(const Key& k) const {
  // The ends and the length stand for the text: equal keys are compared whole anyway, and a long text is
  // not read twice a frame.
  constexpr std::size_t end_bytes = 64;
  const std::string_view text = k.text;
  std::size_t h = std::hash<std::string_view>{}(text.substr(0, end_bytes));
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  if (text.size() > end_bytes) mix(std::hash<std::string_view>{}(text.substr(text.size() - end_bytes)));
  mix(text.size());
  const Style& s = k.style;
  mix(std::hash<const void*>{}(s.font));
  mix(std::bit_cast<std::uint32_t>(s.font_size + 0.0f));  // -0 and 0 are equal keys
  mix(std::bit_cast<std::uint32_t>(s.wrap_width + 0.0f));
  mix(static_cast<std::uint32_t>(s.colour.r) << 24 | s.colour.g << 16 | s.colour.b << 8 | s.colour.a);
  mix(static_cast<std::size_t>(s.align));
  return h;
}

LaidOutText TextLayoutCache::layout(const ImFont& font, std::string_view text, float font_size,
                                    float wrap_width, Colour colour, TextAlign align) {
  const Style style{&font, font_size, wrap_width, colour, align};
  const Key key{text, style};
  if (auto kept = current_.find(key); kept != current_.end()) return kept->second;
  if (auto kept = previous_.find(key); kept != previous_.end()) {
    auto moved = previous_.extract(kept);
    LaidOutText laid_out = moved.mapped();
    current_.insert(std::move(moved));
    return laid_out;
  }
  LaidOutText laid_out = vel::layout_text(font, text, font_size, wrap_width, colour, align);
  current_.emplace(Key{laid_out.rows.text(), style}, laid_out);
  return laid_out;
}

void TextLayoutCache::next_frame() {
  previous_ = std::move(current_);
  current_.clear();
}

}  // namespace vel
