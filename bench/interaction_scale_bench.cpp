#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/views.hpp"
#include "app/windows/decision_table_window.hpp"
#include "app/windows/impact_window.hpp"
#include "app/windows/raci_matrix_window.hpp"
#include "canvas/viewport.hpp"
#include "dmn/decision_table_edits.hpp"
#include "document/snapshot.hpp"
#include "frame_bench_support.hpp"
#include "model/operations/relationship_operations.hpp"
#include "raci/raci_rules.hpp"

namespace vel {
namespace {

constexpr int held_modifier_scancode = 225;  // left Shift

// With VELMORAND_BENCH_MILLION set, the cases of a million elements, without and with what is measured.
void with_million(benchmark::internal::Benchmark* b) {
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Args({1'000'000, 0})->Args({1'000'000, 1});
}

// The large document of range(0) elements with its 1,000-node view open and the pointer resting on it.
struct ScaleFrames {
  FrameBench gui;
  AppState state = create_app(nullptr, {});

  explicit ScaleFrames(Document doc) {
    install_document(state, std::move(doc), std::nullopt);
    open_view(state, 0);
    gui.settle(state);
  }
  // The first view as it was at the start, and the pointer resting at the place for two frames.
  void restart(const Diagram& start, ImVec2 pointer) {
    state.document.diagrams.front() = start;
    note_document_change(state, layout_change());
    ImGui::GetIO().MousePos = pointer;
    for (int i = 0; i < 2; ++i) gui.frame(state);
  }
  // The release of the primary button and the frame that answers it; then, with the timing paused (it stays
  // so), the frames that record the change.
  void release(benchmark::State& bench) {
    ImGui::GetIO().MouseDown[0] = false;
    gui.frame(state);
    gui.frame(state);
    bench.PauseTiming();
    for (int i = 0; i < kSnapshotFrames; ++i) gui.frame(state);
  }
};

// Whole quiet frames with the decision-table window open on a table of 3,000 identical rules (range(1) 1),
// beside the same frames without the window (0), in a repository of range(0) elements.
void BM_FrameDecisionTableOf3000Rules(benchmark::State& bench) {
  Document doc = large_document(static_cast<int>(bench.range(0)));
  Element& decision = doc.model.elements.front();
  decision.decision_table = new_decision_table(decision.name, {"Leeftijd"});
  decision.decision_table->rules.assign(3000, Rule{{"18"}, {"ja"}, ""});
  const Id decision_id = decision.id;
  ScaleFrames frames(std::move(doc));
  if (bench.range(1) == 1) open_decision_table_window(frames.state, decision_id);
  for (int i = 0; i < 3; ++i) frames.gui.frame(frames.state);
  for (auto _ : bench) frames.gui.frame(frames.state);
}
BENCHMARK(BM_FrameDecisionTableOf3000Rules)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Apply(with_million)
    ->Unit(benchmark::kMillisecond);

// Every element a Process or a Business Actor in turn, the first thousand activities with an A letter.
Document raci_scale_document(int elements) {
  Document doc = large_document(elements);
  for (std::size_t i = 0; i < doc.model.elements.size(); ++i)
    doc.model.elements[i].kind = i % 2 == 0 ? ElementType::Process : ElementType::BusinessActor;
  for (std::size_t i = 0; i + 1 < doc.model.elements.size() && i < 2000; i += 2) {
    const Id party = doc.model.elements[i + 1].id, activity = doc.model.elements[i].id;
    doc.model.relationships.push_back(
        Relationship{new_id(), RelationshipType::of(RelationshipKind::Assignment), party, activity});
    doc.model.relationships.back().raci = RaciLetter::Accountable;
  }
  return doc;
}

// Whole quiet frames with the RACI matrix window open over as many activities and parties as elements
// (range(1) 1, or 2 with "Alleen ingevulde rijen"), beside the frames without it (0).
void BM_FrameRaciMatrixOfAllElements(benchmark::State& bench) {
  ScaleFrames frames(raci_scale_document(static_cast<int>(bench.range(0))));
  if (bench.range(1) > 0) {
    open_raci_matrix_window(frames.state);
    frames.state.raci_window->only_filled_rows = bench.range(1) == 2;
  }
  for (int i = 0; i < 3; ++i) frames.gui.frame(frames.state);
  for (auto _ : bench) frames.gui.frame(frames.state);
}
BENCHMARK(BM_FrameRaciMatrixOfAllElements)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Apply(with_million)
    ->Unit(benchmark::kMillisecond);

// Whole quiet frames of the large view of 1,000 elements whose first element's name is range(0) bytes of
// words, beside the same view with its usual names (range(0) 0).
void BM_FrameLabelOfAMegabyte(benchmark::State& bench) {
  Document doc = large_document(1000);
  std::string name;
  while (name.size() < static_cast<std::size_t>(bench.range(0))) name += "Onderdeel ";
  if (!name.empty()) doc.model.elements.front().name = name;
  ScaleFrames frames(std::move(doc));
  for (auto _ : bench) frames.gui.frame(frames.state);
}
BENCHMARK(BM_FrameLabelOfAMegabyte)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Whole frames with a modifier key held (range(1) 1 with the impact window open on the first element of
// the view at depth 5, 0 without it), in a repository of range(0) elements.
void BM_FrameModifierHeldWithImpactWindow(benchmark::State& bench) {
  ScaleFrames frames(large_document(static_cast<int>(bench.range(0))));
  if (bench.range(1) == 1) {
    open_impact_analysis(frames.state, frames.state.document.diagrams.front().nodes.front().element);
    frames.state.impact_filter->depth = 5;
  }
  for (int i = 0; i < 3; ++i) frames.gui.frame(frames.state);
  ImGuiIO& io = ImGui::GetIO();
  io.KeysDown[held_modifier_scancode] = true;
  io.KeyShift = true;
  frames.gui.frame(frames.state);  // the press
  for (auto _ : bench) frames.gui.frame(frames.state);
  io.KeysDown[held_modifier_scancode] = false;
  io.KeyShift = false;
}
BENCHMARK(BM_FrameModifierHeldWithImpactWindow)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Apply(with_million)
    ->Unit(benchmark::kMillisecond);

// Dropping 5,000 selected repository elements that the view does not show onto an empty part of the canvas
// as the user does it (range(1) 1): the press on the first selected row of the Repository pane, the drag to
// the canvas, the release and the frame that answers the change; beside the same pointer path with no button
// held (0). The release frame also records the document in the history, as the program does on the first
// frame after input with no button held; the frames after it run untimed.
void BM_DropFiveThousandElements(benchmark::State& bench) {
  ScaleFrames frames(large_document(static_cast<int>(bench.range(0))));
  AppState& state = frames.state;
  const std::optional<ImVec2> row = first_repository_row();
  if (!row) {
    bench.SkipWithError("no repository list");
    return;
  }
  const Diagram start = state.document.diagrams.front();
  const std::vector<Id> rows = state.element_lists.group_ids(Layer::Application);
  std::vector<Id> dropped{rows.front()};
  for (std::size_t i = 1; dropped.size() < 5000 && i < rows.size(); ++i)
    if (!find_node(start, rows[i])) dropped.push_back(rows[i]);
  const Point empty_place{20000, 0};
  centre_canvas_on(state.canvas, empty_place);
  const Point on_screen = to_screen(canvas_transform(state.canvas), empty_place);
  const ImVec2 target(on_screen.x, on_screen.y);
  ImGuiIO& io = ImGui::GetIO();
  const bool drops = bench.range(1) == 1;
  constexpr int steps = 4;
  for (auto _ : bench) {
    bench.PauseTiming();
    state.canvas.selection = Selection::none();
    state.canvas.multi_selection = dropped;
    frames.restart(start, *row);
    bench.ResumeTiming();
    io.MouseDown[0] = drops;
    frames.gui.frame(state);
    for (int i = 1; i <= steps; ++i) {
      io.MousePos =
          ImVec2(row->x + (target.x - row->x) * i / steps, row->y + (target.y - row->y) * i / steps);
      frames.gui.frame(state);
    }
    frames.release(bench);
    if (drops && state.document.diagrams.front().nodes.size() != start.nodes.size() + dropped.size() - 1) {
      bench.SkipWithError("the drop did not place the selected elements");
      break;
    }
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_DropFiveThousandElements)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Apply(with_million)
    ->Unit(benchmark::kMillisecond);

// The middle of the palette's "Ordenen" button: the Tools pane's first line holds the modes, the button the
// second, and a gap of 4 lies between it and the palette's scroll area.
// Without a palette, a point outside the display.
ImVec2 arrange_button() {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  for (ImGuiWindow* window : g.Windows) {
    if (std::string_view(window->Name).find("/palet_") == std::string_view::npos) continue;
    return ImVec2(window->Pos.x + 20,
                  window->Pos.y - 4 - 2 * g.Style.ItemSpacing.y - ImGui::GetFrameHeight() / 2);
  }
  return ImVec2(-1, -1);
}

// "Ordenen" of an org chart whose departments hang in one chain range(0) deep, clicked in the Tools pane as
// the user does it (range(1) 1): the press, the release and the frame that answers the change; beside the
// same frames with the pointer resting on the button (0). The release frame also records the document in the
// history; the frames after it run untimed.
void BM_ArrangeOrgChartChain(benchmark::State& bench) {
  Document doc = new_document();
  Diagram& view = doc.diagrams.front();
  view.notation = Notation::Organigram;
  Id above;
  for (int i = 0; i < bench.range(0); ++i) {
    const Id id = add_element(doc.model, ElementType::BusinessActor, "Afdeling " + std::to_string(i));
    const float x = static_cast<float>(i % 9) * 40;
    view.nodes.push_back(Node{id, {{x, 0}, {x + 160, 60}}});
    if (i > 0)
      view.connections.push_back(
          {*add_relationship(doc.model, RelationshipType::of(RelationshipKind::Composition), above, id)});
    above = id;
  }
  ScaleFrames frames(std::move(doc));
  AppState& state = frames.state;
  const ImVec2 button = arrange_button();
  const Diagram start = state.document.diagrams.front();
  ImGuiIO& io = ImGui::GetIO();
  const bool arranges = bench.range(1) == 1;
  for (auto _ : bench) {
    bench.PauseTiming();
    frames.restart(start, button);
    bench.ResumeTiming();
    io.MouseDown[0] = arranges;
    frames.gui.frame(state);
    frames.release(bench);
    const Rect& last = state.document.diagrams.front().nodes.back().rect;
    if (arranges && last.min.y <= start.nodes.back().rect.min.y) {
      bench.SkipWithError("the click did not arrange the chart");
      break;
    }
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_ArrangeOrgChartChain)->Args({3000, 0})->Args({3000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
