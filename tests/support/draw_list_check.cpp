#include "support/draw_list_check.hpp"

#include <vector>

namespace vel::test {

// Plain loops over raw arrays: the tests are built without optimisation, and lists hold millions of vertices.
int unused_vertices(const ImDrawList& list) {
  const std::size_t count = static_cast<std::size_t>(list.VtxBuffer.Size);
  std::vector<unsigned char> used(count);
  unsigned char* marks = used.data();
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    const ImDrawIdx* indices = list.IdxBuffer.Data + cmd.IdxOffset;
    for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
      const std::size_t vertex = cmd.VtxOffset + indices[i];
      if (vertex < count) marks[vertex] = 1;
    }
  }
  int unused = 0;
  for (std::size_t i = 0; i < count; ++i) unused += marks[i] == 0 ? 1 : 0;
  return unused;
}

int unused_vertices_of_frame() {
  const ImDrawData* data = ImGui::GetDrawData();
  int unused = 0;
  for (int i = 0; data && i < data->CmdListsCount; ++i) unused += unused_vertices(*data->CmdLists[i]);
  return unused;
}

}  // namespace vel::test
