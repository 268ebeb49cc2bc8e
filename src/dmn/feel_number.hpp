#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vel {

// A decimal number as cells and test values write it: an optional sign, digits with an optional point (or a
// point followed by digits), an optional exponent, or the words inf, infinity and nan in any letter case.
// Every comma counts as a decimal point. None unless the whole text has that form; magnitudes beyond the
// double range read as the infinities, those below it as zero.
std::optional<double> read_feel_number(std::string_view text);

// Whole numbers below 1e15 without a point; others in the shortest decimal form that reads back the same,
// never with an exponent. Minus zero is "0"; NaN and the infinities are "NaN", "inf" and "-inf".
std::string format_feel_number(double value);

}  // namespace vel
