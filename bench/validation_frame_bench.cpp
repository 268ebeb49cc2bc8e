#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/frame.hpp"
#include "app/views.hpp"
#include "canvas_bench_document.hpp"
#include "frame_bench_support.hpp"
#include "model_shaped_document.hpp"
#include "validation_bench_document.hpp"

namespace vel {
namespace {

// Quiet frames of the program's per-frame update in a window of 1600 × 1000, the first view of the large
// validation repository on the canvas and the pointer resting on it; with range(0) the window
// "Modelvalidatie" is open over it, listing every severity (about 100,000 findings). range(0) = 0 is the
// baseline: the same frame without the window.
void BM_FrameWithValidationWindow(benchmark::State& bench) {
  FrameBench gui;

  AppState state = create_app(nullptr, {});
  install_document(state, validation_bench_document(), std::nullopt);
  state.validation_open = bench.range(0) == 1;
  state.validation_categories = {true, true, true};
  gui.settle(state);
  for (auto _ : bench) gui.frame(state);
  if (state.validation) bench.counters["findings"] = static_cast<double>(state.validation->issues.size());
}
BENCHMARK(BM_FrameWithValidationWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame that opens the window "Modelvalidatie" listing every severity (range(1) 1), beside a quiet frame
// without it (0), over a model-shaped repository of range(0) elements with its first view open. Between the
// timed frames the window is closed again.
void BM_FrameOpeningValidationWindow(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, model_shaped_document(static_cast<int>(bench.range(0))), std::nullopt);
  open_view(state, 0);
  state.validation_categories = {true, true, true};
  gui.settle(state);
  const bool opens = bench.range(1) == 1;
  std::size_t findings = 0;
  for (auto _ : bench) {
    state.validation_open = opens;
    gui.frame(state);
    bench.PauseTiming();
    if (state.validation) findings = state.validation->issues.size();
    state.validation_open = false;
    gui.frame(state);
    bench.ResumeTiming();
  }
  if (opens && findings == 0) bench.SkipWithError("the window listed no findings");
  bench.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_FrameOpeningValidationWindow)
    ->Args({1'000, 0})
    ->Args({1'000, 1})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Apply([](benchmark::internal::Benchmark* b) {
      if (std::getenv("VELMORAND_BENCH_MILLION")) b->Args({1'000'000, 0})->Args({1'000'000, 1});
    })
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
