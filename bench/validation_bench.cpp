/*
 * Times validation and the search for unused elements on one shared constant document, beside a
 * bare parse of its text; the document is built on first use, before a timed loop starts, so its
 * construction is not measured.
 */
#include <benchmark/benchmark.h>

#include "analysis/validation.hpp"
#include "bare_parse.hpp"
#include "document/snapshot.hpp"
#include "validation_bench_document.hpp"

namespace vel {
namespace {

const Document& bench_document() {
  static const Document doc = validation_bench_document();
  return doc;
}

// The whole validation of the large repository.
void BM_ValidateModel(benchmark::State& bench) {
  const Document& doc = bench_document();
  std::size_t findings = 0;
  for (auto _ : bench) findings = validate_model(doc).size();
  bench.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_ValidateModel)->Unit(benchmark::kMillisecond);

// Baseline: the JSON library alone building its tree from the same document's snapshot text.
void BM_ParseDocumentTextBaseline(benchmark::State& bench) {
  const std::string text = serialize_document_snapshot(bench_document());
  // One parse runs untimed, so that first-run costs such as heap growth stay out of the
  // measurement.
  bare_dom_parse(text);
  for (auto _ : bench) bare_dom_parse(text);
  // The total over all iterations, from which the library reports bytes per second.
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * text.size()));
}
BENCHMARK(BM_ParseDocumentTextBaseline)->Unit(benchmark::kMillisecond)->Apply(warm_heap_pair);

void BM_UnusedElementIds(benchmark::State& bench) {
  const Document& doc = bench_document();
  // Nothing else reads the result, so DoNotOptimize keeps the call from being dropped.
  for (auto _ : bench) benchmark::DoNotOptimize(unused_element_ids(doc));
}
BENCHMARK(BM_UnusedElementIds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
