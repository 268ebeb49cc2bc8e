#pragma once

#include <imgui.h>

namespace vel::test {

// The vertices of the list that no triangle uses. Each call of the toolkit writes its indices from 16 bits:
// one that passed 65,535 vertices wrapped round to the first of them and left the rest unused.
int unused_vertices(const ImDrawList& list);

// The same over every list of the frame just rendered.
int unused_vertices_of_frame();

}  // namespace vel::test
