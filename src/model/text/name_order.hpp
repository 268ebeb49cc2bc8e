#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "model/decision_table.hpp"

namespace vel {

// The text a name sorts by, lower-cased (Unicode) once: sorts compare these keys instead of lower-casing both
// names on every comparison.
std::string name_sort_key(std::string_view name);
// Name order: lower-cased text (Unicode), then byte by byte. Names equal after lower-casing are not before
// each other, so stable sorts keep their previous order.
bool is_name_before(std::string_view a, std::string_view b);
// Rename suggestions: names whose lower-cased text begins with the typed text come first, then name order.
bool is_suggestion_before(std::string_view typed, std::string_view a, std::string_view b);
// The rule's place in priority order: the position of its first output among the allowed values; rules
// without an output, with one that is not allowed, or beyond the list come last.
std::size_t output_priority_key(std::span<const Rule> rules, std::span<const std::string> allowed,
                                std::size_t rule_index);

}  // namespace vel
