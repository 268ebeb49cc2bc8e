// A click on a node on the canvas that selects it, on a document of range(0) elements with its views in
// folders: the press, the release and the quiet frames after them, in which the canvas, the Properties pane
// and the lists follow the new selection. Set against the same click at 1,000 elements and the bare parse of
// the document's snapshot text (BM_BareParseViewsInFolders).
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <array>
#include <cstddef>
#include <optional>

#include "canvas/viewport.hpp"
#include "panels/relationship_ends.hpp"
#include "views_in_folders_app.hpp"

namespace vel {
namespace {

// Clicks take turns on two nodes of the open view's fifth row, below its container, so that each click
// selects another element; the pointer is brought to the node untimed. Clicks run before the timing, so that
// the timed ones are later clicks: the first clicks after an open are timed in first_clicks_bench.cpp.
void BM_ClickSelectsNode(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  const Diagram& view = app.state.document.diagrams.front();
  const ViewTransform transform = canvas_transform(app.state.canvas);
  const Rect& canvas = app.state.canvas.canvas_rect;
  std::array<Id, 2> elements;
  std::array<ImVec2, 2> places;
  for (std::size_t i = 0; i < 2; ++i) {
    const Node& node = view.nodes[24 + i];
    const Point at = to_screen(transform, node.rect.center());
    if (at.x < canvas.min.x || at.x > canvas.max.x || at.y < canvas.min.y || at.y > canvas.max.y) {
      bench.SkipWithError("the node lies outside the canvas");
      return;
    }
    elements[i] = node.element;
    places[i] = ImVec2(at.x, at.y);
  }
  std::size_t turn = 0;
  const auto click_next = [&] {
    app.click();
    return app.state.canvas.selection.is_element(elements[turn]);
  };
  constexpr std::size_t warm_up_clicks = 2 * RelationshipEnds::scans_before_building + 4;
  for (std::size_t i = 0; i < warm_up_clicks; ++i, turn = 1 - turn) {
    app.point_at(places[turn]);
    if (!click_next()) {
      bench.SkipWithError("the click did not select the node");
      return;
    }
  }
  for (auto _ : bench) {
    bench.PauseTiming();
    app.point_at(places[turn]);
    bench.ResumeTiming();
    const bool selected = click_next();
    bench.PauseTiming();
    turn = 1 - turn;
    if (!selected) {
      bench.SkipWithError("the click did not select the node");
      return;
    }
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_ClickSelectsNode)->Apply(app_sizes);

// The place on the screen of the open view's node at the position, when the canvas shows it.
std::optional<ImVec2> node_place(const AppState& state, std::size_t node) {
  const Diagram& view = state.document.diagrams[state.active_view];
  const Point at = to_screen(canvas_transform(state.canvas), view.nodes[node].rect.center());
  const Rect& canvas = state.canvas.canvas_rect;
  if (at.x < canvas.min.x || at.x > canvas.max.x || at.y < canvas.min.y || at.y > canvas.max.y)
    return std::nullopt;
  return ImVec2(at.x, at.y);
}

// The first click after a document was opened: another document of the same shape and size installed as the
// Open command installs it, its frames settled and the pointer brought to a node of the open view, all
// untimed; the click that selects the node is timed, the first element the Properties pane shows of that
// document. Set against BM_ClickSelectsNode, a later click; the two documents take turns.
void BM_FirstClickAfterOpen(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  constexpr std::size_t clicked_node = 24;
  Id element;
  time_after_open(
      bench, app,
      [&]() -> const char* {
        const std::optional<ImVec2> place = node_place(app.state, clicked_node);
        if (!place) return "the node lies outside the canvas";
        element = app.state.document.diagrams[app.state.active_view].nodes[clicked_node].element;
        app.point_at(*place);
        return nullptr;
      },
      [&] { app.click(); },
      [&]() -> const char* {
        return app.state.canvas.selection.is_element(element) ? nullptr : "the click did not select the node";
      });
}
const bool first_click_after_open_registered =
    register_steady("BM_FirstClickAfterOpen", BM_FirstClickAfterOpen, {1'000, 100'000}, program_heap_pair);

}  // namespace
}  // namespace vel
