// Reading, opening, saving, undoing and redoing documents shaped like real models of 10,000, 100,000 and
// (with VELMORAND_BENCH_MILLION set) 1,000,000 elements, each against a bare baseline in the same run: the
// bare side with its heap warm, the program's side on the heap the program itself has.
// - Reading (BM_ReadLines, BM_ReadSnapshot) should take at most 1.5 times the bare parse of the same text by
//   the JSON library alone with its default options (BM_BareParseLines, BM_BareParseSnapshot); opening in the
//   program (BM_OpenDocument) and an undo or redo step (BM_UndoRedo) at most twice; saving (BM_SaveDocument)
//   at most once the bare parse of the text it writes.
// - Each of the first commits after an open (BM_FirstCommitsAfterOpen, whose time is the slowest of them) at
//   most 1.5 times a later commit (BM_LaterCommit), at 100,000 and 1,000,000 elements, with a frame between
//   the commits and without.
// - The open from the file (BM_OpenDocument) at most 1.3 times the same open from the text already in memory
//   (BM_OpenFromMemory), at 100,000 and 1,000,000 elements.
// The goals of the first minute with a large model that other programs of this folder measure, each named
// with its baseline:
// - The frame after a change noted as whole (whole_change_frame_bench.cpp: BM_FrameAfterDocumentInstalled,
//   BM_FrameAfterUnlistedEdit) at most 20 times the same frame at 1,000 elements timed earlier in the same
//   run (its counter vs_1k), and at most 0.2 s at 1,000,000 elements.
// - The first key typed into the search bar after an open (search_typing_bench.cpp:
//   BM_SearchFirstKeyAfterOpen) at most twice the first key of a later bar (BM_SearchFirstKeystroke), at
//   100,000 and 1,000,000 elements.
// - A click that selects a node (selection_click_bench.cpp: BM_ClickSelectsNode) at 1,000,000 elements at
//   most twice the same click at 100,000; the first click after an open (BM_FirstClickAfterOpen) is set
//   against it.
// - Each of the first ten clicks after an open, with no warm-up click (first_clicks_bench.cpp:
//   BM_FirstTenClicksAfterOpen), at most twice the same click at 1,000 elements timed earlier in the same run
//   (its counter worst_vs_1k), at 100,000 and 1,000,000 elements; the owner field's first use after an open
//   (BM_OwnerFieldFirstUse) at most twice its second (first_vs_second).
// - The first open in a fresh process (fresh_process_bench.cpp: BM_OpenInFreshProcess) at most 1.5 times a
//   later open of the same text from memory (its counter vs_later_open); the memory the process holds after
//   the open, ten frames and the work of other threads (BM_ResidentAfterOpen) at most 2.47 times the file at
//   100,000 elements and 2.14 times at 1,000,000.
// - The frame after another document was opened (whole_change_frame_bench.cpp:
//   BM_FrameAfterOtherDocumentInstalled) at most 25 times the same frame at 1,000 elements (vs_1k), and at
//   most 0.3 s at 1,000,000 elements.
// - Choosing the views to lay out after a change listing k elements (hidden_view_layouts_bench.cpp:
//   BM_ChooseViewsForListedElements) against one pass over the listed elements and every view's nodes
//   (BM_ChooseViewsForListedElementsBare).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "bare_parse.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/snapshot.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "model_shaped_document.hpp"

namespace vel {
namespace {

// One size at a time stays in memory: the million-element texts alone take more than a gigabyte.
struct Texts {
  int elements = 0;
  std::unique_ptr<Document> doc;
  std::string lines;
  std::string snapshot;
  std::filesystem::path file;
};

// Beside the benchmark program, inside the build tree.
std::filesystem::path build_tree_file(const std::string& name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

Texts& texts_of(int elements) {
  static Texts texts;
  if (texts.elements != elements) {
    texts = Texts{};
    texts.elements = elements;
    texts.doc = std::make_unique<Document>(model_shaped_document(elements));
    texts.lines = document_file_text(*texts.doc);
    texts.snapshot = serialize_document_snapshot(*texts.doc);
    texts.file = build_tree_file("document_bench_" + std::to_string(elements) + ".quindar");
    if (!write_document_file(*texts.doc, texts.file.string())) std::abort();
  }
  return texts;
}

int elements_of(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10'000)->Arg(100'000);
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Arg(1'000'000);
  b->Unit(benchmark::kMillisecond)->Apply(program_heap_pair);
}

void bare_sizes(benchmark::internal::Benchmark* b) {
  b->Apply(sizes)->Apply(warm_heap_pair);
}

// Runs once untimed, so that the heap has grown to what an iteration needs before timing starts.
template <class Work>
void measure(benchmark::State& state, std::size_t bytes, Work work) {
  work();
  for (auto _ : state) work();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The memory the Open command holds at its peak and when it is done (the document, and freed memory the heap
// keeps), above what the process held before, per byte of the file, from a new document and a trimmed heap,
// or (second argument 1) a second time while the program still holds the document of the first. Registered
// before the pairs: they leave the heap with large free ranges, which a program's opening does not meet.
std::size_t status_kilobytes(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  char line[256];
  std::size_t kilobytes = 0;
  while (status && std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, std::strlen(field)) == 0)
      kilobytes = std::strtoull(line + std::strlen(field), nullptr, 10);
  if (status) std::fclose(status);
  return kilobytes;
}

// The next peak of the memory the process holds counts from what it holds now.
void reset_peak_memory() {
  std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
  if (clear) std::fputs("5", clear), std::fclose(clear);
}

void open_file(AppState& app, const std::filesystem::path& file) {
  auto read = read_document_file(file.string());
  if (!read) std::abort();
  install_document(app, std::move(*read), file);
}

void BM_OpenDocumentPeakMemory(benchmark::State& state) {
  const Texts& texts = texts_of(elements_of(state));
  double peak = 0, held = 0;
  for (auto _ : state) {
    AppState app = create_app(nullptr, {});
    if (state.range(1) == 1) open_file(app, texts.file);
    malloc_trim(0);
    reset_peak_memory();
    const std::size_t before = status_kilobytes("VmRSS:");
    open_file(app, texts.file);
    peak = static_cast<double>(status_kilobytes("VmHWM:") - before) * 1024;
    held = static_cast<double>(status_kilobytes("VmRSS:") - before) * 1024;
  }
  const auto file_bytes = static_cast<double>(std::filesystem::file_size(texts.file));
  state.counters["peak_per_file_byte"] = peak / file_bytes;
  state.counters["held_per_file_byte"] = held / file_bytes;
}
BENCHMARK(BM_OpenDocumentPeakMemory)->Apply([](benchmark::internal::Benchmark* b) {
  b->Args({100'000, 0})->Args({100'000, 1});
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Args({1'000'000, 0});
  b->Iterations(1)->Unit(benchmark::kMillisecond)->Apply(program_heap_pair);
});

void BM_BareParseLines(benchmark::State& state) {
  const std::string& text = texts_of(elements_of(state)).lines;
  BareLinesParse parse;
  measure(state, text.size(), [&] { parse(text); });
}
const bool bare_lines_registered =
    register_steady("BM_BareParseLines", BM_BareParseLines, {10'000, 100'000}, warm_heap_pair);

void BM_ReadLines(benchmark::State& state) {
  const std::string& text = texts_of(elements_of(state)).lines;
  measure(state, text.size(), [&] { benchmark::DoNotOptimize(parse_document(text)); });
}
const bool read_lines_registered =
    register_steady("BM_ReadLines", BM_ReadLines, {10'000, 100'000}, program_heap_pair);

void BM_BareParseSnapshot(benchmark::State& state) {
  const std::string& text = texts_of(elements_of(state)).snapshot;
  measure(state, text.size(), [&] { bare_dom_parse(text); });
}
BENCHMARK(BM_BareParseSnapshot)->Apply(bare_sizes);

void BM_ReadSnapshot(benchmark::State& state) {
  const std::string& text = texts_of(elements_of(state)).snapshot;
  measure(state, text.size(), [&] { benchmark::DoNotOptimize(parse_document(text)); });
}
BENCHMARK(BM_ReadSnapshot)->Apply(sizes);

// The Open command after the dialog: the file read, the document installed with its automatic layouts, its
// saved text and a new history. Its pair is the bare parse of the lines.
void BM_OpenDocument(benchmark::State& state) {
  const Texts& texts = texts_of(elements_of(state));
  AppState app = create_app(nullptr, {});
  measure(state, texts.lines.size(), [&] { open_file(app, texts.file); });
}
const bool open_registered =
    register_steady("BM_OpenDocument", BM_OpenDocument, {10'000, 100'000}, program_heap_pair);

// The same open with the file's text already in memory: the bare side of the open from the file.
void BM_OpenFromMemory(benchmark::State& state) {
  const Texts& texts = texts_of(elements_of(state));
  AppState app = create_app(nullptr, {});
  measure(state, texts.lines.size(), [&] {
    auto read = parse_document(texts.lines);
    if (!read) std::abort();
    install_document(app, std::move(*read), texts.file);
  });
}
const bool open_from_memory_registered =
    register_steady("BM_OpenFromMemory", BM_OpenFromMemory, {10'000, 100'000}, program_heap_pair);

// The Save command on an open document: the file written safely and the saved text taken. Its pair is the
// bare parse of the lines it writes.
void BM_SaveDocument(benchmark::State& state) {
  const Texts& texts = texts_of(elements_of(state));
  AppState app = create_app(nullptr, {});
  install_document(app, *texts.doc, texts.file);
  measure(state, texts.lines.size(), [&] {
    if (!save_document(app, texts.file)) std::abort();
  });
}
const bool save_registered =
    register_steady("BM_SaveDocument", BM_SaveDocument, {10'000, 100'000}, program_heap_pair);

// One undo and one redo of a moved node, two steps an iteration. Their pair is the bare parse of the
// snapshot, once per step.
void BM_UndoRedo(benchmark::State& state) {
  const Texts& texts = texts_of(elements_of(state));
  AppState app = create_app(nullptr, {});
  install_document(app, *texts.doc, texts.file);
  Diagram& view = app.document.diagrams.front();
  move_descendants(view, view.nodes.back().element, {20, 0});
  note_document_change(app, whole_document_change());
  app.history.record_snapshot(serialize_document_snapshot(app.document));
  measure(state, 2 * texts.snapshot.size(), [&] {
    undo(app);
    redo(app);
  });
  if (app.canvas.status || !app.history.can_undo()) state.SkipWithError("undo or redo failed");
}
BENCHMARK(BM_UndoRedo)->Apply(sizes);

// The pages this thread was given for memory it touched the first time.
long minor_page_faults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// A commit of a moved node as the quiet frames after a change make it: the snapshot written into the buffer
// the history lends and recorded. The change may come a frame before its commit, as the frame that notes it
// readies the history's buffer; a commit without a change before it makes its own.
class Commits {
 public:
  explicit Commits(AppState& app) : app_(app) {}
  static void next_frame() { std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / 60)); }
  void change() {
    Diagram& view = app_.document.diagrams.front();
    move_descendants(view, view.nodes.back().element, {step_, 0});
    step_ = -step_;
    note_document_change(app_, layout_change());
    app_.history.ready_spare_buffer();
    changed_ = true;
  }
  void operator()() {
    if (!std::exchange(changed_, false)) change();
    app_.history.record_snapshot(
        serialize_document_snapshot(app_.document, app_.history.take_spare_buffer()));
  }

 private:
  AppState& app_;
  float step_ = 20;
  bool changed_ = false;
};

// The commits after an open that the history holds before it lets go of a snapshot whose buffer it lends.
// The opened snapshot is also the saved text, so the first snapshot let go lends nothing.
std::size_t first_commit_count(const AppState& app) {
  return History::default_max_bytes / app.history.current().size() + 3;
}

// A later commit, the history having let go of a snapshot whose buffer it lends: the bare side of the first
// commits after an open. The counter tells the pages of fresh memory the committing thread meets.
void BM_LaterCommit(benchmark::State& state) {
  const Texts& texts = texts_of(elements_of(state));
  AppState app = create_app(nullptr, {});
  Commits commit(app);
  open_file(app, texts.file);
  for (std::size_t i = first_commit_count(app); i > 0; --i) commit();
  double faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    commit.change();
    Commits::next_frame();
    state.ResumeTiming();
    const long before = minor_page_faults();
    commit();
    faults += static_cast<double>(minor_page_faults() - before);
  }
  state.counters["page_faults"] = faults / static_cast<double>(state.iterations());
  if (!app.history.can_undo()) state.SkipWithError("the commit recorded no undo step");
}

// Each of the first commits after the Open command, which runs untimed before them, on a heap that holds only
// what the open freed, as in a program that has just opened the document; with range(1) 1 a frame passes
// between each change and its commit, with 0 each change is committed at once and the commits follow each
// other, as the quickest edits make them. An
// iteration's time is that of its slowest commit; the counters tell the mean commit, the commits a sequence
// holds, the pages of fresh memory the committing thread meets, and the memory the process holds at its peak
// during the open and the sequence above what it held before the open.
void BM_FirstCommitsAfterOpen(benchmark::State& state) {
  const Texts& texts = texts_of(elements_of(state));
  AppState app = create_app(nullptr, {});
  Commits commit(app);
  double commits = 0, total = 0, faults = 0, peak = 0;
  // The slowest commit of one sequence after an open.
  auto sequence = [&] {
    install_document(app, new_document(), std::nullopt);
    malloc_trim(0);
    reset_peak_memory();
    const std::size_t before = status_kilobytes("VmRSS:");
    open_file(app, texts.file);
    double slowest = 0;
    for (std::size_t i = first_commit_count(app); i > 0; --i) {
      if (state.range(1) == 1) {
        commit.change();
        Commits::next_frame();
      }
      const long faults_before = minor_page_faults();
      const auto start = std::chrono::steady_clock::now();
      commit();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      faults += static_cast<double>(minor_page_faults() - faults_before);
      slowest = std::max(slowest, seconds);
      total += seconds;
      ++commits;
    }
    peak = std::max(peak, static_cast<double>(status_kilobytes("VmHWM:") - before) * 1024);
    return slowest;
  };
  sequence();
  commits = total = faults = peak = 0;
  for (auto _ : state) state.SetIterationTime(sequence());
  state.counters["mean_commit_ms"] = 1000 * total / commits;
  state.counters["commits"] = commits / static_cast<double>(state.iterations());
  state.counters["page_faults"] = faults / commits;
  state.counters["peak_bytes"] = peak;
  if (!app.history.can_undo()) state.SkipWithError("the commits recorded no undo step");
}

// Both sides of each size side by side, a fixed number of iterations each after an untimed run of their own.
const bool commits_registered = [] {
  std::vector<int> sizes{10'000, 100'000};
  if (std::getenv("VELMORAND_BENCH_MILLION")) sizes.push_back(1'000'000);
  for (const int elements : sizes) {
    const int iterations = elements >= 1'000'000 ? 3 : 8;
    benchmark::RegisterBenchmark("BM_LaterCommit", BM_LaterCommit)
        ->Arg(elements)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond)
        ->Apply(program_heap_pair);
    benchmark::RegisterBenchmark("BM_FirstCommitsAfterOpen", BM_FirstCommitsAfterOpen)
        ->Args({elements, 1})
        ->Args({elements, 0})
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Apply(program_heap_pair);
  }
  return true;
}();

}  // namespace
}  // namespace vel
