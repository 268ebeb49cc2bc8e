/*
 * Reads the numbers of cells and test values, and writes numbers back as text. Reading settles the
 * sign and the words first, then checks the syntax of all that remains, and only then lets
 * std::from_chars work out the value. Where that value leaves the double range, the text itself
 * decides between infinity and zero. Writing gives a plain decimal without an exponent.
 */
#include "dmn/feel_number.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/text/unicode.hpp"

namespace vel {

namespace {

bool equals_ignoring_ascii_case(std::string_view text, std::string_view word) {
  return std::ranges::equal(text, word, [](char a, char b) { return (a | 0x20) == b; });
}

// Where the syntax holds but the value lies beyond the double range: whether its leading digit stands at or
// above the units, which tells an overflow from an underflow.
bool magnitude_at_least_one(std::string_view digits_and_exponent) {
  std::size_t exponent_at = digits_and_exponent.find_first_of("eE");
  std::string_view mantissa = digits_and_exponent.substr(0, exponent_at);
  long long exponent = 0;
  if (exponent_at != std::string_view::npos) {
    std::string_view e = digits_and_exponent.substr(exponent_at + 1);
    bool negative = !e.empty() && e.front() == '-';
    if (!e.empty() && (e.front() == '-' || e.front() == '+')) e.remove_prefix(1);
    auto [end, ec] = std::from_chars(e.data(), e.data() + e.size(), exponent);
    // from_chars leaves `exponent` untouched in this case. Half the maximum keeps room to add
    // `leading` below without overflow.
    if (ec == std::errc::result_out_of_range) exponent = std::numeric_limits<long long>::max() / 2;
    if (negative) exponent = -exponent;
  }
  std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return false;
  // The power of ten of the first non-zero digit: 12 gives 1, 0.05 gives -2. So 12e400 comes to
  // 401, an overflow, and 0.05e-400 to -402, an underflow.
  long long leading =
      first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
  return leading + exponent >= 0;
}

// Whether `s` (no sign) is digits with an optional point and an optional exponent, with a digit before the
// exponent.
bool is_decimal_syntax(std::string_view s) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < s.size() && is_ascii_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') ++i;
  while (i < s.size() && is_ascii_digit(s[i])) ++i, ++digits;
  // Digits on both sides of the point count together: 5. and .5 pass, a lone point does not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_ascii_digit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> read_feel_number(std::string_view text) {
  std::string s(text);
  // 1,5 reads as 1.5, while 1,234.5 ends up with two points and is refused by the syntax check.
  std::ranges::replace(s, ',', '.');
  std::string_view unsigned_part = s;
  bool negative = false;
  if (!unsigned_part.empty() && (unsigned_part.front() == '+' || unsigned_part.front() == '-')) {
    negative = unsigned_part.front() == '-';
    unsigned_part.remove_prefix(1);
  }
  double sign = negative ? -1.0 : 1.0;
  if (equals_ignoring_ascii_case(unsigned_part, "inf") ||
      equals_ignoring_ascii_case(unsigned_part, "infinity"))
    return sign * std::numeric_limits<double>::infinity();
  if (equals_ignoring_ascii_case(unsigned_part, "nan")) return std::copysign(std::nan(""), sign);
  // from_chars alone would accept a second minus sign, as in +-5, and would stop quietly at
  // trailing text.
  if (!is_decimal_syntax(unsigned_part)) return std::nullopt;
  double value = 0.0;
  auto [end, ec] = std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), value);
  if (ec == std::errc::result_out_of_range)
    value = magnitude_at_least_one(unsigned_part) ? std::numeric_limits<double>::infinity() : 0.0;
  else if (ec != std::errc() || end != unsigned_part.data() + unsigned_part.size())
    return std::nullopt;
  return sign * value;
}

std::string format_feel_number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Catches minus zero too, which to_chars would write as -0.
  if (value == 0.0) return "0";
  // The longest fixed form of a double (the smallest subnormal) has 326 characters.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, end);
}

}  // namespace vel
