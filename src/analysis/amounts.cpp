#include "analysis/amounts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/decimal_text.hpp"
#include "model/numeric.hpp"

namespace vel {

namespace {

std::string grouped_digits(std::uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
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
  if (std::abs(product - std::trunc(product)) != 0.5) return rounded;
  const double error = std::fma(amount, 100.0, -product);  // the exact product is product + error
  return (error < 0) == (product > 0) && error != 0 ? std::trunc(product) : rounded;
}

}  // namespace

std::string format_euro(double amount) {
  const auto cents = saturate_cast<std::int64_t>(whole_cents(amount));
  // The magnitude of the lowest count does not fit a signed count.
  const std::uint64_t magnitude =
      cents < 0 ? static_cast<std::uint64_t>(-(cents + 1)) + 1 : static_cast<std::uint64_t>(cents);
  std::string text = "€ ";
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
