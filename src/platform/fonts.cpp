#include "platform/fonts.hpp"

#include <imgui.h>

#include "ui/embedded.hpp"

namespace vel {

namespace {

// The atlas keeps pointers to these ranges until it is built and rebuilt, so they live as long as the
// program.
constexpr ImWchar kTextRanges[] = {
    0x0020, 0x00FF,  // Basic Latin and Latin-1
    0x0100, 0x017F,  // Latin Extended-A
    0x2010, 0x205E,  // punctuation: dashes, quotes, bullet, ellipsis
    0x20AC, 0x20AC,  // euro sign
    0,
};

constexpr ImWchar kSymbolRanges[] = {
    0x00D7, 0x00D7,  // ×
    0x2190, 0x2193,  // ← ↑ → ↓
    0x21A9, 0x21A9,  // ↩
    0x21E7, 0x21E7,  // ⇧
    0x2265, 0x2265,  // ≥
    0x232B, 0x232B,  // ⌫
    0x25B6, 0x25B6,  // ▶
    0x25BE, 0x25BE,  // ▾
    0x25C0, 0x25C0,  // ◀
    0x26A0, 0x26A0,  // ⚠
    0x2713, 0x2713,  // ✓
    0,
};

void add_embedded_font(ImFontAtlas& atlas, std::span<const unsigned char> bytes, const ImWchar* ranges,
                       bool merge) {
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;  // the bytes are part of the program
  config.MergeMode = merge;
  atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                             kFontSize, &config, ranges);
}

}  // namespace

void add_fonts(ImFontAtlas& atlas) {
  add_embedded_font(atlas, embedded::ubuntu_light_ttf(), kTextRanges, false);
  add_embedded_font(atlas, embedded::dejavu_sans_ttf(), kSymbolRanges, true);
}

}  // namespace vel
