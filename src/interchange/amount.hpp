#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vel {

// The text with only the digits, ",", "-" and "." kept.
std::string keep_number_chars(std::string_view text);
// The lenient reading of an amount of money: other characters are dropped, and a comma, when there is one,
// is the decimal separator (points are then thousands separators). None when no number remains.
std::optional<double> parse_amount(std::string_view text);

}  // namespace vel
