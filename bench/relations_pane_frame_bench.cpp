#include <benchmark/benchmark.h>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "frame_bench_support.hpp"

namespace vel {
namespace {

// Whole quiet frames with an element of range(0) relationships selected, its rows in the Relations pane,
// beside the same frame with nothing selected (range(1) 0, the baseline).
void BM_FrameRelationsPane(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  Document doc = new_document();
  const Id hub = add_element(doc.model, ElementType::Grouping, "Alles");
  const auto aggregation = RelationshipType::of(RelationshipKind::Aggregation);
  for (int i = 0; i < bench.range(0); ++i) {
    Relationship r;
    r.id = new_id();
    r.kind = aggregation;
    r.source = hub;
    r.target = add_element(doc.model, ElementType::BusinessActor, "Actor " + std::to_string(i));
    doc.model.relationships.push_back(r);
  }
  install_document(state, std::move(doc), std::nullopt);
  gui.settle(state);
  if (bench.range(1) == 1) state.canvas.selection = Selection::element(hub);
  for (int i = 0; i < 3; ++i) gui.frame(state);
  for (auto _ : bench) gui.frame(state);
}
BENCHMARK(BM_FrameRelationsPane)->ArgsProduct({{100, 100'000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
