#include "dmn/grid_requests.hpp"

#include <gtest/gtest.h>

#include "dmn/decision_table_edits.hpp"

namespace vel {
namespace {

using Texts = std::vector<std::string>;

TEST(GridRequests, AppliedInTheirOrderAfterTheGrid) {
  DecisionTable t = new_decision_table("Uit", {"A", "B"});
  add_decision_rule(t);
  add_output_clause(t);
  t.rules[0] = Rule{{"1", "2"}, {"x", "y"}, "eerste"};
  t.rules[1] = Rule{{"3", "4"}, {"z", "w"}, "tweede"};
  GridRequests requests;
  requests.remove_input = 0;
  requests.remove_output = 1;
  requests.swap_rules = {{0, 1}};
  EXPECT_TRUE(apply_grid_requests(t, requests));
  EXPECT_EQ(t.rules, (std::vector<Rule>{Rule{{"4"}, {"z"}, "tweede"}, Rule{{"2"}, {"x"}, "eerste"}}));
  // The only output column and the last input column: the first stays, the second goes.
  EXPECT_TRUE(apply_grid_requests(t, GridRequests{0, 0, 1, std::nullopt, false}));
  EXPECT_EQ(t.outputs.size(), 1u);
  EXPECT_TRUE(t.inputs.empty());
  EXPECT_EQ(t.rules, (std::vector<Rule>{Rule{{}, {"z"}, "tweede"}}));
}

// Requests that leave the table as it was answer so: the last output column, a rule past the end, and
// rules swapped with themselves or with an equal rule.
TEST(GridRequests, AnswerWhetherTheTableChanged) {
  DecisionTable t = new_decision_table("Uit", {"A"});
  add_decision_rule(t);
  EXPECT_FALSE(
      apply_grid_requests(t, GridRequests{std::nullopt, 0, 5, std::pair<std::size_t, std::size_t>{0, 1}}));
  EXPECT_FALSE(apply_grid_requests(
      t, GridRequests{std::nullopt, std::nullopt, std::nullopt, std::pair<std::size_t, std::size_t>{1, 1}}));
  t.rules[1].annotation = "anders";
  EXPECT_TRUE(apply_grid_requests(
      t, GridRequests{std::nullopt, std::nullopt, std::nullopt, std::pair<std::size_t, std::size_t>{0, 1}}));
  EXPECT_EQ(t.rules[0].annotation, "anders");
}

TEST(GridRequests, DrdInputsAreAddedOnceAndOnlyWhenMissing) {
  DecisionTable t = new_decision_table("Uit", {" Leeftijd "});
  EXPECT_FALSE(has_missing_drd_inputs(t, {"Leeftijd"}));
  EXPECT_FALSE(has_missing_drd_inputs(t, {}));
  EXPECT_TRUE(has_missing_drd_inputs(t, {"Leeftijd", "leeftijd"}));
  add_missing_drd_inputs(t, {"Klanttype", "Leeftijd ", "  Klanttype", "Regio"});
  ASSERT_EQ(t.inputs.size(), 3u);
  EXPECT_EQ(t.inputs[1].label, "Klanttype");
  EXPECT_EQ(t.inputs[2].label, "Regio");
  EXPECT_EQ(t.rules[0].inputs, (Texts{"-", "-", "-"}));
}

TEST(GridRequests, TestValuesBelongToPositions) {
  DecisionTable t = new_decision_table("Uit", {"A", "B"});
  Texts values = {"18"};
  fit_test_values(values, t);
  EXPECT_EQ(values, (Texts{"18", ""}));
  values = {"18", "goud"};
  remove_input_clause(t, 0);
  fit_test_values(values, t);
  EXPECT_EQ(values, Texts{"18"});  // now beside the former second column
}

}  // namespace
}  // namespace vel
