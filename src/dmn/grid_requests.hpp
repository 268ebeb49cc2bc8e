#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/decision_table.hpp"

namespace vel {

// The changes the editor's grid asks for while it is drawn, applied once it is done, at most one of each, and
// whether it changed the table itself.
struct GridRequests {
  std::optional<std::size_t> remove_input;
  std::optional<std::size_t> remove_output;
  std::optional<std::size_t> remove_rule;
  std::optional<std::pair<std::size_t, std::size_t>> swap_rules;
  bool delete_table = false;
  bool edited = false;  // a control changed the table in place while it was drawn
};

// Removes the input column, then the output column, then the rule, then swaps the rules; answers whether
// the table changed.
bool apply_grid_requests(DecisionTable& table, const GridRequests& requests);

// Whether some DRD input, trimmed, equals the trimmed label of no input column.
bool has_missing_drd_inputs(const DecisionTable& table, const std::vector<std::string>& drd_inputs);
// Adds an input column for each DRD input that no column has yet, in DRD order, each at most once.
void add_missing_drd_inputs(DecisionTable& table, const std::vector<std::string>& drd_inputs);

// Pads the test values with empty texts, or cuts them, to one per input column.
void fit_test_values(std::vector<std::string>& values, const DecisionTable& table);

}  // namespace vel
