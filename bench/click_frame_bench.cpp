// Clicks that change nothing, on a document of range(0) elements with its views in folders: on the status
// bar, on a menu header and on a pane's tab. Each is timed over the frames of one click (press, release and
// the quiet frames in which a change would be recorded) and set against the same frames at 1,000 elements and
// the bare parse of the document's snapshot text. A click that changes nothing may not move the document's
// revision: the benchmark fails when it does, and tells how often.
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/dock/pane_viewer.hpp"
#include "views_in_folders_app.hpp"

namespace vel {
namespace {

void BM_BareParseViewsInFolders(benchmark::State& bench) {
  bare_parse_views_in_folders(bench);
}
const bool bare_parse_registered = register_steady("BM_BareParseViewsInFolders", BM_BareParseViewsInFolders,
                                                   {1'000, 100'000}, warm_heap_pair);

// Times the click at the place, the pointer brought there untimed; `after` runs untimed after each click and
// tells what went wrong, if anything did.
void time_clicks(benchmark::State& bench, ViewsInFoldersApp& app, ImVec2 at,
                 const std::function<const char*()>& after) {
  std::uint64_t moves = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    app.point_at(at);
    const std::uint64_t before = app.state.revision.value();
    bench.ResumeTiming();
    app.click();
    bench.PauseTiming();
    moves += app.state.revision.value() - before;
    if (const char* fault = after()) {
      bench.SkipWithError(fault);
      return;
    }
    bench.ResumeTiming();
  }
  if (moves == 0) return;
  static char message[160];
  std::snprintf(message, sizeof message,
                "a click that changes nothing moved the document revision %.2f times a click",
                static_cast<double>(moves) / static_cast<double>(bench.iterations()));
  bench.SkipWithError(message);
}

// A click on the right half of the status bar.
void BM_ClickStatusBar(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  const ImGuiWindow* bar = ImGui::FindWindowByName("statusbalk");
  if (!bar) {
    bench.SkipWithError("no status bar");
    return;
  }
  const ImVec2 at(bar->Pos.x + bar->Size.x * 0.75f, bar->Pos.y + bar->Size.y / 2);
  time_clicks(bench, app, at, [] { return nullptr; });
}
BENCHMARK(BM_ClickStatusBar)->Apply(app_sizes);

// A click on the menu header "Bestand", which opens its menu; Escape closes it untimed.
void BM_ClickMenuHeader(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 at(style.WindowPadding.x + style.ItemSpacing.x + 8, ImGui::GetFrameHeight() / 2);
  time_clicks(bench, app, at, [&]() -> const char* {
    const bool opened = ImGui::GetCurrentContext()->OpenPopupStack.Size > 0;
    app.key(ViewsInFoldersApp::escape_scancode);
    app.frames(kSnapshotFrames);
    if (!opened) return "the click did not open the menu";
    if (ImGui::GetCurrentContext()->OpenPopupStack.Size > 0) return "Escape did not close the menu";
    return nullptr;
  });
}
BENCHMARK(BM_ClickMenuHeader)->Apply(app_sizes);

// A click on the tab of the Views pane, the one tab of its place and already shown.
void BM_ClickPaneTab(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  const ImGuiID pane = pane_id(Pane::Views);
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "/%08X", pane);
  const ImGuiWindow* body = nullptr;
  for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(window->Name).ends_with(suffix)) body = window;
  if (!body) {
    bench.SkipWithError("no Views pane");
    return;
  }
  const ImVec2 at(body->Pos.x + ImGui::GetStyle().FramePadding.x + 8,
                  body->Pos.y - ImGui::GetFrameHeight() / 2);
  app.point_at(at);
  if (ImGui::GetCurrentContext()->HoveredIdPreviousFrame != ImHashStr("tab", 0, pane)) {
    bench.SkipWithError("the pointer is not on the tab of the Views pane");
    return;
  }
  time_clicks(bench, app, at, [] { return nullptr; });
}
BENCHMARK(BM_ClickPaneTab)->Apply(app_sizes);

}  // namespace
}  // namespace vel
