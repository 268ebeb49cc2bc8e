#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "views_in_folders_app.hpp"

namespace vel {
namespace {

// A name of that many characters in words; its first one sorts it before every other name.
std::string name_of_length(std::size_t characters) {
  static constexpr std::string_view words = "0 Kassasysteem van de afdeling inkoop en verkoop ";
  std::string name;
  name.reserve(characters);
  while (name.size() < characters) name.append(words.substr(0, characters - name.size()));
  return name;
}

// The middle of the first row of the Repository's first group, as the last frame laid it out.
ImVec2 first_repository_row() {
  for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
    if (!w->Active || std::string_view(w->Name).find("repository-lijst") == std::string_view::npos) continue;
    const float step = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemSpacing.y;
    return ImVec2(w->DC.CursorStartPos.x + 60.0f,
                  w->DC.CursorStartPos.y + step + ImGui::GetFrameHeight() / 2);
  }
  return ImVec2(-1.0f, -1.0f);
}

// Whole frames of the application with the model of range(0) elements, the pointer resting on the first row
// of the Repository's first group, whose element is selected (its name in the Properties pane's field) and
// named with range(1) characters; the tooltip shows the name as far as the screen holds it. A frame's cost
// follows what it shows: the frame with a 1,000,000-character name should cost about what the frame with
// 25,000 costs, both tooltips filling the screen, and a few times the frame with a short name.
void BM_FrameHoveredLongName(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  const auto first_group = static_cast<Layer>(0);
  for (Element& e : app.state.document.model.elements) {
    if (element_type_layer(e.kind) != first_group) continue;
    e.name = name_of_length(static_cast<std::size_t>(bench.range(1)));
    app.state.canvas.selection = Selection::element(e.id);
    break;
  }
  note_document_change(app.state, whole_document_change());
  app.frames(kSnapshotFrames + 2);
  app.point_at(first_repository_row());
  app.frames(2);
  const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
  if (!tip || !tip->Active) bench.SkipWithError("no tooltip on the hovered row");
  for (auto _ : bench) app.gui.frame(app.state);
}
BENCHMARK(BM_FrameHoveredLongName)
    ->Args({1000, 40})
    ->Args({1000, 25'000})
    ->Args({1000, 1'000'000})
    ->Unit(benchmark::kMillisecond);

// Names the element of the first view's first node, which the canvas shows, with range(1) characters, and
// settles the frames; false, with the benchmark skipped, when the node is not on the canvas.
bool name_first_node(ViewsInFoldersApp& app, benchmark::State& bench) {
  Element* named = find_element_mut(app.state.document.model, app.selected);
  if (!named) {
    bench.SkipWithError("no element on the first node");
    return false;
  }
  named->name = name_of_length(static_cast<std::size_t>(bench.range(1)));
  note_document_change(app.state, whole_document_change());
  app.frames(kSnapshotFrames + 2);
  const CanvasState& canvas = app.state.canvas;
  const Rect node = app.state.document.diagrams.front().nodes.front().rect;
  const Point at{canvas.canvas_rect.min.x + canvas.pan_offset.x + node.min.x * canvas.zoom,
                 canvas.canvas_rect.min.y + canvas.pan_offset.y + node.min.y * canvas.zoom};
  if (canvas.canvas_rect.contains(at)) return true;
  bench.SkipWithError("the first node is not on the canvas");
  return false;
}

// Whole frames of the application with the model of range(0) elements, its first view open and the
// element of its first node, which the canvas shows and which is selected, named with range(1) characters;
// the pointer rests on the canvas. The label wraps at the node's width into as many rows as the name
// needs and the canvas draws those that meet it: a frame with a 25,000- or 1,000,000-character name should
// cost about what the frame with a 40-character name costs, the rows being laid out once.
void BM_FrameCanvasLongName(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  if (!name_first_node(app, bench)) return;
  for (auto _ : bench) app.gui.frame(app.state);
}
BENCHMARK(BM_FrameCanvasLongName)
    ->Args({1000, 40})
    ->Args({1000, 25'000})
    ->Args({1000, 1'000'000})
    ->Unit(benchmark::kMillisecond);

// The same while the canvas zooms: each frame draws at a zoom of its own, as a pinch or a wheel does. The
// label's rows break alike at every zoom, so they are scaled rather than found again: a frame with a long
// name should cost about what it costs unzoomed.
void BM_FrameZoomingLongName(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  if (!name_first_node(app, bench)) return;
  int step = 0;
  for (auto _ : bench) {
    app.state.canvas.zoom = 1.0f + 0.0001f * static_cast<float>(++step % 5000);
    app.gui.frame(app.state);
  }
}
BENCHMARK(BM_FrameZoomingLongName)
    ->Args({1000, 40})
    ->Args({1000, 25'000})
    ->Args({1000, 1'000'000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
