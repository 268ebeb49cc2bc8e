/*
 * Runs decision tables on test values and checks the outcome for the hit policies and
 * aggregations, then the messages that check_decision_table gives about a table, and finally
 * CheckedTable, which serves both. An outcome is a TestMatched, a TestNoMatch or a TestFailed.
 * Matching comes first and the policy then works on the matches, so TestMatched names rules whose
 * outputs were not used. Its indices count from 0, while texts meant for the user count from 1.
 */
#include "dmn/test_run.hpp"

#include <gtest/gtest.h>

#include "dmn/decision_table_edits.hpp"
#include "dmn/table_check.hpp"

namespace vel {
namespace {

using Texts = std::vector<std::string>;

// Overlapping rules on one input: 70 matches rules 1 and 2, 20 matches rules 1 and 3, 10 only rule 4.
DecisionTable risk_table(HitPolicy policy) {
  // The allowed values rank hoog before midden before laag, against the order of the rules, so
  // policies that go by priority and those that go by rule order give different answers. The
  // output of rule 4 is not among them.
  return DecisionTable{
      policy,
      Aggregation::List,
      {Clause{"Leeftijd"}},
      {Clause{"Risico", "", "\"hoog\",\"midden\",\"laag\""}, Clause{"Premie"}},
      {Rule{{">=18"}, {"\"laag\"", "100"}, ""}, Rule{{">=65"}, {"\"hoog\"", "200"}, ""},
       Rule{{"[18..30]"}, {"\"midden\"", "150"}, ""}, Rule{{"<18"}, {"\"onbekend\"", "0"}, ""}}};
}

// Wraps the match in the outcome type, so that expected values can be written and compared as one
// kind of thing.
TestOutcome matched(std::vector<std::size_t> rules, std::vector<ResultLine> lines) {
  return TestMatched{std::move(rules), std::move(lines)};
}

TEST(TestRun, EachHitPolicyOnOverlappingRules) {
  struct Case {
    HitPolicy policy;
    std::string age;
    TestOutcome outcome;
  };
  // For age 70 rules 1 and 2 match with laag and hoog. Unique refuses two matches and Any refuses
  // their different outputs; First takes laag, Priority takes hoog. A policy with several results
  // lists them per column, without quotes, and OutputOrder sorts whole rules by the first output,
  // so Premie follows as [200, 100]. A single match is shown without brackets. Text such as abc
  // satisfies none of the numeric tests, which counts as no match and not as a failure.
  const std::vector<Case> cases = {
      {HitPolicy::Unique, "70", TestFailed{"Unique, maar er passen 2 regels: 1, 2"}},
      {HitPolicy::Unique, "10", matched({3}, {{"Risico", "onbekend"}, {"Premie", "0"}})},
      {HitPolicy::Unique, "", TestNoMatch{}},
      {HitPolicy::Any, "70", TestFailed{"Any, maar de passende regels 1, 2 geven verschillende uitkomsten"}},
      {HitPolicy::Any, "10", matched({3}, {{"Risico", "onbekend"}, {"Premie", "0"}})},
      // The later rule wins by the priority of its first output; the matched text names every match.
      {HitPolicy::Priority, "70", matched({0, 1}, {{"Risico", "hoog"}, {"Premie", "200"}})},
      {HitPolicy::Priority, "20", matched({0, 2}, {{"Risico", "midden"}, {"Premie", "150"}})},
      {HitPolicy::First, "70", matched({0, 1}, {{"Risico", "laag"}, {"Premie", "100"}})},
      {HitPolicy::RuleOrder, "70", matched({0, 1}, {{"Risico", "[laag, hoog]"}, {"Premie", "[100, 200]"}})},
      {HitPolicy::Collect, "20", matched({0, 2}, {{"Risico", "[laag, midden]"}, {"Premie", "[100, 150]"}})},
      {HitPolicy::OutputOrder, "70", matched({0, 1}, {{"Risico", "[hoog, laag]"}, {"Premie", "[200, 100]"}})},
      {HitPolicy::OutputOrder, "20",
       matched({0, 2}, {{"Risico", "[midden, laag]"}, {"Premie", "[150, 100]"}})},
      {HitPolicy::First, "abc", TestNoMatch{}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run_decision_table(risk_table(c.policy), {c.age}), c.outcome)
        << static_cast<int>(c.policy) << " " << c.age;
}

TEST(TestRun, AnyAcceptsEqualOutputsAndPriorityPutsUnlistedOutputsLast) {
  // The annotations differ on purpose: Any compares outputs only. The value 7 matches the first
  // two rules, and 3 also reaches the third.
  DecisionTable any{HitPolicy::Any,
                    Aggregation::List,
                    {Clause{"x"}},
                    {Clause{"Akkoord"}},
                    {Rule{{"<10"}, {"ja"}, "een"}, Rule{{"<20"}, {"ja"}, "twee"}, Rule{{"<5"}, {" ja"}, ""}}};
  EXPECT_EQ(run_decision_table(any, {"7"}), matched({0, 1}, {{"Akkoord", "ja"}}));
  // Outputs are compared as stored: a leading blank makes them differ.
  EXPECT_EQ(run_decision_table(any, {"3"}),
            TestOutcome(TestFailed{"Any, maar de passende regels 1, 2, 3 geven verschillende uitkomsten"}));

  DecisionTable priority = risk_table(HitPolicy::Priority);
  // With an output outside the allowed values rule 1 ranks last, so for 20 the later rule 3 wins.
  // For 40 it is the only match and still gives its result: being unlisted lowers a rule but does
  // not exclude it.
  priority.rules[0].outputs[0] = "\"geen\"";
  EXPECT_EQ(run_decision_table(priority, {"20"}), matched({0, 2}, {{"Risico", "midden"}, {"Premie", "150"}}));
  EXPECT_EQ(run_decision_table(priority, {"19"}), matched({0, 2}, {{"Risico", "midden"}, {"Premie", "150"}}));
  EXPECT_EQ(run_decision_table(priority, {"40"}), matched({0}, {{"Risico", "geen"}, {"Premie", "100"}}));
}

// Each output gets a rule whose "-" matches any value, so every rule takes part and the value
// passed to the run is of no importance.
DecisionTable collect_table(Aggregation aggregation, Texts first_outputs) {
  DecisionTable t{HitPolicy::Collect, aggregation, {Clause{"x"}}, {Clause{"Korting"}}, {}};
  for (std::string& o : first_outputs) t.rules.push_back(Rule{{"-"}, {std::move(o)}, ""});
  return t;
}

TEST(TestRun, AggregationsFoldTheFirstOutputs) {
  struct Case {
    Aggregation aggregation;
    Texts outputs;
    TestOutcome outcome;
  };
  auto line = [](std::vector<std::size_t> rules, std::string value) {
    return matched(std::move(rules), {{"Korting", std::move(value)}});
  };
  // A decimal comma is read as a point, and quotes and blanks around a number are dropped. Sums
  // are written out without an exponent, and one too large becomes inf. A nan spoils a sum, but
  // Min and Max skip it; Min starts from infinity, which is what remains when nan is the only
  // output. Count never reads the outputs as numbers, so any text will do. When several outputs
  // are no number, the message names the first.
  const std::vector<Case> cases = {
      {Aggregation::Sum, {"1,5", "2"}, line({0, 1}, "3.5")},
      {Aggregation::Sum, {"2", "3"}, line({0, 1}, "5")},
      {Aggregation::Sum, {"1e15", "1"}, line({0, 1}, "1000000000000001")},
      {Aggregation::Sum, {"\"7\"", " 1 "}, line({0, 1}, "8")},
      {Aggregation::Sum, {"1e308", "1e308"}, line({0, 1}, "inf")},
      {Aggregation::Sum, {"4", "nan"}, line({0, 1}, "NaN")},
      {Aggregation::Sum, {"-0", "0"}, line({0, 1}, "0")},
      {Aggregation::Min, {"4", "nan"}, line({0, 1}, "4")},
      {Aggregation::Min, {"nan"}, line({0}, "inf")},
      {Aggregation::Max, {"4", "-1e3", "nan", "12,25"}, line({0, 1, 2, 3}, "12.25")},
      {Aggregation::Count, {"a", "b", "c"}, line({0, 1, 2}, "3")},
      {Aggregation::Sum, {"1", "veel", "zeer"}, TestFailed{"\"veel\" is geen getal"}},
      {Aggregation::Max, {"0x10"}, TestFailed{"\"0x10\" is geen getal"}},
      {Aggregation::Sum, {"", "1"}, TestFailed{"\"\" is geen getal"}},
      {Aggregation::List, {"1", "2"}, line({0, 1}, "[1, 2]")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run_decision_table(collect_table(c.aggregation, c.outputs), {"5"}), c.outcome)
        << static_cast<int>(c.aggregation) << " " << c.outputs.front();

  // Counting nothing gives no match, not a count of 0: the aggregation is not reached without a
  // matching rule.
  DecisionTable none = collect_table(Aggregation::Count, {"1"});
  none.rules[0].inputs = {"<0"};
  EXPECT_EQ(run_decision_table(none, {"5"}), TestOutcome(TestNoMatch{}));

  // The rule still matches, but there is no first output to add up, so the result is shown as null
  // and not as a failure.
  DecisionTable without_outputs = collect_table(Aggregation::Sum, {"1"});
  without_outputs.rules[0].outputs.clear();
  EXPECT_EQ(run_decision_table(without_outputs, {"5"}), line({0}, "null"));

  // Only the first column is added up, 1 + 2 = 3. With two output columns the one result line is
  // named Uitkomst instead of after a column.
  DecisionTable two_columns = collect_table(Aggregation::Sum, {"1", "2"});
  add_output_clause(two_columns);
  EXPECT_EQ(run_decision_table(two_columns, {"5"}), matched({0, 1}, {{"Uitkomst", "3"}}));
}

TEST(TestRun, BadCellsFailTheRunOnlyWhereMatchingReachesThem) {
  // Cells are read from left to right and matching stops at the first that fails. For 5 the test
  // <0 fails, so the broken range beside it is never read. For -5 it is read and fails the run,
  // although the policy is First and rule 1 had already matched: all rules are matched before the
  // policy chooses.
  DecisionTable t{HitPolicy::First,
                  Aggregation::List,
                  {Clause{"a"}, Clause{"b"}},
                  {Clause{"u"}},
                  {Rule{{"-", "-"}, {"1"}, ""}, Rule{{"<0", "[1.."}, {"2"}, ""}}};
  EXPECT_EQ(run_decision_table(t, {"5", ""}), matched({0}, {{"u", "1"}}));
  EXPECT_EQ(run_decision_table(t, {"-5", ""}),
            TestOutcome(TestFailed{"Regel 2: \"[1..\" is geen geldig bereik, zoals [1..10]"}));

  // Cells of a rule wider than the table are matched against null; a rule without cells matches anything.
  DecisionTable wide{HitPolicy::RuleOrder,
                     Aggregation::List,
                     {Clause{"a"}},
                     {Clause{"u"}},
                     {Rule{{"1", "null"}, {"x"}, ""}, Rule{{"1", "2"}, {"y"}, ""}, Rule{{}, {"z"}, ""}}};
  // The second cell has no value beside it: the test null holds for it and 2 does not, leaving
  // rules 1 and 3.
  EXPECT_EQ(run_decision_table(wide, {"1"}), matched({0, 2}, {{"u", "[x, z]"}}));
  auto empty = rule_matches(Rule{}, {});
  // The first check is that matching did not fail, the second that its answer is yes.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(*empty);
}

TEST(TableCheck, ListsBadCellsAndUniqueOverlaps) {
  DecisionTable t = new_decision_table("Korting", {"Leeftijd"});
  add_decision_rule(t);
  // Both rules still have the "-" they were created with, which already counts as the same input.
  EXPECT_EQ(check_decision_table(t),
            (Texts{"Regel 1 en 2 hebben dezelfde invoer; bij Unique mag maar één regel passen"}));

  t.rules[0].inputs = {"18"};
  t.rules[1].inputs = {"18 "};
  // The check compares cells as written, so 18 with a trailing blank passes it, while the run
  // ignores the blank and finds two matches. An empty list of messages therefore does not promise
  // that Unique will hold.
  EXPECT_TRUE(check_decision_table(t).empty());
  EXPECT_EQ(run_decision_table(t, {"18"}), TestOutcome(TestFailed{"Unique, maar er passen 2 regels: 1, 2"}));
  t.rules[1].inputs = {"18"};
  add_decision_rule(t);
  t.rules[2].inputs = {"18"};
  // Overlaps are reported per pair, so three equal rules give three messages.
  EXPECT_EQ(check_decision_table(t),
            (Texts{"Regel 1 en 2 hebben dezelfde invoer; bij Unique mag maar één regel passen",
                   "Regel 1 en 3 hebben dezelfde invoer; bij Unique mag maar één regel passen",
                   "Regel 2 en 3 hebben dezelfde invoer; bij Unique mag maar één regel passen"}));
  // Equal inputs are allowed under First, so the same rules now give no message.
  t.hit_policy = HitPolicy::First;
  EXPECT_TRUE(check_decision_table(t).empty());

  // Bad cells come first, in rule and column order; a cell beyond the columns is labelled "?".
  DecisionTable bad{HitPolicy::Unique,
                    Aggregation::List,
                    {Clause{"Leeftijd"}},
                    {Clause{"u"}},
                    {Rule{{"[", "-"}, {}, ""}, Rule{{"1", "\"x"}, {}, ""}, Rule{{"[", "-"}, {}, ""}}};
  // Rules with a bad cell still take part in the comparison: rules 1 and 3 are written alike and
  // are reported as a pair after the cells.
  EXPECT_EQ(check_decision_table(bad),
            (Texts{"Regel 1, Leeftijd: \"[\" is geen geldig bereik, zoals [1..10]",
                   "Regel 2, ?: aanhalingsteken mist in \"x",
                   "Regel 3, Leeftijd: \"[\" is geen geldig bereik, zoals [1..10]",
                   "Regel 1 en 3 hebben dezelfde invoer; bij Unique mag maar één regel passen"}));
  // Takes indices from 0 and writes the rule numbers as the user sees them.
  EXPECT_EQ(join_with_comma({0, 4, 9}), "1, 5, 10");
}

TEST(TableCheck, ListsTheFirstOverlapsInPairOrderAndCountsTheRest) {
  DecisionTable t = new_decision_table("Korting", {"Leeftijd"});
  // Replaces the rule the new table came with. Of the 300 rules two get 21 below, which leaves 298
  // with 18 and makes two separate groups of equal input.
  t.rules.assign(300, Rule{{"18"}, {"ja"}, ""});
  t.rules[1].inputs = {"21"};
  t.rules[3].inputs = {"21"};
  const Texts messages = check_decision_table(t);
  ASSERT_EQ(messages.size(), max_listed_overlaps + 1);
  // Rule 1 pairs with every other rule of 18 first; rules 2 and 4 (21) come after rule 1's pairs.
  EXPECT_EQ(messages[0], "Regel 1 en 3 hebben dezelfde invoer; bij Unique mag maar één regel passen");
  EXPECT_EQ(messages[1], "Regel 1 en 5 hebben dezelfde invoer; bij Unique mag maar één regel passen");
  // Rule 1 skips rules 2 and 4, so from the second message on the partner is the message's index
  // plus 4: 99 gives rule 103.
  EXPECT_EQ(messages[99], "Regel 1 en 103 hebben dezelfde invoer; bij Unique mag maar één regel passen");
  // The 298 rules with 18 form 298 * 297 / 2 = 44253 pairs and the two with 21 add one, 44254 in
  // all. The closing message counts those beyond the listed ones.
  const std::size_t pairs = 298 * 297 / 2 + 1;
  EXPECT_EQ(messages.back(),
            "En nog " + std::to_string(pairs - max_listed_overlaps) + " paren regels met dezelfde invoer");

  // What remains is 18, 21, 18, 21. Pairs are ordered by their first rule, so 1 and 3 come before
  // 2 and 4, though they belong to different groups.
  t.rules.resize(4);  // few pairs: all listed, in pair order, no count
  EXPECT_EQ(check_decision_table(t),
            (Texts{"Regel 1 en 3 hebben dezelfde invoer; bij Unique mag maar één regel passen",
                   "Regel 2 en 4 hebben dezelfde invoer; bij Unique mag maar één regel passen"}));
}

TEST(CheckedTable, WorksTheCheckAndTheRunOutAgainWhenTheTableOrTheValuesChange) {
  DecisionTable t = new_decision_table("Korting", {"Leeftijd"});
  t.rules[0].inputs = {"<18"};
  t.rules[0].outputs = {"ja"};
  CheckedTable checked;
  // The table is handed over here and not with each question, so refresh has to be called after an
  // edit and before messages or outcomes are asked for.
  checked.refresh(t);
  EXPECT_TRUE(checked.messages().empty());
  EXPECT_TRUE(std::holds_alternative<TestMatched>(checked.outcome({"12"})));
  EXPECT_EQ(checked.outcome({"12"}), run_decision_table(t, {"12"}));
  EXPECT_EQ(checked.outcome({"30"}), TestOutcome(TestNoMatch{}));
  EXPECT_TRUE(checked.matched_lines({"30"}).empty());
  // Asking for 12 again after 30 must not return the empty lines of 30: the answer belongs to the
  // values passed. The lines name the matching rule first and then the results.
  EXPECT_EQ(checked.matched_lines({"12"}), (Texts{"Regel 1 past.", "Korting: ja"}));

  // The table is the same object with the same number of rules, so only a comparison of its
  // contents can tell refresh that something changed.
  t.rules[0].inputs = {"["};  // edited in place
  checked.refresh(t);
  EXPECT_EQ(checked.messages(), (Texts{"Regel 1, Leeftijd: \"[\" is geen geldig bereik, zoals [1..10]"}));
  // The value 30 gave no match before the edit. An outcome kept from then would hide the failure
  // that the broken cell now causes.
  EXPECT_EQ(checked.outcome({"30"}),
            TestOutcome(TestFailed{"Regel 1: \"[\" is geen geldig bereik, zoals [1..10]"}));
}

// Cases read from the standard's definitions of unary tests and hit policies.
TEST(TestRun, AgreesWithTheStandardDefinitions) {
  // A unary test list is a disjunction; "not" negates the whole list; "-" is always true.
  DecisionTable t{HitPolicy::RuleOrder,
                  Aggregation::List,
                  {Clause{"Score"}, Clause{"Status"}},
                  {Clause{"Besluit"}},
                  {Rule{{"[0..50)", "\"rood\",\"oranje\""}, {"\"afwijzen\""}, ""},
                   Rule{{"[50..100]", "not(\"rood\")"}, {"\"accepteren\""}, ""},
                   Rule{{"-", "-"}, {"\"controleren\""}, ""}}};
  // The value 49,9 is read as 49.9 and falls just inside [0..50), whose end is open; oranje
  // satisfies the second item of its list.
  EXPECT_EQ(run_decision_table(t, {"49,9", "oranje"}),
            matched({0, 2}, {{"Besluit", "[afwijzen, controleren]"}}));
  // With 50 the first range is left and the second entered, but not("rood") turns rule 2 down, so
  // only the rule of dashes remains.
  EXPECT_EQ(run_decision_table(t, {"50", "rood"}), matched({2}, {{"Besluit", "controleren"}}));
  EXPECT_EQ(run_decision_table(t, {"100", "groen"}),
            matched({1, 2}, {{"Besluit", "[accepteren, controleren]"}}));
  // Unique with a single hit gives that rule; First ignores later hits of higher priority.
  t.hit_policy = HitPolicy::First;
  // Both matches are still named, while the result comes from rule 2 alone.
  EXPECT_EQ(run_decision_table(t, {"100", "groen"}), matched({1, 2}, {{"Besluit", "accepteren"}}));
  // Collect without aggregation lists every hit in rule order; count counts them.
  t.hit_policy = HitPolicy::Collect;
  // This stays set for the last case too, which is why its result is the number of matches and not
  // a list.
  t.aggregation = Aggregation::Count;
  EXPECT_EQ(run_decision_table(t, {"100", "groen"}), matched({1, 2}, {{"Besluit", "2"}}));
  // A comparison against a value of another kind is not satisfied.
  EXPECT_EQ(run_decision_table(t, {"hoog", "groen"}), matched({2}, {{"Besluit", "1"}}));
}

}  // namespace
}  // namespace vel
