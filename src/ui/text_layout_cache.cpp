#include "ui/text_layout_cache.hpp"

#include <bit>
#include <cstdint>
#include <functional>

namespace vel {

std::size_t TextLayoutCache::KeyHash::operator()(const KeyView& k) const {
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
  mix(std::bit_cast<std::uint32_t>(s.room.width + 0.0f));
  mix(std::bit_cast<std::uint32_t>(s.room.height + 0.0f));
  mix(static_cast<std::size_t>(s.goes_on));
  return h;
}

LaidOutText TextLayoutCache::layout(const ImFont& font, std::string_view text, float font_size,
                                    float wrap_width, Colour colour, TextAlign align, TextRoom room) {
  // A long text in a room is known by the part the room holds: the rest is never read.
  const std::string_view part = part_in_room(font, text, font_size, wrap_width, room);
  const Style style{&font, font_size, wrap_width, colour, align, room, part.size() < text.size()};
  const KeyView key{part, style};
  if (auto kept = current_.find(key); kept != current_.end()) return kept->second;
  if (auto kept = previous_.find(key); kept != previous_.end()) {
    auto moved = previous_.extract(kept);
    LaidOutText laid_out = moved.mapped();
    current_.insert(std::move(moved));
    return laid_out;
  }
  LaidOutText laid_out = layout_text(font, text, font_size, wrap_width, colour, align, room);
  current_.emplace(Key{std::string(part), style}, laid_out);
  return laid_out;
}

void TextLayoutCache::next_frame() {
  previous_ = std::move(current_);
  current_.clear();
}

}  // namespace vel
