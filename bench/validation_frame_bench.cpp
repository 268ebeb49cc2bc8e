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

// A thousand and a hundred thousand elements, with VELMORAND_BENCH_MILLION set also a million, each without
// (range(1) 0) and with (1) the window.
void window_sizes(benchmark::internal::Benchmark* b) {
  b->Args({1'000, 0})->Args({1'000, 1})->Args({100'000, 0})->Args({100'000, 1});
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Args({1'000'000, 0})->Args({1'000'000, 1});
  b->Unit(benchmark::kMillisecond);
}

// The application over a model-shaped repository of range(0) elements with its first view open, its frames
// settled; the window, when open, lists every severity.
struct ModelShapedFrames {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  explicit ModelShapedFrames(const benchmark::State& bench) {
    install_document(state, model_shaped_document(static_cast<int>(bench.range(0))), std::nullopt);
    open_view(state, 0);
    state.validation_categories = {true, true, true};
    gui.settle(state);
  }
};

// The frame that opens the window "Modelvalidatie" (range(1) 1), beside a quiet frame without it (0).
// Between the timed frames the window is closed again.
void BM_FrameOpeningValidationWindow(benchmark::State& bench) {
  ModelShapedFrames app(bench);
  const bool opens = bench.range(1) == 1;
  std::size_t findings = 0;
  for (auto _ : bench) {
    app.state.validation_open = opens;
    app.gui.frame(app.state);
    bench.PauseTiming();
    if (app.state.validation) findings = app.state.validation->issues.size();
    app.state.validation_open = false;
    app.gui.frame(app.state);
    bench.ResumeTiming();
  }
  if (opens && findings == 0) bench.SkipWithError("the window listed no findings");
  bench.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_FrameOpeningValidationWindow)->Apply(window_sizes);

// The frame after a node of the open view moved a grid step, back and forth, with the window open (range(1)
// 1), beside the same frames without it (0): a move leaves the findings as they were.
void BM_FrameAfterMoveWithValidationWindow(benchmark::State& bench) {
  ModelShapedFrames app(bench);
  app.state.validation_open = bench.range(1) == 1;
  app.gui.frame(app.state);
  Node& moved = app.state.document.diagrams.front().nodes.back();
  float step = 20;
  for (auto _ : bench) {
    moved.rect.min.x += step;
    moved.rect.max.x += step;
    step = -step;
    note_document_change(app.state, layout_change());
    app.gui.frame(app.state);
  }
}
BENCHMARK(BM_FrameAfterMoveWithValidationWindow)->Apply(window_sizes);

}  // namespace
}  // namespace vel
