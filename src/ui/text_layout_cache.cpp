/*
 * Reuses text layouts between frames through two maps, one for the current frame and one for the
 * frame before. A request looks in the current map, then moves a match over from the previous one;
 * there it takes the exact size, else scales a layout of like proportion, else lays the text out
 * afresh. Starting a frame turns the current map into the previous one, so what was not moved over
 * falls away.
 */
#include "ui/text_layout_cache.hpp"

#include <imgui.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace vel {

namespace {

// Whether a wrap width stands in the same proportion to its font size as another: then the rows break
// alike.
bool in_same_proportion(float size, float wrap, float other_size, float other_wrap) {
  // Infinity less infinity is not a number and would fail the comparison below, so two unwrapped
  // texts are matched here.
  if (std::isinf(wrap) || std::isinf(other_wrap)) return std::isinf(wrap) && std::isinf(other_wrap);
  const float proportion = wrap / size, other = other_wrap / other_size;
  // Size 10 at wrap 100 and size 20 at wrap 200.01 give 10 and 10.0005, within the 0.001 allowed;
  // wrap 200.1 gives 10.005 and does not match.
  return std::abs(proportion - other) <= TextLayoutCache::proportion_tolerance * std::abs(proportion);
}

}  // namespace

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
  mix(static_cast<std::uint32_t>(s.colour.r) << 24 | s.colour.g << 16 | s.colour.b << 8 | s.colour.a);
  mix(static_cast<std::size_t>(s.align));
  return h;
}

LaidOutText TextLayoutCache::layout(const ImFont& font, std::string_view text, float font_size,
                                    float wrap_width, Colour colour, TextAlign align) {
  const Key key{text, {&font, colour, align}};
  auto kept = current_.find(key);
  if (kept == current_.end()) {
    if (auto before = previous_.find(key); before != previous_.end()) {
      auto moved = previous_.extract(before);
      // Sizes the frame before did not ask for go; the key then views the text of a layout that stays.
      std::erase_if(moved.mapped(), [&](const Sized& s) { return s.asked + 1 < frame_; });
      // In frame 6 a size asked for in frame 5 stays and one last asked for in frame 4 goes; with
      // none left, the text is laid out anew below.
      if (!moved.mapped().empty()) {
        moved.key().text = moved.mapped().front().text.rows.text();
        kept = current_.insert(std::move(moved)).position;
      }
    }
  }
  if (kept != current_.end()) {
    std::vector<Sized>& sizes = kept->second;
    for (Sized& s : sizes) {
      if (s.font_size == font_size && s.wrap_width == wrap_width) {
        s.asked = frame_;
        return s.text;
      }
    }
    for (const Sized& s : sizes) {
      if (s.font_size > 0 && font_size > 0 &&
          in_same_proportion(font_size, wrap_width, s.font_size, s.wrap_width)) {
        LaidOutText scaled = scale_layout(s.text, font_size);
        // This may reallocate the sizes and leave `s` dangling, hence the return right after.
        sizes.push_back({font_size, wrap_width, scaled, frame_});
        return scaled;
      }
    }
    LaidOutText laid_out = vel::layout_text(font, text, font_size, wrap_width, colour, align);
    sizes.push_back({font_size, wrap_width, laid_out, frame_});
    return laid_out;
  }
  LaidOutText laid_out = vel::layout_text(font, text, font_size, wrap_width, colour, align);
  // The key views the layout's own string, since the caller's text may not outlive the call; the
  // stored copy shares that string.
  current_.emplace(Key{laid_out.rows.text(), key.style},
                   std::vector<Sized>{{font_size, wrap_width, laid_out, frame_}});
  return laid_out;
}

void TextLayoutCache::next_frame() {
  previous_ = std::move(current_);
  current_.clear();
  ++frame_;
}

TextLayoutCache& toolkit_frame_layouts() {
  struct Kept {
    const ImGuiContext* context = nullptr;
    int frame = -1;
    TextLayoutCache layouts;
  };
  static thread_local Kept kept;
  const ImGuiContext* context = ImGui::GetCurrentContext();
  if (context == nullptr) return kept.layouts;
  const int frame = ImGui::GetFrameCount();
  if (kept.context != context) {
    kept.layouts = TextLayoutCache();
    kept.context = context;
  } else if (kept.frame != frame) {
    // Runs once however many texts a frame asks for; a jump from frame 7 to 9 is also one step.
    kept.layouts.next_frame();
  }
  kept.frame = frame;
  return kept.layouts;
}

}  // namespace vel
