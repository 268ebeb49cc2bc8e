#include <benchmark/benchmark.h>

#include "canvas/clipboard/clipboard.hpp"
#include "canvas_bench_document.hpp"
#include "model/operations/node_hierarchy.hpp"

namespace vel {
namespace {

// Pasting the whole view of the large document (1,000 nodes, 1,500 connections) in a repository of
// range(0) elements. With range(1) 1 into the view itself, where every element is shown already: 1,000 new
// elements "(kopie)" and 1,500 new relationships. With 0 into an empty view: the same elements and
// relationships are reused and each reused element brings its connections. Compare with BM_BareDomParse of
// the same repository.
void BM_PasteViewOfThousandNodes(benchmark::State& bench) {
  const Document source = large_document(static_cast<int>(bench.range(0)));
  const Diagram& view = source.diagrams.front();
  const std::vector<Id> nodes = node_ids_by_depth(view);
  const Clipboard clipboard = *copy_selection(source, view, nodes, {}, {});
  const bool same_view = bench.range(1) == 1;
  for (auto _ : bench) {
    bench.PauseTiming();
    Document doc = source;
    if (!same_view) doc.diagrams.push_back(new_diagram("Leeg"));
    Diagram& target = same_view ? doc.diagrams.front() : doc.diagrams.back();
    bench.ResumeTiming();
    const PasteResult result = paste_clipboard(doc, target, clipboard, false, Routing::Straight,
                                               same_view ? Point{40, 40} : Point{});
    benchmark::DoNotOptimize(result.nodes.data());
    if (result.nodes.size() != nodes.size() || target.connections.size() < view.connections.size())
      bench.SkipWithError("the paste lost nodes or connections");
  }
}
BENCHMARK(BM_PasteViewOfThousandNodes)
    ->Args({10'000, 1})
    ->Args({10'000, 0})
    ->Args({100'000, 1})
    ->Args({100'000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
