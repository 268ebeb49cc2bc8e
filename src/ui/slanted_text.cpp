/*
 * Shears vertices in place, moving x only.
 */
#include "ui/slanted_text.hpp"

#include <imgui.h>

namespace vel {

void slant_vertices_since(ImDrawList& list, int first_vertex, float pivot_y) {
  // A vertex 10 above the pivot moves 2 right; one below, left.
  for (int i = first_vertex; i < list.VtxBuffer.Size; ++i)
    list.VtxBuffer[i].pos.x += (pivot_y - list.VtxBuffer[i].pos.y) * italic_slant;
}

}  // namespace vel
