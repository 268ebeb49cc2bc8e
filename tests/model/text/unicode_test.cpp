#include "model/text/unicode.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(UnicodeTrim, TakesUnicodeWhiteSpaceFromBothEnds) {
  const struct {
    std::string_view text, trimmed;
  } cases[] = {
      {"  a b \t\n", "a b"},
      {"\r\f a", "a"},
      {"\v a \v\u0085", "a"},              // vertical tab and next line are white space
      {"\u00a0\u3000naam\u2028", "naam"},  // no-break, ideographic and line separator spaces
      {"\xff a \xfe", "\xff a \xfe"},      // invalid bytes count as text
      {" \xc3", "\xc3"},                   // a cut-off character too
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(unicode_trim(c.text), c.trimmed) << c.text;
  EXPECT_TRUE(is_blank(" \u00a0\t"));
  EXPECT_TRUE(is_blank(" \v\u0085\u2000\u202f"));
  EXPECT_FALSE(is_blank("\u200b"));  // zero-width space has no width of white space
  EXPECT_FALSE(is_blank("\u180e"));  // no longer a space character
}

}  // namespace
}  // namespace vel
