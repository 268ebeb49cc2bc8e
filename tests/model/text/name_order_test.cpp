/*
 * Tests three orderings: names by lower case and then bytes, suggestions with typed-prefix matches
 * first, and a sort key for a rule's output by its place in a list of allowed values. The two
 * comparisons must be strict: names equal but for case come before each other in neither
 * direction.
 */
#include "model/text/name_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace vel {
namespace {

TEST(NameOrder, LowerCasedThenBytes) {
  EXPECT_FALSE(is_name_before("Beta", "alpha"));
  EXPECT_TRUE(is_name_before("alpha", "Beta"));
  EXPECT_FALSE(is_name_before("Alpha", "alpha"));
  EXPECT_FALSE(is_name_before("alpha", "Alpha"));
  EXPECT_TRUE(is_name_before("Kant", "kantoor"));
  EXPECT_TRUE(is_name_before("", "a"));
  // Bytes compare unsigned: non-ASCII after ASCII; Unicode lower case folds Ä with ä.
  EXPECT_TRUE(is_name_before("z", "\u00e4"));
  EXPECT_FALSE(is_name_before("\u00c4", "\u00e4"));
  EXPECT_FALSE(is_name_before("\u00e4", "\u00c4"));
}

TEST(NameOrder, StableSortKeepsEqualNamesInPlace) {
  std::vector<std::string> names{"beta", "Alpha", "alpha", "ALPHA"};
  // The three spellings of alpha are equal to the comparison, so they stay in input order and only
  // beta moves.
  std::ranges::stable_sort(names, is_name_before);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "ALPHA", "beta"}));
}

TEST(SuggestionOrder, TypedPrefixComesFirst) {
  EXPECT_TRUE(is_suggestion_before("ka", "Kantoor", "Akte"));
  EXPECT_FALSE(is_suggestion_before("ka", "Akte", "Kantoor"));
  // When both names match, or neither does as in the next line, name order decides.
  EXPECT_TRUE(is_suggestion_before("ka", "Kaas", "Kantoor"));
  EXPECT_TRUE(is_suggestion_before("ka", "Akte", "Zee"));
  EXPECT_FALSE(is_suggestion_before("ka", "Kaas", "kaas"));
  // The typed text is used as given: in capitals it matches no lower-cased name.
  EXPECT_TRUE(is_suggestion_before("KA", "Akte", "Kantoor"));
}

TEST(OutputPriorityKey, PositionAmongAllowedValues) {
  const std::vector<std::string> allowed{"laag", "midden", "hoog"};
  // Seven rules, so index 7 below is past the end. Spaces and a pair of quotes around a value are
  // dropped, which makes the first one hoog at place 2; a lone quote stays, and case counts.
  const std::vector<Rule> rules{
      {{"x"}, {" \"hoog\" "}, ""}, {{"x"}, {"midden", "hoog"}, ""},
      {{"x"}, {"onbekend"}, ""},   {{"x"}, {}, ""},
      {{"x"}, {"\""}, ""},         {{"x"}, {"\"laag"}, ""},
      {{"x"}, {"Laag"}, ""},
  };
  // The key of a value without a place, which sorts it behind the allowed ones.
  constexpr std::size_t last = std::numeric_limits<std::size_t>::max();
  EXPECT_EQ(output_priority_key(rules, allowed, 0), 2u);
  EXPECT_EQ(output_priority_key(rules, allowed, 1), 1u);
  EXPECT_EQ(output_priority_key(rules, allowed, 2), last);
  EXPECT_EQ(output_priority_key(rules, allowed, 3), last);
  EXPECT_EQ(output_priority_key(rules, allowed, 4), last);
  EXPECT_EQ(output_priority_key(rules, allowed, 5), last);
  EXPECT_EQ(output_priority_key(rules, allowed, 6), last);
  EXPECT_EQ(output_priority_key(rules, allowed, 7), last);

  // Once the allowed list holds the lone quotes, the same rules find them.
  const std::vector<std::string> with_quote{"\"", "\"laag"};
  EXPECT_EQ(output_priority_key(rules, with_quote, 4), 0u);
  EXPECT_EQ(output_priority_key(rules, with_quote, 5), 1u);
}

}  // namespace
}  // namespace vel
