#include <benchmark/benchmark.h>
#include <imgui.h>

#include "app/create_app.hpp"
#include "app/document_commands.hpp"
#include "app/frame.hpp"
#include "canvas_bench_document.hpp"

namespace vel {
namespace {

// Platform services that nothing in a quiet frame calls.
class QuietWindow final : public Window {
 public:
  bool close_requested() const override { return false; }
  void cancel_close() override {}
  void close() override {}
  void set_title(const std::string&) override {}
};
class QuietDialogs final : public FileDialogs {
 public:
  std::optional<std::filesystem::path> open_file(const FileFilter&) override { return std::nullopt; }
  std::optional<std::filesystem::path> save_file(const FileFilter&, const std::string&,
                                                 const std::optional<std::filesystem::path>&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> pick_folder(const std::string&,
                                                   const std::optional<std::filesystem::path>&) override {
    return std::nullopt;
  }
};
class QuietClipboard final : public SystemClipboard {
 public:
  std::string text() const override { return {}; }
  void set_text(const std::string&) override {}
};

// Whole frames of the program's per-frame update in a window of 1600 × 1000 with the pointer resting on the
// canvas, showing the large view of a repository of range(0) elements at a zoom of range(1) percent: at 100
// a part of the view is on screen, at 20 all of it. With range(2) the search bar is open: 1 with a query
// that a few elements in a thousand match, 2 with one that every element matches.
void BM_FrameLargeView(benchmark::State& bench) {
  ImGuiContext* context = ImGui::CreateContext(&bench_fonts());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(1600.0f, 1000.0f);
  io.DeltaTime = 1.0f / 60.0f;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // as the OpenGL 3 renderer sets it
  QuietWindow window;
  QuietDialogs dialogs;
  QuietClipboard clipboard;
  UsKeyboard keyboard;
  const Services services{window, dialogs, clipboard, keyboard};

  AppState state = create_app(nullptr, {});
  install_document(state, large_document(static_cast<int>(bench.range(0))), std::nullopt);
  state.canvas.zoom = static_cast<float>(bench.range(1)) / 100.0f;
  if (bench.range(2) == 1) state.search = SearchState{.query = "component 0001", .focus_requested = false};
  if (bench.range(2) == 2) state.search = SearchState{.query = "component", .focus_requested = false};
  auto frame = [&] {
    ImGui::NewFrame();
    update_frame(state, services);
    ImGui::Render();
  };
  frame();  // the canvas finds its place
  const Rect& canvas = state.canvas.canvas_rect;
  io.MousePos = ImVec2((canvas.min.x + canvas.max.x) / 2, (canvas.min.y + canvas.max.y) / 2);
  for (int i = 0; i < 5; ++i) frame();  // the id caches fill, the snapshot countdown runs out
  for (auto _ : bench) frame();
  bench.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
  ImGui::DestroyContext(context);
}
BENCHMARK(BM_FrameLargeView)
    ->Args({1000, 100, 0})
    ->Args({100000, 100, 0})
    ->Args({1000, 20, 0})
    ->Args({100000, 20, 0})
    ->Args({1000, 100, 1})
    ->Args({100000, 100, 1})
    ->Args({1000, 100, 2})
    ->Args({100000, 100, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
