#include "dmn/table_check.hpp"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string_view>
#include <utility>

#include "dmn/unary_tests.hpp"

namespace vel {

namespace {

// For every rule, the later rules with the same inputs, in rule order.
struct EqualInputs {
  std::vector<std::size_t> group_of;             // rule index to group
  std::vector<std::size_t> place_in_group;       // rule index to its place in the group
  std::vector<std::vector<std::size_t>> groups;  // rule indices, ascending
};

EqualInputs group_equal_inputs(const std::vector<Rule>& rules) {
  std::vector<std::size_t> order(rules.size());
  std::iota(order.begin(), order.end(), 0);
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

std::uint64_t hash_of_checked_parts(const DecisionTable& table) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&](std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  };
  const auto mix_text = [&](const std::string& text) {
    mix(text.size());
    mix(std::hash<std::string_view>{}(text));
  };
  const auto mix_texts = [&](const std::vector<std::string>& texts) {
    mix(texts.size());
    for (const std::string& text : texts) mix_text(text);
  };
  mix(static_cast<std::uint64_t>(table.hit_policy));
  mix(static_cast<std::uint64_t>(table.aggregation));
  for (const std::vector<Clause>* clauses : {&table.inputs, &table.outputs}) {
    mix(clauses->size());
    for (const Clause& clause : *clauses) {
      mix_text(clause.label);
      mix_text(clause.type_ref);
      mix_text(clause.allowed);
    }
  }
  mix(table.rules.size());
  for (const Rule& rule : table.rules) {
    mix_texts(rule.inputs);
    mix_texts(rule.outputs);
  }
  return hash;
}

TestRunLines lines_of_test_run(TestOutcome outcome) {
  if (TestFailed* failed = std::get_if<TestFailed>(&outcome)) return {true, {std::move(failed->text)}};
  TestMatched* matched = std::get_if<TestMatched>(&outcome);
  if (!matched) return {false, {"Geen regel past."}};
  TestRunLines shown;
  shown.lines.push_back("Regel " + join_with_comma(matched->rules) + " past.");
  for (ResultLine& line : matched->lines) {
    // A list's value, perhaps of millions of characters, has the room for the label in front of it.
    std::string text = std::move(line.value);
    text.insert(0, line.label + ": ");
    shown.lines.push_back(std::move(text));
  }
  return shown;
}

CheckedTable::Shape CheckedTable::shape_of(const DecisionTable& table) {
  return {table.hit_policy, table.aggregation, table.inputs.size(), table.outputs.size(), table.rules.size()};
}

bool CheckedTable::refresh(const DecisionTable& table, bool may_have_changed) {
  const Shape shape = shape_of(table);
  if (hash_ && !may_have_changed && shape == shape_) return false;
  const std::uint64_t hash = hash_of_checked_parts(table);
  if (hash_ == hash && shape == shape_) return false;
  messages_ = check_decision_table(table);
  hash_ = hash;
  shape_ = shape;
  ++generation_;
  test_values_.reset();
  return true;
}

const TestRunLines& CheckedTable::run(const DecisionTable& table,
                                      const std::vector<std::string>& test_values) {
  if (test_values_ != test_values) {
    run_ = lines_of_test_run(run_decision_table(table, test_values));
    test_values_ = test_values;
  }
  return run_;
}

}  // namespace vel
