// Whole frames that react to a change of many elements and to typing into the search bar, on documents shaped
// like real models (views in folders) of 1,000 and 100,000 elements, with VELMORAND_BENCH_MILLION set also
// 1,000,000; each size against the same frames at 1,000 and against the bare parse of the document's text.
// The frame after an undo of a deletion should cost at most 10 times the 1,000-element frame at 100,000 and
// a tenth of the bare parse at a million; a keystroke frame at most 1.5 times (2 times at a million) the
// 1,000-element frame, the first keystroke of a search at most 100 ms at 100,000.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/panes/canvas_search.hpp"
#include "app/views.hpp"
#include "bare_parse.hpp"
#include "document/document_file.hpp"
#include "frame_bench_support.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model_shaped_document.hpp"
#include "panels/search/search.hpp"

namespace vel {
namespace {

void lists_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1'000)->Arg(100'000);
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Arg(1'000'000);
  b->Unit(benchmark::kMillisecond)->Apply(warm_heap_pair);
}

// The baseline: the JSON library alone reading the document's file text.
void BM_ListsBareParse(benchmark::State& bench) {
  const std::string text = document_file_text(model_shaped_document(static_cast<int>(bench.range(0))));
  BareLinesParse parse;
  parse(text);
  for (auto _ : bench) parse(text);
}
BENCHMARK(BM_ListsBareParse)->Apply(lists_sizes);

// The baseline of the first keystroke: its letter looked for with std::string_view::find in the lower-cased
// searchable texts of the same elements.
void BM_ListsBareFind(benchmark::State& bench) {
  std::vector<std::string> texts;
  for (const Element& element : model_shaped_document(static_cast<int>(bench.range(0))).model.elements)
    texts.push_back(searchable_text(element));
  for (auto _ : bench) {
    std::size_t hits = 0;
    for (const std::string_view text : texts) hits += text.find("4") != std::string_view::npos;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_ListsBareFind)->Apply(lists_sizes);

// The application with the document installed, its first view open and the frames settled.
struct ListsProgram {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  explicit ListsProgram(int elements) {
    install_document(state, model_shaped_document(elements), std::nullopt);
    open_view(state, 0);
    gui.settle(state);
  }
};

// The frame after an undo of a deletion of a hundred elements spread over the repository, the undo noting
// the records it brought back. The document before and after the deletion are swapped in whole, so that only
// the frame is timed.
void BM_FrameAfterUndoOfDeletion(benchmark::State& bench) {
  ListsProgram app(static_cast<int>(bench.range(0)));
  Document& document = app.state.document;
  std::vector<Id> elements;
  const std::size_t step = document.model.elements.size() / 100;
  for (std::size_t i = step / 2; i < document.model.elements.size(); i += step)
    elements.push_back(document.model.elements[i].id);
  std::vector<Id> relationships;
  for (const Relationship& r : document.model.relationships)
    if (std::ranges::find(elements, r.source) != elements.end() ||
        std::ranges::find(elements, r.target) != elements.end())
      relationships.push_back(r.id);
  Document other = document;
  delete_elements(other, elements);
  const DocumentChange change{
      .model = true, .elements = elements, .relationships = relationships, .views = true, .layout = true};
  for (auto _ : bench) {
    bench.PauseTiming();
    std::swap(document, other);
    note_document_change(app.state, change);
    app.gui.frame(app.state);
    std::swap(document, other);
    note_document_change(app.state, change);
    bench.ResumeTiming();
    app.gui.frame(app.state);
  }
}
BENCHMARK(BM_FrameAfterUndoOfDeletion)->Apply(lists_sizes);

// The search bar opened afresh, its field holding the keyboard: no earlier result is kept.
void reopen_search(ListsProgram& app) {
  app.state.search.reset();
  app.gui.frame(app.state);
  open_search(app.state, false);
  for (int i = 0; i < 2; ++i) app.gui.frame(app.state);
}

// The same with the first letter of a word typed.
void reopen_search_with(ListsProgram& app, char first) {
  reopen_search(app);
  ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(first));
  app.gui.frame(app.state);
}

// The keystrokes after the first of words typed into a search just opened, a keystroke a frame: each typed
// letter narrows the last result. When a word is typed out, the search is opened afresh on the first letter
// of the next word, untimed.
void BM_FrameTypingIntoSearchBar(benchmark::State& bench) {
  ListsProgram app(static_cast<int>(bench.range(0)));
  ImGuiIO& io = ImGui::GetIO();
  const std::string words[] = {"portaal 4711", "intake afdeling 52", "registratie 9", "beleid kwartaal"};
  std::size_t word = 0, typed = 1;
  std::size_t most_hits = 0;
  reopen_search_with(app, words[0][0]);
  for (auto _ : bench) {
    const std::string& text = words[word];
    io.AddInputCharacter(static_cast<unsigned>(text[typed++]));
    app.gui.frame(app.state);
    most_hits = std::max(most_hits, app.state.element_lists.search_results().count());
    if (typed == text.size()) {
      bench.PauseTiming();
      word = (word + 1) % std::size(words);
      typed = 1;
      reopen_search_with(app, words[word][0]);
      bench.ResumeTiming();
    }
  }
  bench.counters["most_hits"] = static_cast<double>(most_hits);
}
BENCHMARK(BM_FrameTypingIntoSearchBar)->Apply(lists_sizes);

// The first keystroke of a search just opened: it looks through every element.
void BM_FrameFirstKeystroke(benchmark::State& bench) {
  ListsProgram app(static_cast<int>(bench.range(0)));
  ImGuiIO& io = ImGui::GetIO();
  std::size_t hits = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    reopen_search(app);
    io.AddInputCharacter('4');
    bench.ResumeTiming();
    app.gui.frame(app.state);
    hits = app.state.element_lists.search_results().count();
  }
  bench.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_FrameFirstKeystroke)->Apply(lists_sizes);

// A quiet frame with the search bar open on a word: what a keystroke frame is measured against.
void BM_FrameSearchBarQuiet(benchmark::State& bench) {
  ListsProgram app(static_cast<int>(bench.range(0)));
  open_search(app.state, false);
  app.state.search->query = "portaal 47";
  for (int i = 0; i < 3; ++i) app.gui.frame(app.state);
  for (auto _ : bench) app.gui.frame(app.state);
}
BENCHMARK(BM_FrameSearchBarQuiet)->Apply(lists_sizes);

}  // namespace
}  // namespace vel
