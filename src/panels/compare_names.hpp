#pragma once

#include <compare>
#include <string_view>

namespace vel {

// The order of the repository list: lower-cased text (Unicode, by code point), then the texts' own bytes, so
// apple and Apple stand together with Apple first.
std::strong_ordering compare_names(std::string_view a, std::string_view b);

}  // namespace vel
