#include <benchmark/benchmark.h>

#include "model/records.hpp"

namespace vel {
namespace {

std::vector<Id> fill_model(Model& m, int64_t count) {
  std::vector<Id> ids;
  for (int64_t i = 0; i < count; ++i) ids.push_back(add_element(m, ElementType::Process, "p"));
  return ids;
}

// A frame looks up what it shows: the same 1,000 elements, spread over the whole list. A verified cache hit
// must cost the same whether the repository holds 1,000 or 100,000 elements.
void BM_FindShownElements(benchmark::State& state) {
  Model m = new_model("m", {}, {});
  std::vector<Id> all = fill_model(m, state.range(0));
  std::vector<Id> shown;
  for (std::size_t i = 0; i < 1000; ++i) shown.push_back(all[i * all.size() / 1000]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(find_element(m, shown[i]));
    i = (i + 1) % shown.size();
  }
}
BENCHMARK(BM_FindShownElements)->Arg(1000)->Arg(100000);

// Lookups scattered over the whole list: here the cost follows memory latency (records and cache slots no
// longer fit the processor's caches), not the number of probes.
void BM_FindScatteredElements(benchmark::State& state) {
  Model m = new_model("m", {}, {});
  std::vector<Id> ids = fill_model(m, state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(find_element(m, ids[i]));
    i = (i + 7919) % ids.size();
  }
}
BENCHMARK(BM_FindScatteredElements)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace vel
