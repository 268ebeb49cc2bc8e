#pragma once

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/views.hpp"
#include "bare_parse.hpp"
#include "document/snapshot.hpp"
#include "frame_bench_support.hpp"
#include "model_shaped_document.hpp"

namespace vel {

// A thousand and a hundred thousand elements, with VELMORAND_BENCH_MILLION set also a million, on the heap
// the program itself has.
inline void app_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1'000)->Arg(100'000);
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Arg(1'000'000);
  b->Unit(benchmark::kMillisecond)->Apply(program_heap_pair);
}

// The model-shaped document of that many elements with its views in folders, made once per size and copied
// for each benchmark: a million elements take seconds to make. One size at a time stays in memory.
inline const Document& views_in_folders_document(int elements) {
  static std::unique_ptr<Document> doc;
  static int made = 0;
  if (made != elements) {
    doc.reset();
    doc = std::make_unique<Document>(model_shaped_document(elements, views_in_folders(elements)));
    made = elements;
  }
  return *doc;
}

// The application with the views-in-folders document of range(0) elements installed, its first view open
// with the first node selected, and its frames settled; Escape mapped as the window's backend maps it.
struct ViewsInFoldersApp {
  static constexpr int escape_scancode = 41;
  static constexpr int ctrl_scancode = 224;
  static constexpr int shift_scancode = 225;

  FrameBench gui;
  AppState state = create_app(nullptr, {});
  Id selected;

  explicit ViewsInFoldersApp(const benchmark::State& bench) {
    ImGui::GetIO().KeyMap[ImGuiKey_Escape] = escape_scancode;
    install_document(state, views_in_folders_document(static_cast<int>(bench.range(0))), std::nullopt);
    open_view(state, 0);
    selected = state.document.diagrams.front().nodes.front().element;
    state.canvas.selection = Selection::element(selected);
    gui.settle(state);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) gui.frame(state);
  }
  // The pointer moved to the place, after a frame long enough that the next press is no double click.
  void point_at(ImVec2 at) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = at;
    const float step = io.DeltaTime;
    io.DeltaTime = 1.0f;
    gui.frame(state);
    io.DeltaTime = step;
    gui.frame(state);
  }
  // The press of the primary button, its release, and the quiet frames in which a change is recorded.
  void click() {
    ImGuiIO& io = ImGui::GetIO();
    io.MouseDown[0] = true;
    gui.frame(state);
    io.MouseDown[0] = false;
    gui.frame(state);
    frames(kSnapshotFrames);
  }
  // A key pressed in one frame, with the character it types when it types one, and released in the next.
  void key(int scancode, char typed = 0) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[scancode] = true;
    if (typed) io.AddInputCharacter(static_cast<unsigned>(typed));
    gui.frame(state);
    io.KeysDown[scancode] = false;
    gui.frame(state);
  }
  // A letter key with Ctrl (and Shift) held, pressed and released, the modifiers let go in a frame of their
  // own.
  void shortcut(char letter, bool shift = false) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = true;
    io.KeysDown[ctrl_scancode] = true;
    io.KeyShift = shift;
    io.KeysDown[shift_scancode] = shift;
    key(letter_scancode(letter));
    io.KeyCtrl = false;
    io.KeysDown[ctrl_scancode] = false;
    io.KeyShift = false;
    io.KeysDown[shift_scancode] = false;
    gui.frame(state);
  }
  static int letter_scancode(char letter) { return 4 + (letter - 'a'); }
};

// Times what `act` does right after a document was opened: each round installs another document of the same
// shape and size as the Open command installs it, the two taking turns, and runs `prepare` untimed; `act` is
// timed and `fault` tells untimed what went wrong, if anything. One round runs before the timing.
template <class Prepare, class Act, class Fault>
void time_after_open(benchmark::State& bench, ViewsInFoldersApp& app, Prepare prepare, Act act, Fault fault) {
  const int elements = static_cast<int>(bench.range(0));
  Document other = model_shaped_document(elements, views_in_folders(elements));
  // With `timed`, only `act` is timed.
  const auto round = [&](bool timed) -> const char* {
    Document shown = std::move(app.state.document);
    install_document(app.state, std::move(other), std::nullopt);
    other = std::move(shown);
    app.frames(kSnapshotFrames);
    if (const char* unprepared = prepare()) return unprepared;
    if (timed) bench.ResumeTiming();
    act();
    if (timed) bench.PauseTiming();
    return fault();
  };
  if (const char* failed = round(false)) {
    bench.SkipWithError(failed);
    return;
  }
  for (auto _ : bench) {
    bench.PauseTiming();
    const char* failed = round(true);
    bench.ResumeTiming();
    if (failed) {
      bench.SkipWithError(failed);
      return;
    }
  }
}

// The baseline of whole-document work: the JSON library alone, with its default options and a warm heap,
// reading the snapshot text of the views-in-folders document.
inline void bare_parse_views_in_folders(benchmark::State& bench) {
  const std::string text =
      serialize_document_snapshot(views_in_folders_document(static_cast<int>(bench.range(0))));
  bare_dom_parse(text);
  for (auto _ : bench) bare_dom_parse(text);
  bench.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace vel
