// Whole quiet frames of the default dock, whose Views pane lists range(0) ArchiMate views spread over 200
// folders (all open), beside the same frame on a document of one view (range(0) 1, the baseline). With
// range(1) 1 the document is marked changed before every frame, so the tree gathers and sorts its levels
// again each time; a quiet frame does neither. Rows out of sight are not drawn, so a quiet frame costs a few
// times the baseline (about 3.5 times with 5,000 views, 6.5 times with 20,000).
#include <benchmark/benchmark.h>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "frame_bench_support.hpp"
#include "model/operations/folders.hpp"

namespace vel {
namespace {

constexpr int folder_count = 200;

Document views_tree_document(int views) {
  Document doc = new_document();
  std::vector<Id> folders;
  for (int i = 0; i < folder_count && views > 1; ++i) {
    const std::optional<Id> parent = i < 20 ? std::nullopt : std::optional<Id>(folders[i % 20]);
    folders.push_back(add_folder(doc, "Map " + std::to_string((i * 37) % folder_count), parent));
  }
  for (int i = 1; i < views; ++i) {
    Diagram view = new_diagram("View " + std::to_string((i * 7919) % views));
    if (i % 4 != 0) view.folder = folders[static_cast<std::size_t>(i) % folders.size()];
    doc.diagrams.push_back(std::move(view));
  }
  return doc;
}

void BM_FrameViewsTree(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, views_tree_document(static_cast<int>(bench.range(0))), std::nullopt);
  gui.settle(state);
  for (auto _ : bench) {
    if (bench.range(1) == 1) note_document_change(state, whole_document_change());
    gui.frame(state);
  }
  bench.counters["views"] = static_cast<double>(state.document.diagrams.size());
}
BENCHMARK(BM_FrameViewsTree)
    ->Args({1, 0})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel
