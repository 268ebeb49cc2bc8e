#include "analysis/amounts.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace vel {
namespace {

TEST(FormatEuro, DutchNotationWithCentsOnlyWhenNotZero) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, std::string> cases[] = {
      {0.0, "€ 0"},
      {1234.5, "€ 1.234,50"},
      {1e6, "€ 1.000.000"},
      {-0.5, "€ -0,50"},
      {0.004, "€ 0"},
      {-0.004, "€ 0"},
      {12.05, "€ 12,05"},
      {2.675, "€ 2,67"},  // stored as 2.67499999…, though times 100 it rounds to 267.5
      {-2.675, "€ -2,67"},
      {0.005, "€ 0,01"},  // stored as 0.00500000…1
      {1.005, "€ 1"},     // stored as 1.00499999…
      {0.125, "€ 0,13"},  // a true tie goes away from zero
      {-0.125, "€ -0,13"},
      {-1234567.891, "€ -1.234.567,89"},
      {123.0, "€ 123"},
      {std::numeric_limits<double>::quiet_NaN(), "€ 0"},
      {inf, "€ 92.233.720.368.547.758,07"},
      {-inf, "€ -92.233.720.368.547.758,08"},
      {1e300, "€ 92.233.720.368.547.758,07"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(format_euro(amount), text) << amount;
}

TEST(CostDecimalText, ShortestExactFormWithDecimalComma) {
  EXPECT_EQ(cost_decimal_text(1234.5), "1234,5");
  EXPECT_EQ(cost_decimal_text(1000), "1000");
  EXPECT_EQ(cost_decimal_text(0.1), "0,1");
  EXPECT_EQ(cost_decimal_text(1e21), "1000000000000000000000");
  EXPECT_EQ(cost_decimal_text(-2.5e-7), "-0,00000025");
}

}  // namespace
}  // namespace vel
