#include "model/text/decimal_text.hpp"

#include <charconv>

namespace vel {

std::string shortest_fixed_text(double value) {
  // Fixed notation of a double needs at most 309 integer digits, a sign, a point and 1074 fraction digits.
  char buffer[1100];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, written.ptr);
}

}  // namespace vel
