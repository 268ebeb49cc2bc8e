/*
 * Carries out the changes gathered in a GridRequests, adds input columns for DRD inputs and fits
 * the test values to the columns. Both removing and adding columns alter how many test values are
 * needed, so fit_test_values belongs after them.
 */
#include "dmn/grid_requests.hpp"

#include <algorithm>

#include "dmn/decision_table_edits.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

bool has_input_labelled(const DecisionTable& table, std::string_view name) {
  std::string_view trimmed = unicode_trim(name);
  return std::ranges::any_of(table.inputs,
                             [&](const Clause& input) { return unicode_trim(input.label) == trimmed; });
}

}  // namespace

// Leaves `delete_table` and `edited` to the caller; the answer does not cover them.
bool apply_grid_requests(DecisionTable& table, const GridRequests& requests) {
  const std::size_t inputs = table.inputs.size(), outputs = table.outputs.size(), rules = table.rules.size();
  if (requests.remove_input) remove_input_clause(table, *requests.remove_input);
  if (requests.remove_output) remove_output_clause(table, *requests.remove_output);
  if (requests.remove_rule) remove_rule(table, *requests.remove_rule);
  bool swapped = false;
  if (const auto& swap = requests.swap_rules) {
    // Worked out before the swap and against the rules left after the removal. A swap keeps the
    // counts compared below, and swapping two equal rules is no change.
    swapped = swap->first < table.rules.size() && swap->second < table.rules.size() &&
              table.rules[swap->first] != table.rules[swap->second];
    swap_rules(table, swap->first, swap->second);
  }
  return swapped || inputs != table.inputs.size() || outputs != table.outputs.size() ||
         rules != table.rules.size();
}

bool has_missing_drd_inputs(const DecisionTable& table, const std::vector<std::string>& drd_inputs) {
  return std::ranges::any_of(drd_inputs,
                             [&](const std::string& name) { return !has_input_labelled(table, name); });
}

void add_missing_drd_inputs(DecisionTable& table, const std::vector<std::string>& drd_inputs) {
  // Each name is looked up in the table as it has grown so far.
  for (const std::string& name : drd_inputs)
    if (!has_input_labelled(table, name)) add_input_clause(table, name);
}

void fit_test_values(std::vector<std::string>& values, const DecisionTable& table) {
  // Works at the end of the list: with two columns, the third of three values goes.
  values.resize(table.inputs.size());
}

}  // namespace vel
