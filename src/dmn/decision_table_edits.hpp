#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/decision_table.hpp"

namespace vel {

// The first table of a decision: Unique, List, an input column per label (or one "Invoer" when there are
// none), one output column named after the decision, and one rule of "-" inputs and an empty output.
DecisionTable new_decision_table(std::string_view decision_name,
                                 const std::vector<std::string>& input_labels);

// Shape changes that keep every rule as wide as the table.
void add_decision_rule(DecisionTable& table);
void add_input_clause(DecisionTable& table, std::string_view label);
void add_output_clause(DecisionTable& table);
// Out-of-range indices change nothing; the last output column stays.
void remove_input_clause(DecisionTable& table, std::size_t column);
void remove_output_clause(DecisionTable& table, std::size_t column);
void remove_rule(DecisionTable& table, std::size_t rule);
void swap_rules(DecisionTable& table, std::size_t a, std::size_t b);
// Pads each rule with "-" inputs and empty outputs to the table's columns and cuts what lies beyond them;
// answers whether a rule changed.
bool fit_rule_entries(DecisionTable& table);

// The allowed values of the first output column, highest priority first, unquoted.
std::vector<std::string> priority_list(const DecisionTable& table);
// The position in `priority` of the rule's first output, or none.
std::optional<std::size_t> output_priority_key(const DecisionTable& table,
                                               const std::vector<std::string>& priority, std::size_t rule);
// The rule indices ordered by their key, keys before none; ties keep the given order.
std::vector<std::size_t> sort_rules_by_output_priority(const DecisionTable& table,
                                                       std::vector<std::size_t> rules);

}  // namespace vel
