#pragma once

#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vel::test {

// One glyph as a draw list holds it: the character, its top-left corner and its colour.
struct DrawnGlyph {
  char32_t code = 0;
  ImVec2 at;
  ImU32 colour = 0;
};

// The glyphs of the default font drawn into the list, in drawing order, found by their atlas coordinates;
// blanks draw nothing and so are not among them.
std::vector<DrawnGlyph> drawn_glyphs(const ImDrawList& list);

// Those glyphs whose corner lies inside the rectangle, as UTF-8 text.
std::string drawn_text(const ImDrawList& list, ImVec2 min = ImVec2(-1e9f, -1e9f),
                       ImVec2 max = ImVec2(1e9f, 1e9f));

}  // namespace vel::test
