#pragma once

struct ImDrawList;

namespace vel {

// How far a glyph leans to the right per unit of height when it is drawn as italics.
inline constexpr float italic_slant = 0.2f;

// Leans the vertices added to the list since `first_vertex` to the right about the height `pivot_y`, so that
// text drawn in the one face of the atlas reads as italics.
void slant_vertices_since(ImDrawList& list, int first_vertex, float pivot_y);

}  // namespace vel
