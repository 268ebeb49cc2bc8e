/*
 * Checks the edits on a DecisionTable, the ranking of rules by output priority, and the reading of
 * a table from JSON. The edits share one invariant: a rule has as many input cells as the table
 * has input columns, and as many output cells as output columns. Clause edits keep it by changing
 * the rules along with the columns, and fit_rule_entries restores it for a table that arrives
 * uneven. The last tests cover which JSON is accepted and how a refusal inside a table reaches the
 * document around it.
 */
#include "dmn/decision_table_edits.hpp"

#include <gtest/gtest.h>

#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/json_support.hpp"
#include "document/record_readers.hpp"

namespace vel {
namespace {

using Texts = std::vector<std::string>;
using Indices = std::vector<std::size_t>;

TEST(DecisionTable, NewTableHasAnInputPerDrdInputOrOneInvoer) {
  DecisionTable korting = new_decision_table("Korting", {});
  // Without names a single input column labelled Invoer stands in, so the table never starts
  // without inputs. The one rule begins with "-" for an input and an empty output, the same
  // fillers that later columns get.
  EXPECT_EQ(korting, (DecisionTable{HitPolicy::Unique,
                                    Aggregation::List,
                                    {Clause{"Invoer", "", ""}},
                                    {Clause{"Korting", "", ""}},
                                    {Rule{{"-"}, {""}, ""}}}));
  DecisionTable two = new_decision_table("Premie", {"Leeftijd", "Klanttype"});
  ASSERT_EQ(two.inputs.size(), 2u);
  EXPECT_EQ(two.inputs[0].label, "Leeftijd");
  EXPECT_EQ(two.inputs[1].label, "Klanttype");
  EXPECT_EQ(two.rules, (std::vector<Rule>{Rule{{"-", "-"}, {""}, ""}}));
  // Labels are taken as given, empty and repeated ones too.
  EXPECT_EQ(new_decision_table("x", {"", ""}).inputs.size(), 2u);
}

// The steps build on each other: three rules start as {1, 2}, {3, 4} and {-, -}, gain a third
// input cell, then lose the first, which leaves {2, -}, {4, -} and {-, -}.
TEST(DecisionTable, ColumnsAndRulesChangeEveryRuleAlike) {
  DecisionTable t = new_decision_table("Uit", {"A", "B"});
  add_decision_rule(t);
  add_decision_rule(t);
  t.rules[0].inputs = {"1", "2"};
  t.rules[1].inputs = {"3", "4"};
  add_input_clause(t, "C");
  for (const Rule& r : t.rules) EXPECT_EQ(r.inputs.back(), "-");
  add_output_clause(t);
  EXPECT_EQ(t.outputs.back().label, "Uitvoer");
  for (const Rule& r : t.rules) EXPECT_EQ(r.outputs, (Texts{"", ""}));

  remove_input_clause(t, 0);
  EXPECT_EQ(t.rules[0].inputs, (Texts{"2", "-"}));
  EXPECT_EQ(t.rules[1].inputs, (Texts{"4", "-"}));
  // An index past the end is ignored rather than reported, so a stale column number does no harm
  // to the table.
  remove_input_clause(t, 7);
  EXPECT_EQ(t.inputs.size(), 2u);
  remove_output_clause(t, 0);
  EXPECT_EQ(t.outputs.size(), 1u);
  EXPECT_EQ(t.outputs[0].label, "Uitvoer");
  DecisionTable before = t;
  // Unlike inputs, outputs cannot be emptied. Comparing with a whole copy also shows that the
  // rules' output cells were not cut before the removal was turned down.
  remove_output_clause(t, 0);  // the only output column stays
  EXPECT_EQ(t, before);

  t.rules[0].annotation = "eerste";
  // A swap moves whole rules, annotation included. Rule {2, -} ends up last, and removing index 0
  // then drops the {-, -} rule that took its place.
  swap_rules(t, 0, 2);
  EXPECT_EQ(t.rules[2].inputs, (Texts{"2", "-"}));
  EXPECT_EQ(t.rules[2].annotation, "eerste");
  remove_rule(t, 0);
  EXPECT_EQ(t.rules.size(), 2u);
  EXPECT_EQ(t.rules[0].inputs, (Texts{"4", "-"}));
}

TEST(DecisionTable, FittingPadsAndCutsRulesToTheColumns) {
  DecisionTable t{HitPolicy::First,
                  Aggregation::List,
                  {Clause{"a"}, Clause{"b"}},
                  {Clause{"u"}},
                  {Rule{{"1"}, {"x", "y"}, ""}, Rule{{"1", "2", "3"}, {}, "n"}}};
  // The first rule lacks an input and has an output too many; the second is the reverse. Padding
  // uses "-" for inputs and an empty text for outputs, cutting drops cells from the end. The
  // result tells whether anything changed, so a second call answers false.
  EXPECT_TRUE(fit_rule_entries(t));
  EXPECT_EQ(t.rules[0], (Rule{{"1", "-"}, {"x"}, ""}));
  EXPECT_EQ(t.rules[1], (Rule{{"1", "2"}, {""}, "n"}));
  EXPECT_FALSE(fit_rule_entries(t)) << "fitted already";
}

// Builds a table without inputs in which each rule has just a first output, since the ranking
// looks at nothing else than that output and the allowed values of its column.
DecisionTable priority_table(std::string allowed, Texts first_outputs) {
  DecisionTable t{HitPolicy::Priority, Aggregation::List, {}, {Clause{"Risico", "", std::move(allowed)}}, {}};
  for (std::string& o : first_outputs) t.rules.push_back(Rule{{}, {std::move(o)}, ""});
  return t;
}

TEST(DecisionTable, RulesSortByTheAllowedValuesOfTheFirstOutput) {
  DecisionTable t =
      priority_table("\"hoog\", \"midden\", \"laag\"", {"\"laag\"", " hoog ", "\"onbekend\"", "midden"});
  // Quotes and surrounding blanks are dropped on both sides before comparing. The outputs rank
  // laag 2, hoog 0, onbekend none and midden 1, so the rule indices come out as 1, 3, 0, 2.
  EXPECT_EQ(priority_list(t), (Texts{"hoog", "midden", "laag"}));
  EXPECT_EQ(sort_rules_by_output_priority(t, {0, 1, 2, 3}), (Indices{1, 3, 0, 2}));
  EXPECT_EQ(output_priority_key(t, priority_list(t), 2), std::nullopt);

  DecisionTable ties = priority_table("a,b", {"b", "a", "b", "x", "a", "y"});
  // The sort must be stable: the two rules with a keep their order 1, 4, those with b follow as 0,
  // 2, and the unlisted x and y come last as 3, 5.
  EXPECT_EQ(sort_rules_by_output_priority(ties, {0, 1, 2, 3, 4, 5}), (Indices{1, 4, 0, 2, 3, 5}));
  // Only the indices passed in are returned, here for y, b and a, reordered by rank.
  EXPECT_EQ(sort_rules_by_output_priority(ties, {5, 2, 1}), (Indices{1, 2, 5}));

  DecisionTable unlisted = priority_table("", {"b", "a"});
  EXPECT_EQ(sort_rules_by_output_priority(unlisted, {0, 1}), (Indices{0, 1}));
  DecisionTable no_outputs{HitPolicy::Priority, Aggregation::List, {}, {}, {Rule{}, Rule{}}};
  // The order {1, 0} comes back as given: rules without a rank are not put into index order.
  EXPECT_EQ(sort_rules_by_output_priority(no_outputs, {1, 0}), (Indices{1, 0}));

  // An item with only an opening quote keeps it and equals only an output written the same way.
  DecisionTable half = priority_table("x, \"hoog", {"hoog", "\"hoog", "x"});
  EXPECT_EQ(priority_list(half), (Texts{"x", "\"hoog"}));
  EXPECT_EQ(sort_rules_by_output_priority(half, {0, 1, 2}), (Indices{2, 1, 0}));
  // Case matters.
  EXPECT_EQ(sort_rules_by_output_priority(priority_table("Hoog,laag", {"laag", "hoog"}), {0, 1}),
            (Indices{0, 1}));
}

TEST(DecisionTable, ReaderTakesDefaultsAndRefusesWhatIsMissingOrMisspelt) {
  using test::Json;
  using test::refusal;
  // Fields may come in any order, an unknown one such as extra is skipped, and a missing
  // aggregation or type_ref takes its default. A record may also be written as an array of its
  // fields in order, as the output clause is here.
  auto table = read_decision_table(
      Json(R"({"rules":[{"outputs":["1"],"inputs":["-"]}],"hit_policy":"First","extra":3,)"
           R"("inputs":[{"label":"a"}],"outputs":[["u","number"]]})")
          .value());
  ASSERT_TRUE(table) << table.error();
  EXPECT_EQ(*table, (DecisionTable{HitPolicy::First,
                                   Aggregation::List,
                                   {Clause{"a", "", ""}},
                                   {Clause{"u", "number", ""}},
                                   {Rule{{"-"}, {"1"}, ""}}}));
  // The whole table in array form; the aggregation is written as an object with the variant's name
  // as key and null as value.
  EXPECT_TRUE(read_decision_table(Json(R"(["Collect",{"Sum":null},[],[],[]])").value()));

  struct Refusal {
    const char* json;
    const char* message;
  };
  // A null message asks only for some refusal, leaving its wording open. The last two arrays have
  // four and six items where a table takes exactly five.
  const Refusal refusals[] = {
      {R"({"hit_policy":"Unique","inputs":[],"outputs":[]})", "missing field `rules`"},
      {R"({"hit_policy":"unique","inputs":[],"outputs":[],"rules":[]})",
       "unknown variant `unique`, expected one of `Unique`, `Any`, `Priority`, `First`, `Collect`, "
       "`RuleOrder`, "
       "`OutputOrder`"},
      {R"({"hit_policy":0,"inputs":[],"outputs":[],"rules":[]})", nullptr},
      {R"({"hit_policy":"Any","hit_policy":"Any","inputs":[],"outputs":[],"rules":[]})",
       "duplicate field `hit_policy`"},
      {R"({"hit_policy":"Any","inputs":[{"type_ref":"x"}],"outputs":[],"rules":[]})",
       "missing field `label`"},
      {R"({"hit_policy":"Any","inputs":[],"outputs":[],"rules":[{"inputs":[]}]})", "missing field `outputs`"},
      {R"(["Any","List",[],[]])", nullptr},
      {R"(["Any","List",[],[],[],1])", nullptr},
  };
  for (const Refusal& r : refusals) {
    std::string message = refusal(read_decision_table(Json(r.json).value()));
    EXPECT_FALSE(message.empty()) << r.json;
    if (r.message) {
      EXPECT_EQ(message, r.message) << r.json;
    }
  }
}

TEST(DecisionTable, ADocumentWithARefusedTableIsRefusedWhole) {
  Document doc = new_document();
  add_element(doc.model, ElementType::Process, "Besluit");
  doc.model.elements[0].decision_table = new_decision_table("Besluit", {"Leeftijd"});
  std::string text = document_file_text(doc);
  // Reading the unchanged text first ensures that the refusal below comes from the one word
  // replaced. The length 8 counts the quotes, and replace would throw if the text were not found.
  ASSERT_TRUE(parse_document(text));
  std::string lower = text;
  lower.replace(lower.find("\"Unique\""), 8, "\"unique\"");
  auto read = parse_document(lower);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find("unknown variant `unique`"), std::string::npos) << read.error();
}

}  // namespace
}  // namespace vel
