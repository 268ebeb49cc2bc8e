#include <benchmark/benchmark.h>

#include "model/operations/node_hierarchy.hpp"
#include "model/records.hpp"

namespace vel {
namespace {

// The drawing order is asked for on every frame the canvas is shown: a view of n nodes in containers ten
// deep must stay well inside a frame.
void BM_NodeIdsByDepth(benchmark::State& state) {
  Diagram view = new_diagram("v");
  std::optional<Id> parent;
  for (int64_t i = 0; i < state.range(0); ++i) {
    Id element = new_id();
    view.nodes.push_back(Node{element, {{0, 0}, {10, 10}}, i % 10 == 0 ? std::nullopt : parent});
    parent = element;
  }
  for (auto _ : state) benchmark::DoNotOptimize(node_ids_by_depth(view));
}
BENCHMARK(BM_NodeIdsByDepth)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace vel
