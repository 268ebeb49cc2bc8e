// Typing into the search bar on a document of range(0) elements with its views in folders, key by key as the
// user types: each key pressed with its character in one frame and released in the next. Set against the same
// frames at 1,000 elements and a bare find of the first letter over the same texts, lower-cased beforehand.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "panels/search/search.hpp"
#include "views_in_folders_app.hpp"

namespace vel {
namespace {

// The letter of the first key: the names of most elements hold it.
constexpr char first_letter = 'k';

// The words typed key by key, each into the search bar opened afresh: their first letters match many elements
// and each further letter fewer, as the hits of real words thin out. At 100,000 elements the hits after each
// key after the first are
//   process        62,792  4,652  2,326  2,326  2,326  2,326
//   artifact       76,163 75,582  2,325  2,325  2,325  2,325  2,325
//   communication  11,629  6,977  2,326  2,326  ...  (2,326 to its last key)
// a hundredth of that at 1,000 and ten times it at a million: the names and documentation hold the letters
// of the first keys, the type names those of the further keys.
constexpr std::string_view words[] = {"process", "artifact", "communication"};

// The search bar opened with Ctrl+F, its field holding the keyboard.
void open_search_bar(ViewsInFoldersApp& app) {
  app.shortcut('f');
  app.frames(1);
}

void close_search_bar(ViewsInFoldersApp& app) {
  app.state.search.reset();
  app.frames(2);
}

void type(ViewsInFoldersApp& app, char letter) {
  app.key(ViewsInFoldersApp::letter_scancode(letter), letter);
}

// The revision moves counted over the run, as a counter: typing a query changes nothing in the document.
void count_revision_moves(benchmark::State& bench, std::uint64_t moves) {
  bench.counters["revision_moves"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}

// The first key typed into the opened, empty search bar: the frames of its press and release. The bar is
// closed and opened again between keys.
void BM_SearchFirstKeystroke(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  std::uint64_t moves = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    open_search_bar(app);
    const std::uint64_t before = app.state.revision.value();
    bench.ResumeTiming();
    type(app, first_letter);
    bench.PauseTiming();
    moves += app.state.revision.value() - before;
    const bool typed = app.state.search && app.state.search->query == std::string(1, first_letter);
    close_search_bar(app);
    if (!typed) {
      bench.SkipWithError("the key did not reach the search bar");
      return;
    }
    bench.ResumeTiming();
  }
  count_revision_moves(bench, moves);
}
BENCHMARK(BM_SearchFirstKeystroke)->Apply(app_sizes);

// The first key typed into the search bar after a document was opened: another document of the same shape
// and size installed as the Open command installs it and its frames settled, then the bar opened, all
// untimed; the frames of the key's press and release are timed. The key shows its first hit, the first
// element the Properties pane shows of that document. Set against BM_SearchFirstKeystroke, the first key of a
// later bar; the two documents take turns.
void BM_SearchFirstKeyAfterOpen(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  time_after_open(
      bench, app,
      [&]() -> const char* {
        open_search_bar(app);
        return nullptr;
      },
      [&] { type(app, first_letter); },
      [&]() -> const char* {
        const bool typed = app.state.search && app.state.search->query == std::string(1, first_letter) &&
                           app.state.canvas.selection.kind == Selection::Kind::Element;
        close_search_bar(app);
        return typed ? nullptr : "the key did not select a hit";
      });
}
const bool first_key_after_open_registered = register_steady(
    "BM_SearchFirstKeyAfterOpen", BM_SearchFirstKeyAfterOpen, {1'000, 100'000}, program_heap_pair);

// The keys of each word after its first, typed one after another into the search bar opened afresh for the
// word: an iteration types them all. Counters give the keys an iteration types and the slowest key.
void BM_SearchTypeWord(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  std::uint64_t moves = 0;
  double slowest = 0;
  std::size_t keys = 0;
  for (auto _ : bench) {
    for (const std::string_view word : words) {
      bench.PauseTiming();
      open_search_bar(app);
      type(app, word.front());
      const std::uint64_t before = app.state.revision.value();
      bench.ResumeTiming();
      for (const char letter : word.substr(1)) {
        const auto start = std::chrono::steady_clock::now();
        type(app, letter);
        slowest = std::max(
            slowest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      bench.PauseTiming();
      moves += app.state.revision.value() - before;
      const bool typed = app.state.search && app.state.search->query == word;
      close_search_bar(app);
      if (!typed) {
        bench.SkipWithError("the word did not reach the search bar");
        return;
      }
      bench.ResumeTiming();
    }
  }
  for (const std::string_view word : words) keys += word.size() - 1;
  bench.counters["keys"] = static_cast<double>(keys);
  bench.counters["slowest_key_ms"] = slowest;
  count_revision_moves(bench, moves);
}
BENCHMARK(BM_SearchTypeWord)->Apply(app_sizes);

// The bare baseline of the first key: its letter looked for with std::string_view::find in the searchable
// text of every element, lower-cased beforehand.
void BM_BareFindSearchTexts(benchmark::State& bench) {
  const Document& doc = views_in_folders_document(static_cast<int>(bench.range(0)));
  std::vector<std::string> texts;
  texts.reserve(doc.model.elements.size());
  for (const Element& element : doc.model.elements) texts.push_back(searchable_text(element));
  const std::string_view first(&first_letter, 1);
  for (auto _ : bench) {
    std::size_t hits = 0;
    for (std::string_view text : texts) hits += text.find(first) != std::string_view::npos;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_BareFindSearchTexts)->Apply(app_sizes)->Apply(warm_heap_pair);

}  // namespace
}  // namespace vel
