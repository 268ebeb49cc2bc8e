// Whole frames of the default dock, whose Views pane lists range(0) ArchiMate views spread over folders
// nested up to four deep (about eight views a folder, as in a repository of a million elements: 4,005 views
// in 510 folders), all open, beside the same frames on a document of one view (range(0) 1, the baseline).
// Before every frame, range(1) notes a change: 0 none (a quiet frame), 1 of views (the tree gathers and sorts
// its levels and lays its rows out again), 2 of layout (a node moved or dragged on the canvas), 3 of an
// element's own fields. Only the rows in sight are drawn and nothing is gathered unless views changed, so
// every frame but those after a change of views costs about what the baseline does.
// Then the same frames (range(1) as above) of folder shapes that a crafted file may bring, against the same
// baseline: a chain of 30,000 folders each the parent of the next, and 100,000 folders at the top level.
#include <benchmark/benchmark.h>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "frame_bench_support.hpp"
#include "model/operations/folders.hpp"

namespace vel {
namespace {

Document views_tree_document(int views) {
  Document doc = new_document();
  std::vector<Id> folders;
  const int folder_count = views > 1 ? std::max(1, views * 510 / 4005) : 0;
  for (int i = 0; i < folder_count; ++i) {
    // A tenth at the top level, each other one inside an earlier folder: levels of up to four.
    const int top = std::max(1, folder_count / 10);
    const std::optional<Id> parent =
        i < top ? std::nullopt
                : std::optional<Id>(folders[static_cast<std::size_t>(i / 4 + (i % 4) * top / 4)]);
    folders.push_back(add_folder(doc, "Domein " + std::to_string((i * 37) % folder_count), parent));
  }
  for (int i = 1; i < views; ++i) {
    Diagram view = new_diagram("Overzicht " + std::to_string((i * 7919) % views));
    if (i % 8 != 0) view.folder = folders[static_cast<std::size_t>(i) % folders.size()];
    doc.diagrams.push_back(std::move(view));
  }
  return doc;
}

DocumentChange change_before_frame(std::int64_t kind) {
  switch (kind) {
    case 1:
      return views_change();
    case 2:
      return layout_change();
    case 3:
      return element_change(new_id());
    default:
      return {};
  }
}

void run_frames(benchmark::State& bench, Document doc, std::int64_t change) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, std::move(doc), std::nullopt);
  gui.settle(state);
  for (auto _ : bench) {
    if (change != 0) note_document_change(state, change_before_frame(change));
    gui.frame(state);
  }
  bench.counters["views"] = static_cast<double>(state.document.diagrams.size());
  bench.counters["folders"] = static_cast<double>(state.document.folders.size());
}

void BM_FrameViewsTree(benchmark::State& bench) {
  run_frames(bench, views_tree_document(static_cast<int>(bench.range(0))), bench.range(1));
}
BENCHMARK(BM_FrameViewsTree)
    ->ArgsProduct({{1, 4005, 20000}, {0, 1, 2, 3}})
    ->ArgNames({"views", "change"})
    ->Unit(benchmark::kMicrosecond);

// range(0) 0: a chain of 30,000 folders with the view in the last; 1: 100,000 folders at the top level.
void BM_FrameViewsTreeFolderShape(benchmark::State& bench) {
  Document doc = new_document();
  std::optional<Id> parent;
  const bool chain = bench.range(0) == 0;
  for (int i = 0; i < (chain ? 30'000 : 100'000); ++i) {
    const Id folder = add_folder(doc, "Map " + std::to_string(i), parent);
    if (chain) parent = folder;
  }
  doc.diagrams.front().folder = parent;
  run_frames(bench, std::move(doc), bench.range(1));
}
BENCHMARK(BM_FrameViewsTreeFolderShape)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"shape", "change"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel
