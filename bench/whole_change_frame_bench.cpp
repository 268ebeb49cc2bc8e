// The frame after a change noted as whole, on a document of range(0) elements with its views in folders: the
// change lists none of the records it touched, so what the frame keeps about the repository is worked out
// again from the document, or matched with what it kept. Each size is timed frame by frame after a warm-up;
// a size above 1,000 elements reports its frame against the same frame at 1,000 elements timed earlier in
// the same run (the counter `vs_1k`), and `frame_ms` its own mean. Set against the bare parse of the
// document's snapshot text (BM_BareParseViewsInFolders).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "views_in_folders_app.hpp"

namespace vel {
namespace {

constexpr int reference_elements = 1'000;
constexpr int warm_up_frames = 2;

// Times the frames one by one and reports their mean, at 1,000 elements kept for the larger sizes of the
// same benchmark that run after it.
class FrameTimer {
 public:
  template <class Frame>
  void time(Frame&& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    total_ += std::chrono::steady_clock::now() - start;
    ++frames_;
  }
  void report(benchmark::State& bench, const std::string& name) const {
    if (frames_ == 0) return;
    const double mean_ms = std::chrono::duration<double, std::milli>(total_).count() / frames_;
    bench.counters["frame_ms"] = mean_ms;
    auto& references = reference_means();
    if (bench.range(0) == reference_elements)
      references[name] = mean_ms;
    else if (const auto reference = references.find(name); reference != references.end())
      bench.counters["vs_1k"] = mean_ms / reference->second;
  }

 private:
  std::chrono::steady_clock::duration total_{};
  int frames_ = 0;
  static std::map<std::string, double>& reference_means() {
    static std::map<std::string, double> means;
    return means;
  }
};

// Another document installed, as the Open command installs it, untimed; then the one frame that shows it.
// The two documents take turns.
void time_installs(benchmark::State& bench, Document other, const std::string& name) {
  ViewsInFoldersApp app(bench);
  const auto install_other = [&] {
    Document shown = std::move(app.state.document);
    install_document(app.state, std::move(other), std::nullopt);
    other = std::move(shown);
  };
  for (int i = 0; i < warm_up_frames; ++i) {
    install_other();
    app.frames(1);
  }
  FrameTimer timer;
  for (auto _ : bench) {
    bench.PauseTiming();
    install_other();
    bench.ResumeTiming();
    timer.time([&] { app.frames(1); });
  }
  timer.report(bench, name);
}

// A document of the same shape and texts under other ids, as when a model is opened in place of one made
// from the same source: the texts are kept by position.
void BM_FrameAfterDocumentInstalled(benchmark::State& bench) {
  const int elements = static_cast<int>(bench.range(0));
  time_installs(bench, model_shaped_document(elements, views_in_folders(elements)), "installed");
}
const bool document_installed_registered =
    register_steady("BM_FrameAfterDocumentInstalled", BM_FrameAfterDocumentInstalled,
                    {reference_elements, 100'000}, program_heap_pair);

// A document of the same shape whose every name differs: every text is lower-cased anew, and the
// Repository's rows in sight are picked from all of them.
void BM_FrameAfterOtherDocumentInstalled(benchmark::State& bench) {
  const int elements = static_cast<int>(bench.range(0));
  Document other = model_shaped_document(elements, views_in_folders(elements));
  for (Element& element : other.model.elements) element.name = "Dienst " + element.name;
  time_installs(bench, std::move(other), "other");
}
const bool other_document_installed_registered =
    register_steady("BM_FrameAfterOtherDocumentInstalled", BM_FrameAfterOtherDocumentInstalled,
                    {reference_elements, 100'000}, program_heap_pair);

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
  for (int i = 0; i < warm_up_frames; ++i) {
    edit();
    app.frames(1);
    record();
  }
  FrameTimer timer;
  for (auto _ : bench) {
    bench.PauseTiming();
    edit();
    bench.ResumeTiming();
    timer.time([&] { app.frames(1); });
    bench.PauseTiming();
    record();
    bench.ResumeTiming();
  }
  if (!app.state.history.can_undo()) bench.SkipWithError("the history recorded no edit");
  timer.report(bench, "unlisted edit");
}
const bool unlisted_edit_registered = register_steady("BM_FrameAfterUnlistedEdit", BM_FrameAfterUnlistedEdit,
                                                      {reference_elements, 100'000}, program_heap_pair);

}  // namespace
}  // namespace vel
