#pragma once

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/frame.hpp"
#include "app/services.hpp"
#include "canvas_bench_document.hpp"
#include "platform/keyboard.hpp"

namespace vel {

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

// A toolkit context of 1600 × 1000 with the program's fonts, as the OpenGL 3 renderer sets it up, and the
// quiet services, for benchmarks of whole frames.
class FrameBench {
 public:
  FrameBench() : context_(ImGui::CreateContext(&bench_fonts())) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1600.0f, 1000.0f);
    io.DeltaTime = 1.0f / 60.0f;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  }
  ~FrameBench() { ImGui::DestroyContext(context_); }
  FrameBench(const FrameBench&) = delete;
  FrameBench& operator=(const FrameBench&) = delete;

  void frame(AppState& state) {
    ImGui::NewFrame();
    update_frame(state, services_);
    ImGui::Render();
  }
  // Lets the canvas find its place, rests the pointer on it, and runs the frames after which a quiet frame
  // is quiet: the id caches filled, the snapshot countdown run out.
  void settle(AppState& state) {
    frame(state);
    const Rect& canvas = state.canvas.canvas_rect;
    ImGui::GetIO().MousePos = ImVec2((canvas.min.x + canvas.max.x) / 2, (canvas.min.y + canvas.max.y) / 2);
    for (int i = 0; i < 5; ++i) frame(state);
  }

 private:
  ImGuiContext* context_;
  QuietWindow window_;
  QuietDialogs dialogs_;
  QuietClipboard clipboard_;
  UsKeyboard keyboard_;
  TouchFrame touch_;
  Services services_{window_, dialogs_, clipboard_, keyboard_, touch_};
};

// The timed frames of a drag: the held pointer moves a step back and forth, the first step given; then the
// button is released.
inline void drag_frames_back_and_forth(FrameBench& gui, AppState& state, benchmark::State& bench,
                                       float step) {
  ImGuiIO& io = ImGui::GetIO();
  for (auto _ : bench) {
    io.MousePos.x += step;
    step = -step;
    gui.frame(state);
  }
  io.MouseDown[0] = false;
  gui.frame(state);
}

// Runs commits until the history holds its budget of snapshots, as it does early in a session: every commit
// after them writes into the buffer of the snapshot that leaves the history. The opened snapshot is shared
// with the saved text and never hands its buffer on, hence one commit more than the budget and the current.
template <class Commit>
void fill_history(const AppState& state, Commit&& commit) {
  const std::size_t budget_full = History::default_max_bytes / state.history.current().size() + 3;
  for (std::size_t i = 0; i < budget_full; ++i) commit();
}

// The Repository pane's list window and the middle of its first row.
inline std::optional<ImVec2> first_repository_row() {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  for (ImGuiWindow* window : g.Windows) {
    if (std::string_view(window->Name).find("/repository-lijst_") == std::string_view::npos) continue;
    const float frame_height = ImGui::GetFrameHeight();
    return ImVec2(window->Pos.x + window->Size.x / 2, window->Pos.y + ImGui::GetStyle().WindowPadding.y +
                                                          frame_height + ImGui::GetStyle().ItemSpacing.y +
                                                          frame_height / 2);
  }
  return std::nullopt;
}

}  // namespace vel
