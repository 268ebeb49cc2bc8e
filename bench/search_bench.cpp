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
#include "panels/search/search_results.hpp"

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

// The two queries a keystroke goes between: one more or one less letter.
const std::string queries[] = {"verkoop 123", "verkoop 1234"};

// One keystroke: the results of the changed query over the whole repository, whose texts were lower-cased
// before.
void BM_SearchKeystroke(benchmark::State& bench) {
  const Model model = searched_model();
  SearchResults results;
  results.recompute(SearchState{.query = queries[0]}, model.elements);
  std::size_t k = 0;
  for (auto _ : bench) {
    results.recompute(SearchState{.query = queries[++k % 2]}, model.elements);
    benchmark::DoNotOptimize(results.model_hits().data());
  }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// The bare baseline: the query's words looked for with std::string_view::find in the same texts, lower-cased
// beforehand.
void BM_SearchKeystrokeBaseline(benchmark::State& bench) {
  const Model model = searched_model();
  std::vector<std::string> texts;
  for (const Element& element : model.elements) texts.push_back(searchable_text(element));
  const std::vector<std::string> words[] = {query_words(queries[0]), query_words(queries[1])};
  std::size_t k = 0;
  for (auto _ : bench) {
    const std::vector<std::string>& query = words[++k % 2];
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
  bench.counters["hits"] = static_cast<double>(state.search_results.model_hits().size());
}
BENCHMARK(BM_FrameSearchBar)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
