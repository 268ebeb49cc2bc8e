// The undo of a deletion on a document of range(0) elements with its views in folders: an element shown in
// the open view deleted from the repository, then brought back. Set against the same frames at 1,000 elements
// and the bare parse of the document's snapshot text (BM_BareParseViewsInFolders).
#include <benchmark/benchmark.h>

#include "model/operations/relationship_operations.hpp"
#include "views_in_folders_app.hpp"

namespace vel {
namespace {

// The application with the selected element deleted from the repository, as the Properties pane deletes it
// and notes the records the deletion lists, and the deletion recorded in the history by the quiet frames
// after a key.
struct DeletedElement : ViewsInFoldersApp {
  explicit DeletedElement(const benchmark::State& bench) : ViewsInFoldersApp(bench) {
    state.revision.note(delete_element(state.document, selected));
    state.canvas.selection = Selection::none();
    key(escape_scancode);
    frames(kSnapshotFrames);
  }
  bool deleted() const { return find_element(state.document.model, selected) == nullptr; }
  // After an undo, the redo and its quiet frames; false, the benchmark told why, unless the undo restored
  // the element and the redo deleted it again.
  template <class Redo>
  bool redo_after_undo(benchmark::State& bench, Redo&& redo_step) {
    const bool restored = !deleted();
    redo_step();
    frames(kSnapshotFrames);
    if (restored && deleted()) return true;
    bench.SkipWithError("the undo did not restore the element, or the redo did not delete it again");
    return false;
  }
};

// The undo as a whole, by the keyboard: the frames of Ctrl+Z pressed and released, in which the document is
// restored and everything that shows it follows, and the quiet frames after them. Ctrl+Shift+Z deletes it
// again untimed. One undo and redo run before the timing.
void BM_UndoDeletion(benchmark::State& bench) {
  DeletedElement app(bench);
  if (!app.deleted() || !app.state.history.can_undo()) {
    bench.SkipWithError("the deletion was not recorded");
    return;
  }
  const auto undo_by_keys = [&] {
    app.shortcut('z');
    app.frames(kSnapshotFrames);
  };
  const auto redo_by_keys = [&] { return app.redo_after_undo(bench, [&] { app.shortcut('z', true); }); };
  undo_by_keys();
  if (!redo_by_keys()) return;
  for (auto _ : bench) {
    undo_by_keys();
    bench.PauseTiming();
    if (!redo_by_keys()) return;
    bench.ResumeTiming();
  }
}
const bool undo_deletion_registered =
    register_steady("BM_UndoDeletion", BM_UndoDeletion, {1'000, 100'000}, program_heap_pair);

// The frame after the undo: the document restored untimed, then the one frame in which everything that shows
// it follows.
void BM_FrameAfterUndoDeletion(benchmark::State& bench) {
  DeletedElement app(bench);
  for (auto _ : bench) {
    bench.PauseTiming();
    undo(app.state);
    bench.ResumeTiming();
    app.frames(1);
    bench.PauseTiming();
    if (!app.redo_after_undo(bench, [&] { redo(app.state); })) return;
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_FrameAfterUndoDeletion)->Apply(app_sizes);

}  // namespace
}  // namespace vel
