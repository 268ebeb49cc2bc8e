/*
 * Reads a number from loosely typed text: filter the characters, settle the decimal separator,
 * check the form strictly, then convert.
 */
#include "interchange/amount.hpp"

#include <charconv>
#include <cmath>

#include "model/text/unicode.hpp"

namespace vel {

namespace {

// An optional "-", digits and at most one ".", with digits on at least one side of the point.
bool is_plain_decimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  bool point = false, digit = false;
  for (char c : text) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (is_ascii_digit(c)) {
      digit = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::string keep_number_chars(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (is_ascii_digit(c) || c == ',' || c == '-' || c == '.') kept += c;
  return kept;
}

std::optional<double> parse_amount(std::string_view text) {
  std::string number = keep_number_chars(text);
  // "EUR 1.234,50" is filtered to "1.234,50" and becomes "1234.50"; without a comma, "1.234" keeps
  // its point and reads as 1.234.
  if (number.find(',') != std::string::npos) {
    std::erase(number, '.');
    for (char& c : number)
      if (c == ',') c = '.';
  }
  // Refuses what the filter lets through, such as a "-" between digits, or two commas, which have
  // become two points.
  if (!is_plain_decimal(number)) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace vel
