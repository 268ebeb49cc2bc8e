/*
 * Turns euro amounts into Dutch text and reads typed costs back into numbers. Writing goes through
 * a whole count of cents, so rounding is settled once, before any digit is produced. Reading
 * strips blanks and euro signs, checks the whole part and the fraction separately, and only then
 * builds a text with a decimal point for the number parser. The functions share no state.
 */
#include "analysis/amounts.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "model/numeric.hpp"
#include "model/text/decimal_text.hpp"

namespace vel {

namespace {

std::string grouped_digits(std::uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  // The first group takes the one to three digits left over, so the rest divides into threes:
  // "1234567" has a lead of 1 and becomes "1.234.567".
  const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (std::size_t i = lead; i < digits.size(); i += 3) {
    out += '.';
    out.append(digits, i, 3);
  }
  return out;
}

// The amount times 100 rounded half away from zero, from the exact product: 2.675 is stored just below
// 2.675, so it gives 267 even though the product rounds to 267.5 in floating point.
double whole_cents(double amount) {
  const double product = amount * 100.0;
  const double rounded = std::round(product);
  // Only an apparent tie needs the exact product. Infinity and NaN also leave here, since their
  // difference is NaN and never equals 0.5.
  if (std::abs(product - std::trunc(product)) != 0.5) return rounded;
  const double error = std::fma(amount, 100.0, -product);  // the exact product is product + error
  // An error pointing towards zero means the exact product lies short of the half, so the cents
  // are cut off instead of rounded up.
  return (error < 0) == (product > 0) && error != 0 ? std::trunc(product) : rounded;
}

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits of a whole part: plain digits, or one to three digits followed by groups of a point and three
// digits. None when the text is neither.
std::optional<std::string> whole_digits(std::string_view text) {
  std::string digits;
  std::size_t groups = 0;
  for (std::size_t at = 0;; ++groups) {
    const std::size_t point = text.find('.', at);
    const std::string_view group = text.substr(at, point == std::string_view::npos ? point : point - at);
    // A first group without a point after it may have any length, even none, which lets ",50"
    // through as an empty whole part. "1234.500" fails on its first group and "1.5" on its second.
    const bool fits = groups == 0 ? point == std::string_view::npos || (!group.empty() && group.size() <= 3)
                                  : group.size() == 3;
    if (!all_digits(group) || !fits) return std::nullopt;
    digits += group;
    if (point == std::string_view::npos) return digits;
    at = point + 1;
  }
}

std::string without_blanks_and_euro_sign(std::string_view text) {
  constexpr std::string_view euro = "€";
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    // The sign takes several bytes in UTF-8, so it is matched and skipped as a whole.
    if (text.substr(i, euro.size()) == euro) {
      i += euro.size();
    } else {
      if (text[i] != ' ' && text[i] != '\t') kept += text[i];
      ++i;
    }
  }
  return kept;
}

}  // namespace

Result<std::optional<double>> read_cost_text(std::string_view text) {
  using Read = Result<std::optional<double>>;
  const std::string kept = without_blanks_and_euro_sign(text);
  if (kept.empty()) return Read(std::nullopt);
  const auto refused = [&] {
    return Read::failure("Geen bedrag: \"" + std::string(text) + "\" (schrijf bijvoorbeeld 1.234,50)");
  };
  std::string_view rest = kept;
  const bool negative = rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  const std::size_t comma = rest.find(',');
  const std::string_view whole_text = rest.substr(0, comma);
  const std::string_view fraction =
      comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  const std::optional<std::string> whole = whole_digits(whole_text);
  // A comma needs digits on at least one side: "5," and ",5" pass, while "," and "-" are refused.
  // A second comma ends up in the fraction and fails the digit check.
  if (!whole || !all_digits(fraction) || (whole->empty() && fraction.empty())) return refused();
  std::string number = negative ? "-" : "";
  number += whole->empty() ? "0" : *whole;
  if (!fraction.empty()) number += "." + std::string(fraction);
  double value = 0;
  // The parser expects a decimal point whatever the locale, hence the rebuilt text: "1.234,50"
  // arrives as "1234.50". A number out of range is refused, not clamped.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return refused();
  return Read(value);
}

std::string format_euro(double amount) {
  const auto cents = saturate_cast<std::int64_t>(whole_cents(amount));
  // The magnitude of the lowest count does not fit a signed count.
  const std::uint64_t magnitude =
      cents < 0 ? static_cast<std::uint64_t>(-(cents + 1)) + 1 : static_cast<std::uint64_t>(cents);
  std::string text = "€ ";
  // The sign comes from the rounded count, so -0.001 gives "€ 0" without a minus, while -0.5 gives
  // 50 cents below zero and "€ -0,50".
  if (cents < 0) text += '-';
  text += grouped_digits(magnitude / 100);
  if (const std::uint64_t rest = magnitude % 100; rest != 0) {
    text += ',';
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
  }
  return text;
}

std::string cost_decimal_text(double cost) {
  std::string text = shortest_fixed_text(cost);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

}  // namespace vel
