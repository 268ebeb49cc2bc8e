// The frame after a change noted as whole, on a document of range(0) elements with its views in folders: the
// change lists none of the records it touched, so what the frame keeps about the repository is worked out
// again from the document. Set against the same frame at 1,000 elements and the bare parse of the document's
// snapshot text (BM_BareParseViewsInFolders).
#include <benchmark/benchmark.h>

#include <optional>
#include <utility>

#include "views_in_folders_app.hpp"

namespace vel {
namespace {

// Another document of the same shape and size installed, as the Open command installs it, untimed; then the
// one frame that shows it. The two documents take turns.
void BM_FrameAfterDocumentInstalled(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  const int elements = static_cast<int>(bench.range(0));
  Document other = model_shaped_document(elements, views_in_folders(elements));
  const auto install_other = [&] {
    Document shown = std::move(app.state.document);
    install_document(app.state, std::move(other), std::nullopt);
    other = std::move(shown);
  };
  for (int i = 0; i < 2; ++i) {
    install_other();
    app.frames(1);
  }
  for (auto _ : bench) {
    bench.PauseTiming();
    install_other();
    bench.ResumeTiming();
    app.frames(1);
  }
}
const bool document_installed_registered = register_steady(
    "BM_FrameAfterDocumentInstalled", BM_FrameAfterDocumentInstalled, {1'000, 100'000}, program_heap_pair);

// An edit that lists nothing: the name of an element in the open view changed and noted as a change of the
// whole document, untimed; then the one frame after it. A key and the quiet frames in which the history
// records the edit run untimed after it.
void BM_FrameAfterUnlistedEdit(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  Element& renamed = *find_element_mut(app.state.document.model, app.selected);
  const std::string name = renamed.name;
  int edits = 0;
  const auto edit = [&] {
    renamed.name = ++edits % 2 == 0 ? name : name + " (herzien)";
    note_document_change(app.state, whole_document_change());
  };
  const auto record = [&] {
    app.key(ViewsInFoldersApp::escape_scancode);
    app.frames(kSnapshotFrames);
  };
  edit();
  app.frames(1);
  record();
  for (auto _ : bench) {
    bench.PauseTiming();
    edit();
    bench.ResumeTiming();
    app.frames(1);
    bench.PauseTiming();
    record();
    bench.ResumeTiming();
  }
  if (!app.state.history.can_undo()) bench.SkipWithError("the history recorded no edit");
}
const bool unlisted_edit_registered = register_steady("BM_FrameAfterUnlistedEdit", BM_FrameAfterUnlistedEdit,
                                                      {1'000, 100'000}, program_heap_pair);

}  // namespace
}  // namespace vel
