#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dmn/test_run.hpp"
#include "model/decision_table.hpp"

namespace vel {

// Pairs of rules with the same inputs listed one by one; the rest is summed up in one line.
inline constexpr std::size_t max_listed_overlaps = 100;

// Warnings about the table itself, in rule order: input cells that do not parse, then (Unique only) pairs of
// rules whose inputs are stored alike, the first `max_listed_overlaps` of them, then their remaining number.
// Equal inputs are found by sorting, so the work grows with the table, not with the number of pairs.
std::vector<std::string> check_decision_table(const DecisionTable& table);

// The rule numbers (index plus one) joined by ", ".
std::string join_with_comma(const std::vector<std::size_t>& rules);

// The check and the test run of one table, worked out again only when the table or the test values differ
// from the copies kept of them: a frame of an unchanged table compares instead of parsing every cell.
class CheckedTable {
 public:
  // Takes the table as this frame's edits left it; answers whether it differs from the table taken before
  // (the first table taken is no change).
  bool refresh(const DecisionTable& table);
  // The check of the refreshed table.
  const std::vector<std::string>& messages() const { return messages_; }
  // The test run of the refreshed table on the test values.
  const TestOutcome& outcome(const std::vector<std::string>& test_values);
  // The lines of that test run when rules match: "Regel … past." and one "label: value" per result line;
  // kept with the run, so that a long line is not put together again each time it is shown.
  const std::vector<std::string>& matched_lines(const std::vector<std::string>& test_values);

 private:
  std::optional<DecisionTable> table_;
  std::vector<std::string> messages_;
  std::optional<std::vector<std::string>> test_values_;  // of the outcome; none after a change of the table
  TestOutcome outcome_;
  std::vector<std::string> matched_lines_;
};

}  // namespace vel
