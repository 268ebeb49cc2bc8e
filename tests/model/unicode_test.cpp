#include "model/unicode.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(UnicodeTrim, TakesUnicodeWhiteSpaceFromBothEnds) {
  const struct {
    std::string_view text, trimmed;
  } cases[] = {
      {"  a b \t\n", "a b"},
      {"\r\f a", "a"},
      {"\v a \v", "\v a \v"},              // vertical tab is no white space here
      {"\u00a0\u3000naam\u2028", "naam"},  // no-break, ideographic and line separator spaces
      {"\xff a \xfe", "\xff a \xfe"},      // invalid bytes count as text
      {" \xc3", "\xc3"},                   // a cut-off character too
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(unicode_trim(c.text), c.trimmed) << c.text;
  EXPECT_TRUE(is_blank(" \u00a0\t"));
  EXPECT_FALSE(is_blank(" \v"));
}

}  // namespace
}  // namespace vel
