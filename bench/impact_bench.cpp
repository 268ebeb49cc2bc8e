#include <benchmark/benchmark.h>

#include "analysis/impact.hpp"
#include "bare_parse.hpp"
#include "document/snapshot.hpp"
#include "impact_bench_document.hpp"

namespace vel {
namespace {

// Baseline: the JSON library alone parsing the whole-document text of the same repository.
void BM_ImpactBaselineParseDocumentText(benchmark::State& bench) {
  const std::string text = serialize_document_snapshot(impact_bench_document());
  bare_dom_parse(text);
  for (auto _ : bench) bare_dom_parse(text);
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * text.size()));
}
BENCHMARK(BM_ImpactBaselineParseDocumentText)->Unit(benchmark::kMillisecond)->Apply(warm_heap_pair);

// Downstream from the hub with the default categories and no depth limit: every element is reached.
void BM_TraceImpactFromHub(benchmark::State& bench) {
  const Document& doc = impact_bench_document();
  ImpactFilter filter = default_impact_filter();
  filter.depth = unlimited_impact_depth;
  std::size_t rows = 0;
  for (auto _ : bench) {
    const auto reached =
        trace_impact(doc.model, doc.model.elements.front().id, ImpactDirection::Downstream, filter);
    rows = reached.size();
    benchmark::DoNotOptimize(reached.data());
  }
  bench.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TraceImpactFromHub)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
