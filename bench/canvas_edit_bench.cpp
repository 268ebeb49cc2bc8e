#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "bare_parse.hpp"
#include "canvas/viewport.hpp"
#include "document/snapshot.hpp"
#include "frame_bench_support.hpp"
#include "model/operations/node_hierarchy.hpp"

namespace vel {
namespace {

// Both sides of the commit pair: two repository sizes, the heap warm.
void warm_pair_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10'000)->Arg(100'000);
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Arg(1'000'000);
  b->Unit(benchmark::kMillisecond)->Apply(warm_heap_pair);
}

// The baseline: the JSON library alone, with its default options, reading the snapshot text of the
// repository of range(0) elements into its tree.
void BM_BareDomParse(benchmark::State& bench) {
  const std::string text = serialize_document_snapshot(large_document(static_cast<int>(bench.range(0))));
  bare_dom_parse(text);
  for (auto _ : bench) bare_dom_parse(text);
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * text.size()));
}
BENCHMARK(BM_BareDomParse)->Apply(warm_pair_sizes);

// One edit as the frames see it: one node moved by a grid step, then the whole frames that react to the
// change until the quiet ones have offered its snapshot to the history.
void BM_CommitMovedNode(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, large_document(static_cast<int>(bench.range(0))), std::nullopt);
  gui.settle(state);
  const Id moved = state.document.diagrams.front().nodes.front().element;
  float step = 20;
  auto commit = [&] {
    move_descendants(state.document.diagrams.front(), moved, {step, 0});
    step = -step;
    note_document_change(state, layout_change());
    state.snapshot_countdown = kSnapshotFrames;  // as the release of a drag sets it
    for (int i = 0; i < kSnapshotFrames; ++i) gui.frame(state);
  };
  fill_history(state, commit);
  for (auto _ : bench) commit();
  if (state.snapshot_revision != state.revision.value()) bench.SkipWithError("the change was not recorded");
}
BENCHMARK(BM_CommitMovedNode)->Apply(warm_pair_sizes);

// Whole frames of a click in a repository of range(0) elements: the press, the release and the quiet frames
// after which the snapshot is offered. With range(1) 1 the click selects a node, alternately one of two; with
// 0 it lands on empty canvas and selects nothing. Neither changes the document, so neither may serialise it.
void BM_SelectionClickFrames(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, large_document(static_cast<int>(bench.range(0))), std::nullopt);
  gui.settle(state);
  const Diagram& view = state.document.diagrams.front();
  const bool on_nodes = bench.range(1) == 1;
  const Point empty = view.nodes[0].rect.max;  // between the first two nodes of the grid
  const Point targets[] = {to_screen(canvas_transform(state.canvas),
                                     on_nodes ? view.nodes[0].rect.center() : Point{empty.x + 20, empty.y}),
                           to_screen(canvas_transform(state.canvas),
                                     on_nodes ? view.nodes[1].rect.center() : Point{empty.x + 20, 10})};
  const std::uint64_t revision = state.revision.value();
  ImGuiIO& io = ImGui::GetIO();
  int which = 0;
  for (auto _ : bench) {
    io.MousePos = ImVec2(targets[which].x, targets[which].y);
    which = 1 - which;
    io.MouseDown[0] = true;
    gui.frame(state);
    io.MouseDown[0] = false;
    gui.frame(state);
    for (int i = 0; i < kSnapshotFrames; ++i) gui.frame(state);
  }
  if (state.revision.value() != revision)
    bench.SkipWithError("a selection click marked the document changed");
  if (state.history.can_undo()) bench.SkipWithError("a selection click recorded an undo step");
}
BENCHMARK(BM_SelectionClickFrames)
    ->Args({1'000, 1})
    ->Args({100'000, 1})
    ->Args({1'000, 0})
    ->Args({100'000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
