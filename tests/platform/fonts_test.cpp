/*
 * Checks that the built font atlas has a glyph for the non-ASCII characters in the string and
 * character literals of the program's sources. A small scanner walks each .cpp and .hpp file under
 * src and gathers code points into one map, which is then looked up in the merged font. A new
 * symbol in a literal thus fails here until the fonts cover it.
 */
#include "platform/fonts.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace vel {
namespace {

// The code points above ASCII inside the string literals of a source text, with the first place each is
// found. Comments are skipped; a literal's escapes are stepped over.
void collect_literal_code_points(const std::string& text, const std::string& file,
                                 std::map<char32_t, std::string>& found) {
  // The state says what the current byte belongs to, so quotes inside comments and slashes inside
  // literals change nothing.
  enum class In { Code, String, Char, LineComment, BlockComment } in = In::Code;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (in) {
      case In::Code:
        if (c == '"') in = In::String;
        if (c == '\'') in = In::Char;
        if (c == '/' && next == '/') in = In::LineComment;
        if (c == '/' && next == '*') in = In::BlockComment;
        break;
      case In::LineComment:
        if (c == '\n') in = In::Code;
        break;
      case In::BlockComment:
        // Steps over the slash as well, so that it cannot open another comment together with the
        // character after it.
        if (c == '*' && next == '/') in = In::Code, ++i;
        break;
      case In::String:
      case In::Char: {
        // Skipping the escaped character keeps an escaped quote from ending the literal.
        if (c == '\\') {
          ++i;
          break;
        }
        // A line end also closes the literal, so a lone apostrophe, as in a digit separator,
        // misleads the scan no further than its own line.
        if ((in == In::String && c == '"') || (in == In::Char && c == '\'') || c == '\n') {
          in = In::Code;
          break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) break;
        // The lead byte tells how many continuation bytes follow, and the mask keeps its payload
        // bits. For ⇧, bytes E2 87 A7, extra is 2 and the mask 0x0F: 0x2, then 0x87, then 0x21E7.
        const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
        char32_t code = byte & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
          code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += extra;
        found.emplace(code, file);
        break;
      }
    }
  }
}

TEST(Fonts, EveryCharacterTheProgramWritesHasAGlyph) {
  ImFontAtlas atlas;
  add_fonts(atlas);
  ASSERT_TRUE(atlas.Build());
  ASSERT_EQ(atlas.Fonts.Size, 1);  // the symbols are merged into the one font
  const ImFont* font = atlas.Fonts[0];

  std::map<char32_t, std::string> found;
  const std::filesystem::path sources = std::filesystem::path(VELMORAND_TEST_SOURCES) / ".." / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".hpp") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    collect_literal_code_points(text, entry.path().filename().string(), found);
  }
  // Without this, a wrong source path or a broken scan that finds nothing would let the loop below
  // pass.
  EXPECT_TRUE(found.contains(U'⇧'));  // the scan reaches the program's texts
  for (const auto& [code, file] : found)
    EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(code)), nullptr)
        << "U+" << std::hex << static_cast<unsigned>(code) << " in " << file;
}

}  // namespace
}  // namespace vel
