#include <benchmark/benchmark.h>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/views.hpp"
#include "frame_bench_support.hpp"
#include "raci/raci_rules.hpp"

namespace vel {
namespace {

// A document whose second view is a RACI view of `count` activities against as many roles.
Document raci_view_document(int count) {
  Document doc = new_document();
  Diagram view = new_diagram("Verantwoordelijkheden");
  view.notation = Notation::Raci;
  for (int i = 0; i < count; ++i)
    for (const ElementType kind : {ElementType::Process, ElementType::Role})
      (void)place_in_raci_view(doc.model, view, add_element(doc.model, kind, "e" + std::to_string(i)),
                               std::nullopt);
  doc.diagrams.push_back(std::move(view));
  return doc;
}

// Whole quiet frames with the RACI view of range(0) activities against as many parties open on the canvas
// (range(1) 1), beside the same frame on the empty ArchiMate view (0, the baseline).
void BM_FrameRaciView(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, raci_view_document(static_cast<int>(bench.range(0))), std::nullopt);
  if (bench.range(1) == 1) open_view(state, 1);
  gui.settle(state);
  for (auto _ : bench) gui.frame(state);
}
BENCHMARK(BM_FrameRaciView)->ArgsProduct({{20, 300}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
