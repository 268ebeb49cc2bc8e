/*
 * Recovers text from a draw list by matching the texture coordinates of its vertices with the
 * glyphs of the current font, then filters the glyphs by position.
 */
#include "support/drawn_text.hpp"

#include <map>
#include <utility>

#include "model/text/unicode.hpp"

namespace vel::test {
std::vector<DrawnGlyph> drawn_glyphs(const ImDrawList& list) {
  const ImFont& font = *ImGui::GetFont();
  // A glyph's quad starts with its top-left corner and goes on clockwise; the corners' atlas coordinates
  // tell the glyph.
  std::map<std::pair<float, float>, const ImFontGlyph*> by_corner;
  // Of glyphs that share a corner, the first is kept.
  for (const ImFontGlyph& g : font.Glyphs)
    if (g.Visible) by_corner.emplace(std::pair{g.U0, g.V0}, &g);
  std::vector<DrawnGlyph> out;
  const ImVector<ImDrawVert>& v = list.VtxBuffer;
  for (int i = 0; i + 3 < v.Size; ++i) {
    const auto found = by_corner.find({v[i].uv.x, v[i].uv.y});
    if (found == by_corner.end()) continue;
    const ImFontGlyph& g = *found->second;
    if (v[i + 1].uv.x != g.U1 || v[i + 1].uv.y != g.V0 || v[i + 2].uv.x != g.U1 || v[i + 2].uv.y != g.V1)
      continue;
    out.push_back({static_cast<char32_t>(g.Codepoint), v[i].pos, v[i].col});
    // With the loop's own step this passes the glyph's four vertices; without a match the search
    // moves on by one.
    i += 3;
  }
  return out;
}

// The right and bottom edges are excluded, so adjoining rectangles never share a glyph. Blanks are
// missing: "Save as" reads "Saveas".
std::string drawn_text(const ImDrawList& list, ImVec2 min, ImVec2 max) {
  std::string out;
  for (const DrawnGlyph& g : drawn_glyphs(list))
    if (g.at.x >= min.x && g.at.y >= min.y && g.at.x < max.x && g.at.y < max.y) append_utf8(out, g.code);
  return out;
}

}  // namespace vel::test
