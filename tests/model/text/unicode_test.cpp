#include "model/text/unicode.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vel {
namespace unicode_test {

// GLib's lower-casing of each valid run of the text at once, so that characters see their neighbours;
// invalid bytes and null bytes pass through.
std::string lowered_by_glib(std::string_view text) {
  std::string out;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (at < end) {
    const char* valid_end = nullptr;
    g_utf8_validate(at, end - at, &valid_end);
    if (valid_end > at) {
      gchar* lower = g_utf8_strdown(at, valid_end - at);
      out += lower;
      g_free(lower);
    } else {
      out += *valid_end++;  // an invalid or null byte
    }
    at = valid_end;
  }
  return out;
}

}  // namespace unicode_test

namespace {

using unicode_test::lowered_by_glib;

TEST(UnicodeLower, LowersEveryCharacterAsGlibDoes) {
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c == 0xD800) c = 0xE000;
    std::string alone;
    append_utf8(alone, c);
    const std::string lowered = unicode_lower(alone);
    ASSERT_EQ(lowered, lowered_by_glib(alone)) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_TRUE(is_unicode_lower_of(lowered, alone)) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

// Texts drawn from pieces that lower-case in every way: unchanged, to a form of another length, by the
// neighbours (the capital sigma), invalid bytes and null bytes among them, and ASCII runs long and short.
TEST(UnicodeLower, LowersTextsAsGlibDoesAndReadsThemBack) {
  const std::vector<std::string> pieces = {"a",
                                           "Z",
                                           "Klantportaal ",
                                           "cliënt",
                                           "É",
                                           "é",
                                           "\u0130",
                                           "\u212a",
                                           "\u03a3",
                                           "\u03a3a",
                                           "\u03c3",
                                           "Ω",
                                           "\u01c5",
                                           "Д",
                                           "д",
                                           "\xff",
                                           "\xc3",
                                           std::string(1, '\0'),
                                           "  ",
                                           "\n",
                                           "ǅ",
                                           "ẞ",
                                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                           "0123456789@[`{",
                                           "\U0001e900",
                                           "\U0001f600"};
  std::mt19937 random(47);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 12);
    for (int k = 0; k < count; ++k) text += pieces[random() % pieces.size()];
    const std::string lowered = unicode_lower(text);
    ASSERT_EQ(lowered, lowered_by_glib(text)) << text;
    std::string appended = "voor";
    append_unicode_lower(appended, text);
    ASSERT_EQ(appended, "voor" + lowered);
    ASSERT_TRUE(is_unicode_lower_of(lowered, text)) << text;
    // Any other text is not read as the lowered one.
    std::string other = lowered;
    switch (round % 4) {
      case 0:
        other += 'x';
        break;
      case 1:
        if (!other.empty())
          other.pop_back();
        else
          other = "x";
        break;
      case 2:
        if (!other.empty())
          other[random() % other.size()] ^= 0x20;
        else
          other = "a";
        break;
      case 3:
        other = text;
        break;
    }
    EXPECT_EQ(is_unicode_lower_of(other, text), other == lowered) << text << " / " << other;
  }
}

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
