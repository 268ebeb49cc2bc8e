#include "document/json/json_parse.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

// Each sequence is judged where it stands: first, straddling the eight-byte blocks of plain text, and last.
TEST(Utf8Check, AcceptsEveryScalarValueInItsShortestFormOnly) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"a", true},
      {"\xc3\xa9", true},
      {"\xe2\x82\xac", true},
      {"\xf0\x9f\x98\x80", true},
      {"\xf4\x8f\xbf\xbf", true},  // U+10FFFF
      {"\xef\xbb\xbf", true},      // a byte-order mark is text like any other
      {std::string(1, '\0'), true},
      {"\xe9", false},
      {"\x80", false},
      {"\xc0\xaf", false},          // overlong
      {"\xe0\x80\xaf", false},      // overlong
      {"\xf0\x80\x80\xaf", false},  // overlong
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // above U+10FFFF
      {"\xf5\x80\x80\x80", false},
      {"\xc3", false},  // cut short
      {"\xe2\x82", false},
      {"\xc3\x28", false},
  };
  for (const auto& c : cases) {
    for (std::size_t before : {0, 5, 7, 8, 15, 16}) {
      std::string text = std::string(before, 'x') + c.bytes;
      EXPECT_EQ(is_valid_utf8(text), c.valid) << before << " bytes before case " << &c - cases;
      if (c.bytes.empty()) continue;
      EXPECT_EQ(is_valid_utf8(text + std::string(9, 'y')), c.valid)
          << before << " bytes before case " << &c - cases;
    }
  }
}

}  // namespace
}  // namespace vel
