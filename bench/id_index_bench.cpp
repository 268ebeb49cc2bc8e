#include <benchmark/benchmark.h>

#include "model/records.hpp"

namespace vel {
namespace {

// A verified cache hit must cost the same on 1,000 and on 100,000 elements.
void BM_FindElement(benchmark::State& state) {
  Model m = new_model("m", {}, {});
  std::vector<Id> ids;
  for (int64_t i = 0; i < state.range(0); ++i) ids.push_back(add_element(m, ElementType::Process, "p"));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(find_element(m, ids[i]));
    i = (i + 7919) % ids.size();
  }
}
BENCHMARK(BM_FindElement)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace vel
