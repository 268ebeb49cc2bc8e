#pragma once

#include <string>
#include <variant>
#include <vector>

#include "dmn/unary_tests.hpp"
#include "model/decision_table.hpp"

namespace vel {

struct TestFailed {
  std::string text;
  friend bool operator==(const TestFailed&, const TestFailed&) = default;
};

struct TestNoMatch {
  friend bool operator==(TestNoMatch, TestNoMatch) = default;
};

struct ResultLine {
  std::string label;
  std::string value;
  friend bool operator==(const ResultLine&, const ResultLine&) = default;
};

struct TestMatched {
  std::vector<std::size_t> rules;  // indices of every matching rule, in rule order
  std::vector<ResultLine> lines;
  friend bool operator==(const TestMatched&, const TestMatched&) = default;
};

using TestOutcome = std::variant<TestFailed, TestNoMatch, TestMatched>;

// Match, no match, or the parse error of the first cell the matching reaches.
Result<bool> rule_matches(const Rule& rule, const std::vector<FeelValue>& values);

// Tries the table on one test value per input column (the list already fitted to the columns).
TestOutcome run_decision_table(const DecisionTable& table, const std::vector<std::string>& test_values);

}  // namespace vel
