/*
 * Edits the shape of a decision table and orders its rules by output priority. Columns live in the
 * table's clause lists while each rule holds one entry per column at the same index, so every
 * column edit changes the clause list and then all rules. `fit_rule_entries` restores that match
 * for a table whose rules have other widths. The priority functions read the allowed values of the
 * first output column and turn a rule's first output into a position in that list.
 */
#include "dmn/decision_table_edits.hpp"

#include <algorithm>
#include <utility>

#include "dmn/unary_tests.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

constexpr std::string_view any_value = "-";

template <class T>
void remove_at(std::vector<T>& list, std::size_t index) {
  if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

DecisionTable new_decision_table(std::string_view decision_name,
                                 const std::vector<std::string>& input_labels) {
  DecisionTable table;
  table.outputs.push_back(Clause{std::string(decision_name), {}, {}});
  for (const std::string& label : input_labels) add_input_clause(table, label);
  if (table.inputs.empty()) add_input_clause(table, "Invoer");
  // Comes after the columns, because a new rule takes its width from them: two labels give a rule
  // with inputs "-" and "-" and one empty output.
  add_decision_rule(table);
  return table;
}

void add_decision_rule(DecisionTable& table) {
  table.rules.push_back(Rule{std::vector<std::string>(table.inputs.size(), std::string(any_value)),
                             std::vector<std::string>(table.outputs.size()),
                             {}});
}

void add_input_clause(DecisionTable& table, std::string_view label) {
  table.inputs.push_back(Clause{std::string(label), {}, {}});
  for (Rule& rule : table.rules) rule.inputs.emplace_back(any_value);
}

void add_output_clause(DecisionTable& table) {
  table.outputs.push_back(Clause{"Uitvoer", {}, {}});
  for (Rule& rule : table.rules) rule.outputs.emplace_back();
}

void remove_input_clause(DecisionTable& table, std::size_t column) {
  // Checked against the table before any rule is touched; otherwise a rule wider than the table
  // could lose an entry while no column went away.
  if (column >= table.inputs.size()) return;
  remove_at(table.inputs, column);
  for (Rule& rule : table.rules) remove_at(rule.inputs, column);
}

void remove_output_clause(DecisionTable& table, std::size_t column) {
  if (column >= table.outputs.size() || table.outputs.size() <= 1) return;
  remove_at(table.outputs, column);
  for (Rule& rule : table.rules) remove_at(rule.outputs, column);
}

void remove_rule(DecisionTable& table, std::size_t rule) {
  remove_at(table.rules, rule);
}

void swap_rules(DecisionTable& table, std::size_t a, std::size_t b) {
  if (a < table.rules.size() && b < table.rules.size()) std::swap(table.rules[a], table.rules[b]);
}

bool fit_rule_entries(DecisionTable& table) {
  bool changed = false;
  for (Rule& rule : table.rules) {
    // Rules that already fit are skipped, so the answer is true only when one was padded or cut.
    // With three input columns, a rule holding just "<5" becomes "<5", "-", "-".
    if (rule.inputs.size() == table.inputs.size() && rule.outputs.size() == table.outputs.size()) continue;
    rule.inputs.resize(table.inputs.size(), std::string(any_value));
    rule.outputs.resize(table.outputs.size());
    changed = true;
  }
  return changed;
}

std::vector<std::string> priority_list(const DecisionTable& table) {
  std::vector<std::string> list;
  if (table.outputs.empty()) return list;
  for (const std::string& item : split_unary_tests(table.outputs.front().allowed))
    list.emplace_back(strip_outer_quotes(item));
  return list;
}

std::optional<std::size_t> output_priority_key(const DecisionTable& table,
                                               const std::vector<std::string>& priority, std::size_t rule) {
  if (rule >= table.rules.size() || table.rules[rule].outputs.empty()) return std::nullopt;
  const std::vector<std::string>& outputs = table.rules[rule].outputs;
  // Trimmed before the quotes are stripped, since surrounding spaces would keep the quotes from
  // being outermost. The comparison that follows is exact, so case matters, and a value listed
  // twice gives its first position.
  std::string_view value = strip_outer_quotes(unicode_trim(outputs.front()));
  auto found = std::ranges::find(priority, value);
  if (found == priority.end()) return std::nullopt;
  return static_cast<std::size_t>(found - priority.begin());
}

std::vector<std::size_t> sort_rules_by_output_priority(const DecisionTable& table,
                                                       std::vector<std::size_t> rules) {
  std::vector<std::string> priority = priority_list(table);
  std::vector<std::pair<std::size_t, std::size_t>> keyed;  // (key, rule); none sorts after every position
  keyed.reserve(rules.size());
  for (std::size_t rule : rules)
    keyed.emplace_back(output_priority_key(table, priority, rule).value_or(priority.size()), rule);
  // Compares the key alone; comparing whole pairs would order ties by rule index instead of by the
  // order given.
  std::ranges::stable_sort(keyed, {}, &std::pair<std::size_t, std::size_t>::first);
  for (std::size_t i = 0; i < keyed.size(); ++i) rules[i] = keyed[i].second;
  return rules;
}

}  // namespace vel
