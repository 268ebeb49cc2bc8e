#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace vel {

// An amount in euros in Dutch notation: "€ 1.234,50", "€ 1.000.000", "€ -0,50"; cents only when not zero.
// Rounds to whole cents half away from zero; NaN gives € 0 and amounts beyond the 64-bit count of cents its
// nearest limit.
std::string format_euro(double amount);

// A cost as its shortest exact decimal text with a decimal comma: "1234,5", "1000".
std::string cost_decimal_text(double cost);

// A yearly cost as a Dutch user types it: a decimal comma, points only as thousands separators
// ("1.234,50", "1234,5", "1.500" is 1500), an optional "-" in front; blanks and a "€" sign are ignored. A
// blank text is no cost. Fails on anything else, "1.5" among it, with the message naming the text.
Result<std::optional<double>> read_cost_text(std::string_view text);

}  // namespace vel
