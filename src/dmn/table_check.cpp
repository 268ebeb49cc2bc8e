/*
 * Finds the faults of a decision table that show without test values, and keeps them together with
 * the latest test run. CheckedTable holds copies of the table and the test values as the keys of
 * that cache. refresh comes first: it renews the messages and marks the run as stale when the
 * table differs. outcome then runs the table again only if the run is stale or the test values
 * differ, and builds the matched lines along with it.
 */
#include "dmn/table_check.hpp"

#include <algorithm>
#include <numeric>

#include "dmn/unary_tests.hpp"

namespace vel {

namespace {

// For every rule, the later rules with the same inputs, in rule order.
struct EqualInputs {
  std::vector<std::size_t> group_of;             // rule index to group
  std::vector<std::size_t> place_in_group;       // rule index to its place in the group
  std::vector<std::vector<std::size_t>> groups;  // rule indices, ascending
};

// Sorting brings equal inputs side by side, so comparing neighbours is enough to find the groups.
// With inputs A, B, A the order is 0, 2, 1, the groups are {0, 2} and {1}, and rule 2 has place 1
// in group 0.
EqualInputs group_equal_inputs(const std::vector<Rule>& rules) {
  std::vector<std::size_t> order(rules.size());
  std::iota(order.begin(), order.end(), 0);
  // The sort must be stable: it keeps equal rules in ascending order, so those behind a rule in
  // its group are the later ones.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rules[a].inputs < rules[b].inputs; });
  EqualInputs equal{std::vector<std::size_t>(rules.size()), std::vector<std::size_t>(rules.size()), {}};
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t rule = order[k];
    if (k == 0 || rules[order[k - 1]].inputs != rules[rule].inputs) equal.groups.emplace_back();
    equal.group_of[rule] = equal.groups.size() - 1;
    equal.place_in_group[rule] = equal.groups.back().size();
    equal.groups.back().push_back(rule);
  }
  return equal;
}

void add_overlaps(const std::vector<Rule>& rules, std::vector<std::string>& messages) {
  const EqualInputs equal = group_equal_inputs(rules);
  std::size_t listed = 0, unlisted = 0;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const std::vector<std::size_t>& group = equal.groups[equal.group_of[i]];
    const std::size_t later = group.size() - 1 - equal.place_in_group[i];
    // `listed` never passes the maximum, so the subtraction cannot wrap. Twenty rules alike make
    // 190 pairs: 100 are listed and 90 counted.
    const std::size_t shown = std::min(later, max_listed_overlaps - listed);
    for (std::size_t p = equal.place_in_group[i] + 1; p <= equal.place_in_group[i] + shown; ++p)
      messages.push_back("Regel " + std::to_string(i + 1) + " en " + std::to_string(group[p] + 1) +
                         " hebben dezelfde invoer; bij Unique mag maar één regel passen");
    listed += shown;
    unlisted += later - shown;
  }
  if (unlisted > 0)
    messages.push_back("En nog " + std::to_string(unlisted) + " paren regels met dezelfde invoer");
}

}  // namespace

std::vector<std::string> check_decision_table(const DecisionTable& table) {
  std::vector<std::string> messages;
  for (std::size_t n = 0; n < table.rules.size(); ++n) {
    const std::vector<std::string>& cells = table.rules[n].inputs;
    for (std::size_t j = 0; j < cells.size(); ++j) {
      Result<UnaryTests> parsed = parse_unary_tests(cells[j]);
      if (parsed) continue;
      // A rule may hold more cells than the table has input columns.
      std::string label = j < table.inputs.size() ? table.inputs[j].label : "?";
      messages.push_back("Regel " + std::to_string(n + 1) + ", " + label + ": " + parsed.error());
    }
  }
  if (table.hit_policy == HitPolicy::Unique) add_overlaps(table.rules, messages);
  return messages;
}

std::string join_with_comma(const std::vector<std::size_t>& rules) {
  std::string text;
  for (std::size_t rule : rules) {
    if (!text.empty()) text += ", ";
    text += std::to_string(rule + 1);
  }
  return text;
}

bool CheckedTable::refresh(const DecisionTable& table) {
  if (table_ == table) return false;
  // Must be read before `table_` is assigned, since afterwards it would always be true.
  const bool changed = table_.has_value();
  messages_ = check_decision_table(table);
  table_ = table;
  // Makes the next call of outcome run again, even on the same test values.
  test_values_.reset();
  return changed;
}

const TestOutcome& CheckedTable::outcome(const std::vector<std::string>& test_values) {
  if (test_values_ != test_values) {
    // Before the first refresh this runs an empty table, which gives TestNoMatch.
    outcome_ = run_decision_table(table_ ? *table_ : DecisionTable{}, test_values);
    test_values_ = test_values;
    matched_lines_.clear();
    if (const TestMatched* matched = std::get_if<TestMatched>(&outcome_)) {
      matched_lines_.push_back("Regel " + join_with_comma(matched->rules) + " past.");
      for (const ResultLine& line : matched->lines) matched_lines_.push_back(line.label + ": " + line.value);
    }
  }
  return outcome_;
}

const std::vector<std::string>& CheckedTable::matched_lines(const std::vector<std::string>& test_values) {
  // Called for its effect: it brings `matched_lines_` up to date.
  outcome(test_values);
  return matched_lines_;
}

}  // namespace vel
