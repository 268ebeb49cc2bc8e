#include <benchmark/benchmark.h>

#include <string>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "dmn/decision_table_edits.hpp"
#include "frame_bench_support.hpp"

namespace vel {
namespace {

// A decision on the first view whose table has range(0) rules of two inputs and an output, or none at all
// (range(0) 0, the baseline).
Document selected_decision_document(int rules) {
  Document doc = new_document();
  const Id decision = add_element(doc.model, ElementType::Process, "Korting");
  doc.diagrams[0].nodes.push_back(Node{decision, {{40, 40}, {200, 100}}});
  if (rules > 0) {
    DecisionTable table = new_decision_table("Korting", {"Leeftijd", "Klantsoort"});
    for (int n = 0; n < rules; ++n) {
      add_decision_rule(table);
      table.rules.back().inputs = {">" + std::to_string(n), "\"klant " + std::to_string(n) + "\""};
      table.rules.back().outputs.back() = std::to_string(n);
    }
    doc.model.elements[0].decision_table = std::move(table);
  }
  return doc;
}

// Whole quiet frames with the decision selected, its properties shown and its table's window closed: the
// pane's work does not follow the table's length.
void BM_FrameSelectedDecision(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, selected_decision_document(static_cast<int>(bench.range(0))), std::nullopt);
  state.canvas.selection = Selection::element(state.document.model.elements[0].id);
  gui.settle(state);
  for (auto _ : bench) gui.frame(state);
}
BENCHMARK(BM_FrameSelectedDecision)->Arg(0)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
