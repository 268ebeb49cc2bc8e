/*
 * Tries a decision table on one set of test values. The values are parsed once, each rule is
 * matched against them, and the hit policy then selects which matching rules deliver a result.
 * Their outputs become one aggregated value or one value per column, and finally labelled lines. A
 * failure at any of these steps ends the run with its text as TestFailed.
 */
#include "dmn/test_run.hpp"

#include <limits>
#include <string_view>
#include <utility>

#include "dmn/decision_table_edits.hpp"
#include "dmn/feel_number.hpp"
#include "dmn/table_check.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

using Indices = std::vector<std::size_t>;
using Values = std::vector<std::string>;

Result<Indices> refuse_indices(std::string text) {
  return Result<Indices>::failure(std::move(text));
}

// Expects `matches` in ascending rule order, so that front() is the first matching rule. Only the
// first check below guards the front() calls against an empty list.
Result<Indices> select_rules(const DecisionTable& table, const Indices& matches) {
  if (matches.empty()) return Indices{};
  switch (table.hit_policy) {
    case HitPolicy::Unique:
      if (matches.size() > 1)
        return refuse_indices("Unique, maar er passen " + std::to_string(matches.size()) +
                              " regels: " + join_with_comma(matches));
      return Indices{matches.front()};
    case HitPolicy::Any:
      // Comparing neighbours is enough, as equality carries along the list. The outputs are
      // compared as stored text, so 1 and 1.0 count as different.
      for (std::size_t i = 1; i < matches.size(); ++i)
        if (table.rules[matches[i - 1]].outputs != table.rules[matches[i]].outputs)
          return refuse_indices("Any, maar de passende regels " + join_with_comma(matches) +
                                " geven verschillende uitkomsten");
      return Indices{matches.front()};
    case HitPolicy::Priority:
      return Indices{sort_rules_by_output_priority(table, matches).front()};
    case HitPolicy::First:
      return Indices{matches.front()};
    case HitPolicy::Collect:
    case HitPolicy::RuleOrder:
      return matches;
    case HitPolicy::OutputOrder:
      return sort_rules_by_output_priority(table, matches);
  }
  return matches;
}

// A rule's result values, as views of its outputs: the values of many rules are joined once, not copied
// first.
using Views = std::vector<std::string_view>;

// The views point into `rule.outputs`, so the table must stay alive and unchanged while they are
// in use.
Views result_values(const Rule& rule) {
  Views values;
  for (const std::string& output : rule.outputs) values.push_back(strip_outer_quotes(unicode_trim(output)));
  return values;
}

Result<std::string> aggregate(Aggregation aggregation, const std::vector<Views>& selected) {
  // Counts the rules without reading their values, so outputs that are no numbers do not matter
  // here.
  if (aggregation == Aggregation::Count) return std::to_string(selected.size());
  bool any = false;
  double sum = 0.0;
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  for (const Views& values : selected) {
    if (values.empty()) continue;
    // Only the first output column is aggregated. With Sum, the values 10 and 2,5 give 12.5; a
    // single value that is no number makes the whole aggregation fail.
    std::optional<double> number = read_feel_number(values.front());
    if (!number) return Result<std::string>::failure("\"" + std::string(values.front()) + "\" is geen getal");
    any = true;
    sum += *number;
    // Comparisons with NaN are false, so NaN values never replace a bound.
    if (*number < min) min = *number;
    if (*number > max) max = *number;
  }
  if (!any) return std::string("null");
  // List and Count do not get this far: the caller keeps List out and Count has returned above,
  // which leaves Max as the last case.
  double value = aggregation == Aggregation::Sum ? sum : aggregation == Aggregation::Min ? min : max;
  return format_feel_number(value);
}

// One value per output column: a lone rule's values, or per column the values of all selected rules, each
// list put together once in a text with room for its column's label and ": " in front of it, so that the
// line shown of it is made in the same text.
Values combined_values(const std::vector<Clause>& outputs, const std::vector<Views>& selected) {
  // A lone rule keeps its values without brackets, as many as it has outputs, which need not equal
  // the number of columns.
  if (selected.size() == 1) return Values(selected.front().begin(), selected.front().end());
  Values values;
  if (selected.empty()) return values;
  for (std::size_t column = 0; column < outputs.size(); ++column) {
    // The 4 covers ": " and the two brackets, the last term the separators. Label Korting with
    // values 10 and 20 needs 7 + 4 + 2 + 4 = 17 characters, the length of "Korting: [10, 20]".
    std::size_t length = outputs[column].label.size() + 4 + 2 * (selected.size() - 1);
    for (const Views& rule : selected)
      if (column < rule.size()) length += rule[column].size();
    std::string joined;
    joined.reserve(length);
    joined += '[';
    for (std::size_t i = 0; i < selected.size(); ++i) {
      if (i > 0) joined += ", ";
      // A rule too short for this column leaves an empty place, so positions in the list still
      // follow the selected rules.
      if (column < selected[i].size()) joined += selected[i][column];
    }
    joined += ']';
    values.push_back(std::move(joined));
  }
  return values;
}

std::vector<ResultLine> result_lines(const DecisionTable& table, Values values) {
  std::vector<std::string> labels;
  // Column labels are used only when the values pair up with the columns. One aggregated value of
  // a table with three outputs gets the label Uitkomst; with that single label, the loop below
  // shows just the first value.
  if (values.size() == table.outputs.size())
    for (const Clause& output : table.outputs) labels.push_back(output.label);
  else
    labels.emplace_back("Uitkomst");
  std::vector<ResultLine> lines;
  for (std::size_t i = 0; i < values.size() && i < labels.size(); ++i)
    lines.push_back({labels[i], std::move(values[i])});
  return lines;
}

}  // namespace

Result<bool> rule_matches(const Rule& rule, const std::vector<FeelValue>& values) {
  static const FeelValue null_value = FeelNull{};
  for (std::size_t j = 0; j < rule.inputs.size(); ++j) {
    Result<UnaryTests> tests = parse_unary_tests(rule.inputs[j]);
    if (!tests) return Result<bool>::failure(tests.error());
    // Stops at the first cell that does not match, so a faulty cell behind it goes unreported.
    // With cells <18 and [1.. the value 20 gives no match, while 10 gives the parse error. A cell
    // without a test value is tested against null.
    if (!unary_tests_match(*tests, j < values.size() ? values[j] : null_value)) return false;
  }
  return true;
}

TestOutcome run_decision_table(const DecisionTable& table, const std::vector<std::string>& test_values) {
  std::vector<FeelValue> values;
  values.reserve(test_values.size());
  for (const std::string& text : test_values) values.push_back(parse_feel_literal(text));
  Indices matches;
  for (std::size_t n = 0; n < table.rules.size(); ++n) {
    Result<bool> match = rule_matches(table.rules[n], values);
    // A faulty cell ends the run even if earlier rules matched, because the hit policy needs the
    // full list of matches.
    if (!match) return TestFailed{"Regel " + std::to_string(n + 1) + ": " + match.error()};
    if (*match) matches.push_back(n);
  }
  Result<Indices> selected = select_rules(table, matches);
  if (!selected) return TestFailed{selected.error()};
  std::vector<Views> selected_values;
  for (std::size_t rule : *selected) selected_values.push_back(result_values(table.rules[rule]));
  Values values_of_lines;
  if (table.hit_policy == HitPolicy::Collect && table.aggregation != Aggregation::List) {
    Result<std::string> aggregated = aggregate(table.aggregation, selected_values);
    if (!aggregated) return TestFailed{aggregated.error()};
    values_of_lines = {*aggregated};
  } else {
    values_of_lines = combined_values(table.outputs, selected_values);
  }
  // Without matches the values worked out above are dropped, including the 0 that Count gives.
  if (matches.empty()) return TestNoMatch{};
  // Reports every matching rule, while the lines come from the selected ones: under First, rules 1
  // and 3 may both be named with only the result of rule 1.
  return TestMatched{std::move(matches), result_lines(table, std::move(values_of_lines))};
}

}  // namespace vel
