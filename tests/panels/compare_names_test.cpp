#include "panels/compare_names.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vel {
namespace {

TEST(CompareNames, OrdersByLowerCaseThenBytes) {
  struct Case {
    const char* a;
    const char* b;
    std::strong_ordering expected;
  };
  Case cases[] = {
      {"apple", "Apple", std::strong_ordering::greater},  // equal lower-cased: the capital byte is smaller
      {"Zeta", "alpha", std::strong_ordering::greater},
      {"abc", "ABCD", std::strong_ordering::less},  // a prefix is less
      {"abc", "abc", std::strong_ordering::equal},
      {"", "a", std::strong_ordering::less},
      {"É", "é", std::strong_ordering::less},  // equal lower-cased, then C3 89 before C3 A9
      {"éa", "Éb", std::strong_ordering::less},
      {"Ölfass", "zeta", std::strong_ordering::greater},  // by code point after lower-casing
      {"a_b", "aB", std::strong_ordering::less},          // '_' (5F) before 'b' (62), not before 'B' (42)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(compare_names(c.a, c.b), c.expected);
    EXPECT_EQ(compare_names(c.b, c.a), 0 <=> c.expected);
  }
}

TEST(CompareNames, SortsCapitalsBesideTheirSmallLetters) {
  std::vector<std::string> names = {"b", "B", "a"};
  std::ranges::sort(names,
                    [](const std::string& x, const std::string& y) { return compare_names(x, y) < 0; });
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "b"}));
}

}  // namespace
}  // namespace vel
