#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/frame.hpp"
#include "app/views.hpp"
#include "canvas/viewport.hpp"
#include "canvas_bench_document.hpp"
#include "frame_bench_support.hpp"
#include "model/operations/node_hierarchy.hpp"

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

// A thousand and a hundred thousand elements, with VELMORAND_BENCH_MILLION set also a million.
void foldered_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1'000)->Arg(100'000);
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Arg(1'000'000);
  b->Unit(benchmark::kMillisecond);
}

// The foldered document of range(0) elements with its large view open, the first node selected and the
// pointer resting on the canvas.
struct FolderedFrames {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  Id first;
  explicit FolderedFrames(int elements) {
    install_document(state, foldered_document(elements), std::nullopt);
    open_view(state, 0);
    first = state.document.diagrams.front().nodes.front().element;
    state.canvas.selection = Selection::element(first);
    gui.settle(state);
  }
};

// The frame after a node of the open view moved a grid step, back and forth, noted as the canvas notes it.
void BM_FrameAfterLayoutChange(benchmark::State& bench) {
  FolderedFrames app(static_cast<int>(bench.range(0)));
  float step = 20;
  for (auto _ : bench) {
    move_descendants(app.state.document.diagrams.front(), app.first, {step, 0});
    step = -step;
    note_document_change(app.state, layout_change(app.state.document.diagrams.front().id));
    app.gui.frame(app.state);
  }
}
BENCHMARK(BM_FrameAfterLayoutChange)->Apply(foldered_sizes);

// The frame after the name of the selected element changed, one letter more or less in turn.
void BM_FrameAfterElementChange(benchmark::State& bench) {
  FolderedFrames app(static_cast<int>(bench.range(0)));
  Element& element = *find_element_mut(app.state.document.model, app.first);
  bool longer = true;
  for (auto _ : bench) {
    if (longer)
      element.name += 'x';
    else
      element.name.pop_back();
    longer = !longer;
    note_document_change(app.state, element_change(app.first));
    app.gui.frame(app.state);
  }
}
BENCHMARK(BM_FrameAfterElementChange)->Apply(foldered_sizes);

// One frame of a drag of the selected node: the held pointer moves a grid step back and forth.
void BM_FrameDragNodeAmongFolderedViews(benchmark::State& bench) {
  FolderedFrames app(static_cast<int>(bench.range(0)));
  ImGuiIO& io = ImGui::GetIO();
  const Point centre = find_node(app.state.document.diagrams.front(), app.first)->rect.center();
  const Point on_screen = to_screen(canvas_transform(app.state.canvas), centre);
  io.MousePos = ImVec2(on_screen.x, on_screen.y);
  io.MouseDown[0] = true;
  app.gui.frame(app.state);
  io.MousePos.x += 10;  // the drag starts
  app.gui.frame(app.state);
  drag_frames_back_and_forth(app.gui, app.state, bench, 20);
  if (!app.state.canvas.selection.is_element(app.first))
    bench.SkipWithError("the drag did not keep the node selected");
}
BENCHMARK(BM_FrameDragNodeAmongFolderedViews)->Apply(foldered_sizes);

}  // namespace
}  // namespace vel
