#include <benchmark/benchmark.h>
#include <imgui.h>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/frame.hpp"
#include "canvas_bench_document.hpp"
#include "frame_bench_support.hpp"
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

}  // namespace
}  // namespace vel
