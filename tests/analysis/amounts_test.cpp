/*
 * Checks how euro amounts are written out and how typed text is read back as a cost. Each test
 * feeds literal inputs to a function and compares the whole result, so rounding, separators and
 * sign are all fixed here. The last test joins writer and reader: what cost_decimal_text writes
 * for its sample costs, read_cost_text must turn into the very same double.
 */
#include "analysis/amounts.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vel {
namespace {

TEST(FormatEuro, DutchNotationWithCentsOnlyWhenNotZero) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // A result that rounds to zero loses its minus sign, as -0.004 shows, and not-a-number gives
  // zero. Infinity and 1e300 stop at the largest signed 64-bit count of cents,
  // 9223372036854775807.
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

TEST(ReadCostText, DutchNotationWithPointsAsThousandsSeparators) {
  // The outer result tells whether the text could be read, the inner optional whether it held a
  // cost: blank text succeeds and gives no cost.
  const std::pair<std::string_view, std::optional<double>> read[] = {
      {"1234,5", 1234.5},    {"1.234,50", 1234.5},   {"1.500", 1500.0},   {"1.000.000", 1e6},
      {"12", 12.0},          {"0,25", 0.25},         {",5", 0.5},         {"1234,", 1234.0},
      {"-1.234,5", -1234.5}, {"€ 1.234,50", 1234.5}, {" 1 500 ", 1500.0}, {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const auto& [text, cost] : read) {
    const auto result = read_cost_text(text);
    ASSERT_TRUE(result) << text;
    EXPECT_EQ(*result, cost) << text;
  }
  // Four hundred nines lie beyond the largest double, about 1.8e308, so this text is refused
  // although it holds digits only.
  const std::string huge(400, '9');
  // A point that cannot separate thousands, letters, two commas, a lone sign: no amount.
  const std::string_view refused[] = {"1.5",   "12.34", "1234.500", "1..500", "1.500.", ".500", "12abc",
                                      "1,2,3", "-",     ",",        "1-2",    "1e3",    huge};
  for (std::string_view text : refused) EXPECT_FALSE(read_cost_text(text)) << text;
  EXPECT_EQ(read_cost_text("12abc").error(), "Geen bedrag: \"12abc\" (schrijf bijvoorbeeld 1.234,50)");
}

TEST(ReadCostText, ReadsBackEveryShownCost) {
  for (double cost : {1234.5, 1000.0, 0.1, -2.5e-7, 1e21, 1.0 / 3})
    EXPECT_EQ(*read_cost_text(cost_decimal_text(cost)), cost) << cost;
}

}  // namespace
}  // namespace vel
