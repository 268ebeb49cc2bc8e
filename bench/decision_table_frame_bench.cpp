#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/windows/decision_table_window.hpp"
#include "dmn/decision_table_edits.hpp"
#include "frame_bench_support.hpp"

namespace vel {
namespace {

// A decision whose table has `inputs` input columns, two output columns and 30 rules, each cell a test.
Document decision_table_document(int inputs) {
  Document doc = new_document();
  add_element(doc.model, ElementType::Process, "Korting");
  std::vector<std::string> labels;
  for (int j = 0; j < inputs; ++j) labels.push_back("Invoer " + std::to_string(j + 1));
  DecisionTable table = new_decision_table("Korting", labels);
  add_output_clause(table);
  for (int n = 0; n < 30; ++n) add_decision_rule(table);
  for (std::size_t n = 0; n < table.rules.size(); ++n)
    for (std::size_t j = 0; j < table.rules[n].inputs.size(); ++j)
      table.rules[n].inputs[j] = ">" + std::to_string(n * 100 + j);
  doc.model.elements[0].decision_table = std::move(table);
  return doc;
}

// Whole quiet frames with the decision-table window open on a table of range(0) input columns, scrolled to
// its far end (range(1) 1) or at its start (0), beside the same frame without the window (range(0) 0, the
// baseline). The grid's size is a counter: many test values leave it a few rows.
void BM_FrameDecisionTableWindow(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  const int inputs = static_cast<int>(bench.range(0));
  install_document(state, decision_table_document(std::max(inputs, 1)), std::nullopt);
  gui.settle(state);
  if (inputs > 0) open_decision_table_window(state, state.document.model.elements[0].id);
  for (int i = 0; i < 4; ++i) gui.frame(state);
  if (bench.range(1) == 1)
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
      if (std::string_view(window->Name).find("tabelgebied") != std::string_view::npos)
        ImGui::SetScrollX(window, window->ScrollMax.x);
  for (int i = 0; i < 2; ++i) gui.frame(state);
  for (auto _ : bench) gui.frame(state);
  for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(window->Name).find("tabelgebied") != std::string_view::npos && window->Active) {
      bench.counters["grid_width"] = window->ContentSize.x;
      bench.counters["grid_height"] = window->Size.y;
    }
}
BENCHMARK(BM_FrameDecisionTableWindow)->ArgsProduct({{0, 7, 70, 700}, {0, 1}})->Unit(benchmark::kMillisecond);

// A decision whose table 10,000 rules match on the test value "18": its labels and allowed values, and the
// first rule's input cell, output and annotation, are the text given.
Document long_run_document(const std::string& text) {
  Document doc = new_document();
  add_element(doc.model, ElementType::Process, text);
  DecisionTable table;
  table.hit_policy = HitPolicy::RuleOrder;
  table.inputs = {{text, text, text}};
  table.outputs = {{text, "string", text}, {"Korting", "number", ""}};
  for (int n = 0; n < 10'000; ++n)
    table.rules.push_back(
        {{">=" + std::to_string(n % 7)}, {"\"goud\"", std::to_string(n % 50)}, "regel " + std::to_string(n)});
  Rule& first = table.rules.front();
  first.inputs[0] = "not(\"" + text + "\")";
  first.outputs[0] = "\"" + text + "\"";
  first.annotation = text;
  doc.model.elements[0].decision_table = std::move(table);
  return doc;
}

std::string words_of(std::size_t bytes) {
  std::string out;
  while (out.size() + 13 <= bytes) out += "Klantsegment ";
  return out;
}

// Whole quiet frames with the decision-table window open on a test run that 10,000 rules match, its area
// below the grid scrolled to the end of the run: labels, allowed values and the first rule's cell, output and
// annotation of 25,000 characters (range(0) 1) against the same table with texts of a word (range(0) 0, the
// baseline).
void BM_FrameDecisionTableLongTexts(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, long_run_document(bench.range(0) == 1 ? words_of(25'000) : "Segment"),
                   std::nullopt);
  gui.settle(state);
  open_decision_table_window(state, state.document.model.elements[0].id);
  state.decision_table_window->test_inputs = {"18"};
  for (int i = 0; i < 4; ++i) gui.frame(state);
  for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(window->Name).find("/onder") != std::string_view::npos)
      ImGui::SetScrollY(window, window->ScrollMax.y);
  for (int i = 0; i < 2; ++i) gui.frame(state);
  for (auto _ : bench) gui.frame(state);
}
BENCHMARK(BM_FrameDecisionTableLongTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
