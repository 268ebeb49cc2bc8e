/*
 * Turns the text of an input cell into tests and matches them against a value. parse_unary_tests
 * takes off not(...), splits the rest at its commas and hands each item to parse_unary_test, whose
 * operands end in parse_feel_literal. Test values go through parse_feel_literal as well, so both
 * sides get their kinds by the same rules. All matching rests on feel_compare, where values
 * without an order match no test. Negation is applied last, to the list as a whole.
 */
#include "dmn/unary_tests.hpp"

#include <cmath>

#include "dmn/feel_number.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

std::string in_quotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string interval_error(std::string_view item) {
  return in_quotes(item) + " is geen geldig bereik, zoals [1..10]";
}

// Needs values with a total order. NaN would come out as Equal, so feel_compare keeps it away from
// here.
template <class T>
FeelOrder order_of(const T& a, const T& b) {
  if (a < b) return FeelOrder::Less;
  if (b < a) return FeelOrder::Greater;
  return FeelOrder::Equal;
}

// The value's order against a bound is `wanted`, or equal where equality is allowed.
bool ordered(const FeelValue& value, const FeelValue& bound, FeelOrder wanted, bool or_equal) {
  std::optional<FeelOrder> order = feel_compare(value, bound);
  return order && (*order == wanted || (*order == FeelOrder::Equal && or_equal));
}

// `item` must not be empty. A bracket turned away from the interval leaves its bound out, as a
// parenthesis does: ]0..10[ holds neither 0 nor 10. Bounds are not checked against each other, so
// [10..1] parses but matches nothing.
Result<UnaryTest> parse_interval(std::string_view item) {
  char first = item.front();
  char last = item.back();
  bool closes = last == ')' || last == '[' || last == ']';
  std::string_view inner = item.size() > 1 ? item.substr(1, item.size() - 2) : std::string_view();
  std::size_t dots = inner.find("..");
  if (item.size() < 2 || !closes || dots == std::string_view::npos)
    return refuse<UnaryTest>(interval_error(item));
  Result<FeelValue> low = parse_test_operand(inner.substr(0, dots));
  if (!low) return refuse<UnaryTest>(low.error());
  Result<FeelValue> high = parse_test_operand(inner.substr(dots + 2));
  if (!high) return refuse<UnaryTest>(high.error());
  return UnaryTest(IntervalTest{std::move(*low), std::move(*high), first == '[', last == ']'});
}

}  // namespace

Result<UnaryTests> parse_unary_tests(std::string_view cell) {
  std::string_view trimmed = unicode_trim(cell);
  if (trimmed.empty() || trimmed == "-") return UnaryTests{};
  UnaryTests result;
  std::string_view body = trimmed;
  if (trimmed.size() >= 5 && trimmed.starts_with("not(") && trimmed.ends_with(")")) {
    result.negated = true;
    // Drops the four characters of "not(" and the final parenthesis: not(1,2) has 8 characters,
    // and the 3 from position 4 are 1,2.
    body = trimmed.substr(4, trimmed.size() - 5);
  }
  for (const std::string& item : split_unary_tests(body)) {
    Result<UnaryTest> test = parse_unary_test(item);
    if (!test) return refuse<UnaryTests>(test.error());
    result.tests.push_back(std::move(*test));
  }
  // An empty list would match every value, so cells such as a lone comma or not() must be refused
  // here.
  if (result.tests.empty()) return refuse<UnaryTests>(in_quotes(trimmed) + " is geen test");
  return result;
}

// Quotes and brackets stay in the items, as the later parsing needs them. The cell 1,5 becomes two
// tests, 1 and 5, while [1,5..3] keeps its comma and gets 1.5 as its low bound.
std::vector<std::string> split_unary_tests(std::string_view text) {
  std::vector<std::string> items;
  std::string current;
  bool in_quotes = false;
  int depth = 0;
  auto finish = [&] {
    std::string_view item = unicode_trim(current);
    if (!item.empty()) items.emplace_back(item);
    current.clear();
  };
  for (char c : text) {
    if (c == '"') {
      in_quotes = !in_quotes;
    } else if (!in_quotes && (c == '(' || c == '[')) {
      ++depth;
    } else if (!in_quotes && (c == ')' || c == ']')) {
      // An interval that opens with ] takes the depth below zero, and ]0..10] leaves it at -2. The
      // comma test therefore asks for zero or less, or the items after it would not be split off.
      --depth;
    } else if (!in_quotes && c == ',' && depth <= 0) {
      finish();
      continue;
    }
    current += c;
  }
  finish();
  return items;
}

Result<UnaryTest> parse_unary_test(std::string_view item) {
  std::string_view t = unicode_trim(item);
  struct Operator {
    std::string_view text;
    FeelOrder ordering;
    bool or_equal;
  };
  // The longer operators must come first: otherwise <=18 would be read as < with the text =18 as
  // its operand.
  static constexpr Operator operators[] = {{"<=", FeelOrder::Less, true},
                                           {">=", FeelOrder::Greater, true},
                                           {"<", FeelOrder::Less, false},
                                           {">", FeelOrder::Greater, false}};
  for (const Operator& op : operators) {
    if (!t.starts_with(op.text)) continue;
    Result<FeelValue> operand = parse_test_operand(t.substr(op.text.size()));
    if (!operand) return refuse<UnaryTest>(operand.error());
    return UnaryTest(CompareTest{std::move(*operand), op.ordering, op.or_equal});
  }
  if (t.starts_with("=")) {
    Result<FeelValue> operand = parse_test_operand(t.substr(1));
    if (!operand) return refuse<UnaryTest>(operand.error());
    return UnaryTest(EqualTest{std::move(*operand)});
  }
  if (!t.empty() && (t.front() == '(' || t.front() == '[' || t.front() == ']')) return parse_interval(t);
  // Without this, 1..10 written without brackets would pass as a plain text to be equal to.
  if (t.find("..") != std::string_view::npos) return refuse<UnaryTest>(interval_error(t));
  Result<FeelValue> operand = parse_test_operand(t);
  if (!operand) return refuse<UnaryTest>(operand.error());
  return UnaryTest(EqualTest{std::move(*operand)});
}

Result<FeelValue> parse_test_operand(std::string_view text) {
  std::string_view t = unicode_trim(text);
  if (t.empty()) return refuse<FeelValue>("waarde ontbreekt");
  // Refuses a quote at one end only, which parse_feel_literal would take as part of the text. A
  // lone quote is both first and last character, so it needs its own check.
  if (t == "\"" || ((t.front() == '"') != (t.back() == '"')))
    return refuse<FeelValue>("aanhalingsteken mist in " + std::string(t));
  return parse_feel_literal(t);
}

// The order decides the kind. Quotes come off last, so "18" in quotes is a text and does not equal
// the number 18. The words are case-sensitive: ja is a boolean, Ja a text.
FeelValue parse_feel_literal(std::string_view text) {
  std::string_view t = unicode_trim(text);
  if (t.empty() || t == "null") return FeelNull{};
  if (std::optional<double> number = read_feel_number(t)) return *number;
  if (t == "ja" || t == "true" || t == "waar") return true;
  if (t == "nee" || t == "false" || t == "onwaar") return false;
  return std::string(strip_outer_quotes(t));
}

std::string_view strip_outer_quotes(std::string_view text) {
  // The size check keeps a lone quote from counting as both ends, which would make size() - 2
  // wrap.
  if (text.size() > 1 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

// None means that there is no order: the kinds differ or one side is NaN. Two nulls are equal,
// false comes before true, and texts compare by their bytes, so Z comes before a.
std::optional<FeelOrder> feel_compare(const FeelValue& a, const FeelValue& b) {
  if (a.index() != b.index()) return std::nullopt;
  if (const double* x = std::get_if<double>(&a)) {
    double y = std::get<double>(b);
    if (std::isnan(*x) || std::isnan(y)) return std::nullopt;
    return order_of(*x, y);
  }
  if (const bool* x = std::get_if<bool>(&a)) return order_of(*x, std::get<bool>(b));
  if (const std::string* x = std::get_if<std::string>(&a)) return order_of(*x, std::get<std::string>(b));
  return FeelOrder::Equal;
}

bool unary_test_matches(const UnaryTest& test, const FeelValue& value) {
  if (const EqualTest* equal = std::get_if<EqualTest>(&test))
    return feel_compare(value, equal->value) == FeelOrder::Equal;
  if (const CompareTest* compare = std::get_if<CompareTest>(&test))
    return ordered(value, compare->value, compare->ordering, compare->or_equal);
  const IntervalTest& interval = std::get<IntervalTest>(test);
  // [18..65[ matches 18, as equality is allowed at the low bound, but not 65.
  return ordered(value, interval.low, FeelOrder::Greater, interval.low_closed) &&
         ordered(value, interval.high, FeelOrder::Less, interval.high_closed);
}

bool unary_tests_match(const UnaryTests& tests, const FeelValue& value) {
  if (tests.tests.empty()) return true;
  bool any = false;
  for (const UnaryTest& test : tests.tests) any = any || unary_test_matches(test, value);
  // For not(1,2) and the value 3, `any` is false and `negated` true, so the cell matches. A value
  // of another kind than the operands matches a negated list too.
  return any != tests.negated;
}

}  // namespace vel
