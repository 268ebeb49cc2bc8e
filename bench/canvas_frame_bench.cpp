#include <benchmark/benchmark.h>
#include <imgui.h>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/frame.hpp"
#include "canvas_bench_document.hpp"
#include "frame_bench_support.hpp"

namespace vel {
namespace {

// Whole frames of the program's per-frame update in a window of 1600 × 1000 with the pointer resting on the
// canvas, showing the large view of a repository of range(0) elements at a zoom of range(1) percent: at 100
// a part of the view is on screen, at 20 all of it. With range(2) the search bar is open: 1 with a query
// that a few elements in a thousand match, 2 with one that every element matches.
void BM_FrameLargeView(benchmark::State& bench) {
  FrameBench gui;

  AppState state = create_app(nullptr, {});
  install_document(state, large_document(static_cast<int>(bench.range(0))), std::nullopt);
  state.canvas.zoom = static_cast<float>(bench.range(1)) / 100.0f;
  if (bench.range(2) == 1) state.search = SearchState{.query = "component 0001", .focus_requested = false};
  if (bench.range(2) == 2) state.search = SearchState{.query = "component", .focus_requested = false};
  gui.settle(state);
  for (auto _ : bench) gui.frame(state);
  bench.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
}
BENCHMARK(BM_FrameLargeView)
    ->Args({1000, 100, 0})
    ->Args({100000, 100, 0})
    ->Args({1000, 20, 0})
    ->Args({100000, 20, 0})
    ->Args({1000, 100, 1})
    ->Args({100000, 100, 1})
    ->Args({1000, 100, 2})
    ->Args({100000, 100, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
