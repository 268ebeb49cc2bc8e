#pragma once

#include <string>

namespace vel {

// The shortest decimal text that reads back as the same number, without exponent ("1234.5", "1000").
std::string shortest_fixed_text(double value);

}  // namespace vel
