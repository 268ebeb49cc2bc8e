#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "bare_parse.hpp"
#include "canvas/viewport.hpp"
#include "document/snapshot.hpp"
#include "frame_bench_support.hpp"
#include "model/text/id_text.hpp"

namespace vel {
namespace {

constexpr int escape_scancode = 41;
constexpr int f_scancode = 4 + ('f' - 'a');
constexpr int left_shift_scancode = 225;

// A thousand and a hundred thousand elements, with VELMORAND_BENCH_MILLION set also a million, on the heap
// the program itself has.
void interaction_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1'000)->Arg(100'000);
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Arg(1'000'000);
  b->Unit(benchmark::kMillisecond)->Apply(program_heap_pair);
}

// The large document with what real repositories carry besides names: an owner for most elements, some of
// them with letters beyond ASCII, and a criticality for every seventh.
Document owned_document(int elements) {
  Document doc = large_document(elements);
  const char* const teams[] = {"Financiën",    "ICT Beheer", "Inkoop",
                               "Klantcontact", "Logistiek",  "Ørsted-team"};
  int i = 0;
  for (Element& e : doc.model.elements) {
    if (i % 10 != 0) e.owner = std::string(teams[i % 6]) + " " + std::to_string(i % 40);
    if (i % 7 == 0) e.criticality = static_cast<Criticality>(1 + i % 3);
    ++i;
  }
  return doc;
}

// An application with the owned document installed and the first node of the view selected, its frames
// settled, the escape key mapped as the window's backend maps it.
struct Interaction {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  Id selected;
  explicit Interaction(int elements) : Interaction(owned_document(elements)) {}
  explicit Interaction(Document document) {
    ImGui::GetIO().KeyMap[ImGuiKey_Escape] = escape_scancode;
    install_document(state, std::move(document), std::nullopt);
    selected = state.document.diagrams.front().nodes.front().element;
    state.canvas.selection = Selection::element(selected);
    gui.settle(state);
  }
  ImVec2 on_screen(Point model) const {
    const Point p = to_screen(canvas_transform(state.canvas), model);
    return ImVec2(p.x, p.y);
  }
  void key(int scancode, bool down) {
    ImGui::GetIO().KeysDown[scancode] = down;
    gui.frame(state);
  }
};

// The baseline: the JSON library alone, with its default options and a warm heap, reading the snapshot text
// of the owned document into its DOM. It runs once untimed, so that the heap has grown to what an iteration
// needs.
void BM_BareParseOwnedDocument(benchmark::State& bench) {
  const std::string text = serialize_document_snapshot(owned_document(static_cast<int>(bench.range(0))));
  bare_dom_parse(text);
  for (auto _ : bench) bare_dom_parse(text);
}
BENCHMARK(BM_BareParseOwnedDocument)->Apply(interaction_sizes)->Apply(warm_heap_pair);

// The timed frames of a drag of the application, a grid step back and forth.
void drag_back_and_forth(Interaction& app, benchmark::State& bench, float step) {
  drag_frames_back_and_forth(app.gui, app.state, bench, step);
}

// One frame of a drag of the selected node, the Properties pane showing it: the pointer moves a grid step
// with the button held.
void BM_FrameDragSelectedNode(benchmark::State& bench) {
  Interaction app(static_cast<int>(bench.range(0)));
  ImGuiIO& io = ImGui::GetIO();
  const Node& node = app.state.document.diagrams.front().nodes.front();
  io.MousePos = app.on_screen(node.rect.center());
  io.MouseDown[0] = true;
  app.gui.frame(app.state);
  drag_back_and_forth(app, bench, 20);
  if (!app.state.canvas.selection.is_element(app.selected))
    bench.SkipWithError("the drag did not keep the node selected");
}
BENCHMARK(BM_FrameDragSelectedNode)->Apply(interaction_sizes);

// The commit of an edit: the frames of a node drag from press to release and the quiet frames after it, in
// which the change is recorded in the undo history.
void BM_CommitNodeDrag(benchmark::State& bench) {
  Interaction app(static_cast<int>(bench.range(0)));
  ImGuiIO& io = ImGui::GetIO();
  const Id moved = app.selected;
  float step = 20;
  const auto commit = [&] {
    const Node* node = find_node(app.state.document.diagrams.front(), moved);
    io.MousePos = app.on_screen(node->rect.center());
    io.MouseDown[0] = true;
    app.gui.frame(app.state);
    for (int i = 0; i < 3; ++i) {
      io.MousePos.x += step / 3 * app.state.canvas.zoom;
      app.gui.frame(app.state);
    }
    io.MouseDown[0] = false;
    app.gui.frame(app.state);
    for (int i = 0; i < kSnapshotFrames; ++i) app.gui.frame(app.state);
    step = -step;
  };
  fill_history(app.state, commit);
  for (auto _ : bench) commit();
  if (!app.state.history.can_undo()) bench.SkipWithError("the drag recorded no undo step");
}
BENCHMARK(BM_CommitNodeDrag)->Apply(interaction_sizes);

// The place of the name field in the Properties pane, found by moving the pointer down the pane until the
// field is under it. The field lies in the scope given, or at the pane's top level without one.
std::optional<ImVec2> locate_name_field(Interaction& app, const std::optional<std::string>& scope) {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  for (ImGuiWindow* window : g.Windows) {
    if (std::string_view(window->Name).find("/eigenschappen_") == std::string_view::npos) continue;
    const ImGuiID outer = scope ? ImHashStr(scope->c_str(), 0, window->ID) : window->ID;
    const ImGuiID field = ImHashStr("##naam", 0, outer);
    for (float y = window->Pos.y + 2; y < window->Pos.y + window->Size.y; y += 4) {
      ImGui::GetIO().MousePos = ImVec2(window->Pos.x + window->Size.x / 2, y);
      app.gui.frame(app.state);
      if (g.HoveredIdPreviousFrame == field || g.HoveredId == field) return ImGui::GetIO().MousePos;
    }
  }
  return std::nullopt;
}

// Clicks into the field, so that the keys typed after go there.
void click_into(Interaction& app, ImVec2 field) {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = field;
  io.MouseDown[0] = true;
  app.gui.frame(app.state);
  io.MouseDown[0] = false;
  app.gui.frame(app.state);
}

// One frame in which a letter is typed into the selected element's name field: every key a real change.
void BM_FrameTypeName(benchmark::State& bench) {
  Interaction app(static_cast<int>(bench.range(0)));
  const std::optional<ImVec2> field = locate_name_field(app, "element" + id_text(app.selected));
  if (!field) {
    bench.SkipWithError("no name field in the Properties pane");
    return;
  }
  click_into(app, *field);
  ImGuiIO& io = ImGui::GetIO();
  const std::size_t length = find_element(app.state.document.model, app.selected)->name.size();
  int typed = 0;
  for (auto _ : bench) {
    io.AddInputCharacter('a' + typed % 26);
    app.gui.frame(app.state);
    ++typed;
  }
  if (find_element(app.state.document.model, app.selected)->name.size() != length + typed)
    bench.SkipWithError("the letters did not reach the name");
}
BENCHMARK(BM_FrameTypeName)->Apply(interaction_sizes);

// One frame in which a letter is typed into the name field of a relationship drawn in the view.
void BM_FrameTypeRelationshipName(benchmark::State& bench) {
  Interaction app(static_cast<int>(bench.range(0)));
  const Id relationship = app.state.document.diagrams.front().connections.front().relationship;
  app.state.canvas.selection = Selection::relationship(relationship);
  const std::optional<ImVec2> field = locate_name_field(app, std::nullopt);
  if (!field) {
    bench.SkipWithError("no name field in the Properties pane");
    return;
  }
  click_into(app, *field);
  ImGuiIO& io = ImGui::GetIO();
  int typed = 0;
  for (auto _ : bench) {
    io.AddInputCharacter('a' + typed % 26);
    app.gui.frame(app.state);
    ++typed;
  }
  if (find_relationship(app.state.document.model, relationship)->name.size() !=
      static_cast<std::size_t>(typed))
    bench.SkipWithError("the letters did not reach the name");
}
BENCHMARK(BM_FrameTypeRelationshipName)->Apply(interaction_sizes);

// The search bar opened with Ctrl+F and closed with Escape: the frames of both keys, pressed and released.
void BM_SearchBarOpenAndClose(benchmark::State& bench) {
  Interaction app(static_cast<int>(bench.range(0)));
  ImGuiIO& io = ImGui::GetIO();
  for (auto _ : bench) {
    io.KeyCtrl = true;
    app.key(f_scancode, true);
    app.key(f_scancode, false);
    io.KeyCtrl = false;
    app.gui.frame(app.state);
    app.key(escape_scancode, true);
    app.key(escape_scancode, false);
  }
  if (app.state.search) bench.SkipWithError("the search bar stayed open");
}
BENCHMARK(BM_SearchBarOpenAndClose)->Apply(interaction_sizes);

// The rows of the Repository pane's list of application elements, and the middle of its top row.
struct RepositoryRows {
  std::vector<Id> rows;
  ImVec2 first_row;
};
std::optional<RepositoryRows> locate_repository_rows(const Interaction& app) {
  const std::optional<ImVec2> first_row = first_repository_row();
  if (!first_row) return std::nullopt;
  return RepositoryRows{app.state.element_lists.group_ids(Layer::Application), *first_row};
}

// The frames of a Shift-click on the top row with the anchor on the last row, the Shift key pressed in the
// first and released in the last; `timed` runs around the press and release frames.
template <class Timed>
void shift_click_whole_list(Interaction& app, const RepositoryRows& list, Timed&& timed) {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = list.first_row;
  app.state.repository_anchor = list.rows.back();
  app.state.canvas.multi_selection.clear();
  io.KeyShift = true;
  io.KeysDown[left_shift_scancode] = true;
  app.gui.frame(app.state);
  timed([&] {
    io.MouseDown[0] = true;
    app.gui.frame(app.state);
    io.MouseDown[0] = false;
    app.gui.frame(app.state);
  });
  io.KeyShift = false;
  io.KeysDown[left_shift_scancode] = false;
  app.gui.frame(app.state);
}

// A Shift-click on the top row of the Repository pane with the anchor on its last row: the whole list
// selected in one gesture, its press and release frames.
void BM_ShiftClickWholeRepository(benchmark::State& bench) {
  Interaction app(static_cast<int>(bench.range(0)));
  const std::optional<RepositoryRows> list = locate_repository_rows(app);
  if (!list) {
    bench.SkipWithError("no repository list");
    return;
  }
  for (auto _ : bench) {
    bench.PauseTiming();
    shift_click_whole_list(app, *list, [&](auto&& frames) {
      bench.ResumeTiming();
      frames();
      bench.PauseTiming();
    });
    bench.ResumeTiming();
  }
  if (app.state.canvas.multi_selection.size() != list->rows.size())
    bench.SkipWithError("the Shift-click did not select the whole list");
}
BENCHMARK(BM_ShiftClickWholeRepository)->Apply(interaction_sizes);

// The application of range(0) elements with the whole list of application elements selected by a
// Shift-click and the pointer back on the canvas; none, the benchmark told why, when the gesture failed.
std::unique_ptr<Interaction> whole_repository_selected(benchmark::State& bench) {
  auto app = std::make_unique<Interaction>(static_cast<int>(bench.range(0)));
  const std::optional<RepositoryRows> list = locate_repository_rows(*app);
  if (list) {
    shift_click_whole_list(*app, *list, [](auto&& frames) { frames(); });
    app->gui.settle(app->state);
  }
  if (list && app->state.canvas.multi_selection.size() == list->rows.size()) return app;
  bench.SkipWithError("the Shift-click did not select the whole list");
  return nullptr;
}

// A quiet frame after the whole repository was selected: the rows in sight and the nodes of the view each
// ask whether they are selected.
void BM_FrameQuietWholeRepositorySelected(benchmark::State& bench) {
  const std::unique_ptr<Interaction> selected_all = whole_repository_selected(bench);
  if (!selected_all) return;
  Interaction& app = *selected_all;
  for (auto _ : bench) app.gui.frame(app.state);
}
BENCHMARK(BM_FrameQuietWholeRepositorySelected)->Apply(interaction_sizes);

// The frames of a press on the first node of the view, the start of its drag and one step of the given
// length with the button held.
void drag_first_node(Interaction& app, float step) {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = app.on_screen(app.state.document.diagrams.front().nodes.front().rect.center());
  io.MouseDown[0] = true;
  app.gui.frame(app.state);
  io.MousePos.x += 10;  // the drag starts
  app.gui.frame(app.state);
  io.MousePos.x += step;
  app.gui.frame(app.state);
}

// One frame of a drag of a node with the whole repository selected: every node of the view moves along.
void BM_FrameDragWholeRepositorySelected(benchmark::State& bench) {
  const std::unique_ptr<Interaction> selected_all = whole_repository_selected(bench);
  if (!selected_all) return;
  Interaction& app = *selected_all;
  const std::size_t selected = app.state.canvas.multi_selection.size();
  const std::vector<Node>& nodes = app.state.document.diagrams.front().nodes;
  const float last_before = nodes.back().rect.min.x;
  drag_first_node(app, 20);
  const bool together = nodes.back().rect.min.x != last_before;
  drag_back_and_forth(app, bench, -20);
  if (app.state.canvas.multi_selection.size() != selected || !together)
    bench.SkipWithError("the drag did not keep the selection or move every node");
}
BENCHMARK(BM_FrameDragWholeRepositorySelected)->Apply(interaction_sizes);

// The frame that ends a drag of a node with the whole repository selected: every node of the view is
// dropped where it lies.
void BM_DropWholeRepositorySelected(benchmark::State& bench) {
  const std::unique_ptr<Interaction> selected_all = whole_repository_selected(bench);
  if (!selected_all) return;
  Interaction& app = *selected_all;
  const std::size_t selected = app.state.canvas.multi_selection.size();
  float step = 20;
  for (auto _ : bench) {
    bench.PauseTiming();
    drag_first_node(app, step);
    step = -step;
    ImGui::GetIO().MouseDown[0] = false;
    bench.ResumeTiming();
    app.gui.frame(app.state);
  }
  if (app.state.canvas.multi_selection.size() != selected) bench.SkipWithError("the drop lost the selection");
}
BENCHMARK(BM_DropWholeRepositorySelected)->Apply(interaction_sizes);

// The owned document with its view turned into a process: one pool holding the view's nodes as tasks, each
// nested through an assignment that the view draws.
Document pooled_document(int elements) {
  Document doc = owned_document(elements);
  Model& m = doc.model;
  Diagram& view = doc.diagrams.front();
  view.notation = Notation::Bpmn;
  const Id pool = add_element(m, ElementType::BusinessActor, "Afdeling");
  for (std::size_t i = 0; i < view.nodes.size(); ++i) {
    Node& node = view.nodes[i];
    find_element_mut(m, node.element)->kind = ElementType::Process;
    const float x = 100 + static_cast<float>(i % 40) * 110, y = 40 + static_cast<float>(i / 40) * 60;
    node.rect = {{x, y}, {x + 100, y + 50}};
    node.bpmn = BpmnKind::Task;
    node.parent = pool;
    const Id nesting = new_id();
    m.relationships.push_back(
        Relationship{nesting, RelationshipType::of(RelationshipKind::Assignment), pool, node.element});
    view.connections.push_back(Connection{nesting});
    node.nesting = nesting;
  }
  view.nodes.insert(view.nodes.begin(), Node{pool, {{0, 0}, {4600, 1640}}, {}, {}, BpmnKind::Pool});
  return doc;
}

// The drop that takes every task of the process out of its pool at once: all tasks selected, the first one
// dragged below the pool and released, their nesting relationships leaving the model. Between the timed
// drops the tasks are dragged back into the pool.
void BM_DropSelectedOutOfContainer(benchmark::State& bench) {
  Interaction app(pooled_document(static_cast<int>(bench.range(0))));
  const Diagram& view = app.state.document.diagrams.front();
  std::vector<Id> tasks;
  for (const Node& node : view.nodes)
    if (node.bpmn == BpmnKind::Task) tasks.push_back(node.element);
  app.state.canvas.zoom = min_zoom;
  app.state.canvas.selection = Selection::none();
  app.state.canvas.multi_selection = tasks;
  app.gui.settle(app.state);
  ImGuiIO& io = ImGui::GetIO();
  const auto drag_first_task = [&](float down) {
    io.MousePos = app.on_screen(find_node(view, tasks.front())->rect.center());
    io.MouseDown[0] = true;
    app.gui.frame(app.state);
    io.MousePos.y += 10;  // the drag starts
    app.gui.frame(app.state);
    io.MousePos.y += down - 10;
    app.gui.frame(app.state);
    io.MouseDown[0] = false;
  };
  const float below_pool = 1700 * min_zoom;
  const float home = find_node(view, tasks.front())->rect.min.y;
  const auto relationships = [&] { return app.state.document.model.relationships.size(); };
  const std::size_t before = relationships();
  bool left = true;
  for (auto _ : bench) {
    bench.PauseTiming();
    drag_first_task(below_pool);
    bench.ResumeTiming();
    app.gui.frame(app.state);
    bench.PauseTiming();
    left = left && !find_node(view, tasks.back())->parent && relationships() == before - tasks.size();
    drag_first_task((home - find_node(view, tasks.front())->rect.min.y) * min_zoom);
    app.gui.frame(app.state);
    left = left && find_node(view, tasks.back())->parent;
    bench.ResumeTiming();
  }
  if (!left) bench.SkipWithError("the tasks did not leave the pool and come back");
}
BENCHMARK(BM_DropSelectedOutOfContainer)->Apply(interaction_sizes);

}  // namespace
}  // namespace vel
