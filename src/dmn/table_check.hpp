#pragma once

#include <cstddef>
#include <cstdint>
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

// A hash of what the check and the test run read of a table: all but the annotations.
std::uint64_t hash_of_checked_parts(const DecisionTable& table);

// What the window shows of a test run: the failure's text; "Geen regel past."; or "Regel … past." and one
// "label: value" per result line, each put together once per run.
struct TestRunLines {
  bool failed = false;
  std::vector<std::string> lines;
  friend bool operator==(const TestRunLines&, const TestRunLines&) = default;
};

// The lines of an outcome; the values of its result lines are moved into them.
TestRunLines lines_of_test_run(TestOutcome outcome);

// The check and the test run of one table, worked out again only when the table may have changed in what
// they read: the caller tells when it may (an edit, or a change of the document that may touch the table);
// then a hash of that is compared with the one kept with the result. In other frames only the table's shape
// (hit policy, aggregation and numbers of columns and rules) is compared, so that a frame of an unchanged
// table costs neither a copy nor a pass over its texts.
class CheckedTable {
 public:
  // Takes the table as this frame left it; answers whether the check was worked out again.
  bool refresh(const DecisionTable& table, bool may_have_changed);
  // The check of the refreshed table.
  const std::vector<std::string>& messages() const { return messages_; }
  // Rises whenever the check is worked out again, so that what is kept of the messages follows them.
  std::uint64_t generation() const { return generation_; }
  // The test run of the refreshed table (passed again) on the test values, run again only when the table
  // was refreshed to another one or the values differ.
  const TestRunLines& run(const DecisionTable& table, const std::vector<std::string>& test_values);

 private:
  struct Shape {
    HitPolicy hit_policy = HitPolicy::Unique;
    Aggregation aggregation = Aggregation::List;
    std::size_t inputs = 0, outputs = 0, rules = 0;
    friend bool operator==(const Shape&, const Shape&) = default;
  };
  static Shape shape_of(const DecisionTable& table);

  std::optional<std::uint64_t> hash_;  // of the table checked; none before the first
  Shape shape_;
  std::uint64_t generation_ = 0;
  std::vector<std::string> messages_;
  std::optional<std::vector<std::string>> test_values_;  // of the run; none after a change of the table
  TestRunLines run_;
};

}  // namespace vel
