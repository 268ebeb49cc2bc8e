#pragma once

struct ImFontAtlas;

namespace vel {

// The size of the interface text, in pixels.
inline constexpr float kFontSize = 16.0f;

// Adds the carried face (Ubuntu Light) to the atlas as its default font, with DejaVu Sans merged in for the
// symbols that face lacks. Both come from the program's own bytes, never from a file.
void add_fonts(ImFontAtlas& atlas);

}  // namespace vel
