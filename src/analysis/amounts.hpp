#pragma once

#include <string>

namespace vel {

// An amount in euros in Dutch notation: "€ 1.234,50", "€ 1.000.000", "€ -0,50"; cents only when not zero.
// Rounds to whole cents half away from zero; NaN gives € 0 and amounts beyond the 64-bit count of cents its
// nearest limit.
std::string format_euro(double amount);

// A cost as its shortest exact decimal text with a decimal comma: "1234,5", "1000".
std::string cost_decimal_text(double cost);

}  // namespace vel
