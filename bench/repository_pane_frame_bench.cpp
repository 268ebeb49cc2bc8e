#include <benchmark/benchmark.h>

#include <string>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "frame_bench_support.hpp"

namespace vel {
namespace {

// A repository of the given number of elements of every kind, names of one length, none shown in the one
// view, so that every row is listed and dimmed.
Document repository_document(int elements) {
  Document doc = new_document();
  for (int i = 0; i < elements; ++i) {
    std::string number = std::to_string((i * 7919) % elements);
    number.insert(0, 6 - number.size(), '0');
    add_element(doc.model, static_cast<ElementType>(i % element_type_count), "Element " + number);
  }
  return doc;
}

// Whole quiet frames with the Repository pane listing range(0) elements; with range(1) 1 the document is
// marked changed before every frame, as while a node is dragged, which checks the elements but sorts nothing.
// The pane shows the same window of rows in both repositories: the frame with 100,000 elements should cost
// at most 1.5 times the frame with 1,000.
void BM_FrameRepositoryPane(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, repository_document(static_cast<int>(bench.range(0))), std::nullopt);
  gui.settle(state);
  for (auto _ : bench) {
    if (bench.range(1) == 1) note_document_change(state, whole_document_change());
    gui.frame(state);
  }
  bench.counters["elements"] = static_cast<double>(state.document.model.elements.size());
}
BENCHMARK(BM_FrameRepositoryPane)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
