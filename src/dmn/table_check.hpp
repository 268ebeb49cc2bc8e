#pragma once

#include <string>
#include <vector>

#include "model/decision_table.hpp"

namespace vel {

// Warnings about the table itself, in rule order: input cells that do not parse, then (Unique only) pairs of
// rules whose inputs are stored alike.
std::vector<std::string> check_decision_table(const DecisionTable& table);

// The rule numbers (index plus one) joined by ", ".
std::string join_with_comma(const std::vector<std::size_t>& rules);

}  // namespace vel
