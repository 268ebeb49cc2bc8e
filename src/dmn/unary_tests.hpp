#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/result.hpp"

namespace vel {

struct FeelNull {
  friend bool operator==(FeelNull, FeelNull) = default;
};

// One literal value. Values of different kinds are never equal and never ordered against each other.
using FeelValue = std::variant<FeelNull, double, bool, std::string>;

enum class FeelOrder { Less, Equal, Greater };

struct EqualTest {
  FeelValue value;
  friend bool operator==(const EqualTest&, const EqualTest&) = default;
};

// "<" is (Less, false), "<=" (Less, true), ">" (Greater, false), ">=" (Greater, true).
struct CompareTest {
  FeelValue value;
  FeelOrder ordering = FeelOrder::Less;
  bool or_equal = false;
  friend bool operator==(const CompareTest&, const CompareTest&) = default;
};

struct IntervalTest {
  FeelValue low;
  FeelValue high;
  bool low_closed = false;
  bool high_closed = false;
  friend bool operator==(const IntervalTest&, const IntervalTest&) = default;
};

using UnaryTest = std::variant<EqualTest, CompareTest, IntervalTest>;

// A parsed cell. An empty list matches every value and is never negated.
struct UnaryTests {
  std::vector<UnaryTest> tests;
  bool negated = false;
  friend bool operator==(const UnaryTests&, const UnaryTests&) = default;
};

// The help line the editor shows under the table.
inline constexpr std::string_view unary_tests_help =
    "Invoercellen zijn FEEL unary tests: - (alles), \"tekst\", 18, <18, >=65, [18..65], ]0..10[, \"a\",\"b\" "
    "of "
    "not(...)";

Result<UnaryTests> parse_unary_tests(std::string_view cell);
// The trimmed non-empty items of a comma list; commas inside double quotes, parentheses and brackets do not
// split.
std::vector<std::string> split_unary_tests(std::string_view text);
Result<UnaryTest> parse_unary_test(std::string_view item);
Result<FeelValue> parse_test_operand(std::string_view text);
// Never fails: what is no null, number or boolean word is a text.
FeelValue parse_feel_literal(std::string_view text);
// Removes one pair of double quotes around a text of two or more characters.
std::string_view strip_outer_quotes(std::string_view text);

std::optional<FeelOrder> feel_compare(const FeelValue& a, const FeelValue& b);
bool unary_test_matches(const UnaryTest& test, const FeelValue& value);
bool unary_tests_match(const UnaryTests& tests, const FeelValue& value);

}  // namespace vel
