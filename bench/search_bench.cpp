#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/panes/canvas_search.hpp"
#include "app/views.hpp"
#include "frame_bench_support.hpp"
#include "model/text/unicode.hpp"
#include "panels/element_lists.hpp"

namespace vel {
namespace {

constexpr int repository_size = 100000;

// Elements with a name and a line of documentation, of several kinds.
Model searched_model() {
  Model model = new_model("zoeken", {}, {});
  for (int i = 0; i < repository_size; ++i) {
    const std::string number = std::to_string(i);
    const Id id = add_element(model, all_element_types()[static_cast<std::size_t>(i % element_type_count)],
                              "Klantportaal " + number);
    find_element_mut(model, id)->documentation =
        "Beschrijving van onderdeel " + number + " voor de afdeling Verkoop en Service";
  }
  return model;
}

// A query that no earlier one narrows, so that its keystroke looks through every element.
std::string fresh_query(std::size_t k) {
  return "verkoop q" + std::to_string(k) + "z";
}

// The keystroke that must look through the whole repository, whose texts were lower-cased before.
void BM_SearchKeystroke(benchmark::State& bench) {
  const Model model = searched_model();
  const DocumentRevision revision;
  ElementLists lists;
  lists.refresh(model, revision, Notation::ArchiMate, nullptr);
  std::size_t k = 0;
  for (auto _ : bench) {
    const SearchState search{.query = fresh_query(++k)};
    lists.refresh(model, revision, Notation::ArchiMate, &search);
    benchmark::DoNotOptimize(lists.search_results().count());
  }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// The bare baseline: the query's words looked for with std::string_view::find in the same texts, lower-cased
// beforehand.
void BM_SearchKeystrokeBaseline(benchmark::State& bench) {
  const Model model = searched_model();
  std::vector<std::string> texts;
  for (const Element& element : model.elements) texts.push_back(searchable_text(element));
  std::size_t k = 0;
  for (auto _ : bench) {
    const std::vector<std::string> query = query_words(fresh_query(++k));
    std::size_t hits = 0;
    for (std::string_view text : texts) {
      bool all = true;
      for (const std::string& word : query) all = all && text.find(word) != std::string_view::npos;
      hits += all;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_SearchKeystrokeBaseline)->Unit(benchmark::kMillisecond);

// Whole quiet frames of the large view with the search bar open on a query that many names hit, in a
// repository of range(0) elements: the repository's size may not show in the frame.
void BM_FrameSearchBar(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, large_document(static_cast<int>(bench.range(0))), std::nullopt);
  open_view(state, 0);
  gui.settle(state);
  open_search(state, false);
  state.search->query = "component 00";
  for (int i = 0; i < 3; ++i) gui.frame(state);  // the bar laid out and the hits worked out
  for (auto _ : bench) gui.frame(state);
  bench.counters["hits"] = static_cast<double>(state.element_lists.search_results().count());
}
BENCHMARK(BM_FrameSearchBar)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
