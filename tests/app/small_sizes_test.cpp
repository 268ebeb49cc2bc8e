// Every pane, window and dialog drawn while the program's window shrinks to a pixel, while the dock's splits
// are dragged to their ends and while the windows are shrunk by their corners. The toolkit's assertions end
// the process, so a size, id or begin/end fault fails the share of the test program that runs it.
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/every_notation_document.hpp"
#include "app/panes/canvas_search.hpp"
#include "app/views.hpp"
#include "app/windows/cleanup_dialog.hpp"
#include "app/windows/impact_window.hpp"
#include "app/windows/raci_matrix_window.hpp"
#include "app/windows/template_dialogs.hpp"
#include "model/text/id_text.hpp"
#include "ui/dock/dock_geometry.hpp"
#include "ui/dock/dock_view.hpp"

namespace vel::test {
namespace {

constexpr float full_width = 1200, full_height = 800;
// Below this many pixels a size changes a pixel a frame, as under a user's drag; a pane's content comes to
// nothing there. Above it the sizes change in coarse steps.
constexpr float dense_below = 240, coarse_step = 40;
// How far from each of its ends a split moves a pixel a frame.
constexpr float split_dense_range = 40;

// From `from` down to zero: a pixel a step below `dense_below`, coarse above it.
std::vector<float> shrinking_lengths(float from) {
  std::vector<float> lengths;
  for (float l = from; l > dense_below; l -= coarse_step) lengths.push_back(l);
  for (float l = std::min(from, dense_below); l >= 0; --l) lengths.push_back(l);
  return lengths;
}

class SmallSizes : public AppFixture {
 protected:
  void SetUp() override {
    install_document(state, document_of_every_notation(), std::nullopt);
    frames(2);
  }

  // Activates the notation's first view.
  const Diagram& show_notation(Notation notation) {
    choose_notation(state, notation);
    const Diagram* view = active_diagram(state);
    EXPECT_TRUE(view != nullptr && view->notation == notation);
    frames(2);
    return *view;
  }

  void resize(ImVec2 size) {
    ImGui::GetIO().DisplaySize = size;
    frames(1);
  }

  // The window narrowed to nothing at full height, lowered to nothing at full width, and shrunk in both at
  // once; with `lists_scrolling` also narrowed at a lower height, where the panes' lists scroll, and lowered
  // at a narrower width. Then back at full size.
  void shrink_window(bool lists_scrolling) {
    for (float w : shrinking_lengths(full_width)) resize({w, full_height});
    for (float h : shrinking_lengths(full_height)) resize({full_width, h});
    if (lists_scrolling) {
      for (float w : shrinking_lengths(full_width)) resize({w, full_height / 2});
      for (float h : shrinking_lengths(full_height)) resize({full_width / 3, h});
    }
    for (float l : shrinking_lengths(dense_below)) resize({l, l});
    resize({full_width, full_height});
    frames(1);
  }

  // The dock's main area, as the last frame laid it out.
  Rect dock_area() const {
    const ImGuiWindow* panel = ImGui::FindWindowByName("centraal");
    EXPECT_NE(panel, nullptr);
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    return {{panel->Pos.x + padding.x, panel->Pos.y + padding.y},
            {panel->Pos.x + panel->Size.x - padding.x, panel->Pos.y + panel->Size.y - padding.y}};
  }

  // A split's separator dragged to the end that narrows (or lowers) its first part, or its second.
  struct SplitEnd {
    DockNodeId split;
    bool first;
    friend bool operator==(const SplitEnd&, const SplitEnd&) = default;
  };

  // The drags that narrow and lower the pane: toward it, of its nearest split ancestor of each direction.
  std::vector<SplitEnd> ends_shrinking(Pane pane) const {
    const auto& nodes = state.dock.main.nodes;
    const std::optional<DockTabPlace> place = find_dock_tab(state.dock, pane);
    EXPECT_TRUE(place && place->leaf.surface == main_surface);
    std::vector<SplitEnd> ends;
    bool across = false, down = false;
    for (DockNodeId child = place->leaf.node; child != 0;) {
      DockNodeId parent = 0;
      while (nodes[parent].kind == DockNodeKind::Leaf ||
             (nodes[parent].first != child && nodes[parent].second != child))
        ++parent;
      bool& seen = nodes[parent].kind == DockNodeKind::Horizontal ? across : down;
      if (!seen) ends.push_back({parent, nodes[parent].first == child});
      seen = true;
      child = parent;
    }
    return ends;
  }
  std::vector<SplitEnd> every_end() const {
    std::vector<SplitEnd> ends;
    for (DockNodeId n = 0; n < state.dock.main.nodes.size(); ++n) {
      if (state.dock.main.nodes[n].kind == DockNodeKind::Leaf) continue;
      ends.push_back({n, true});
      ends.push_back({n, false});
    }
    return ends;
  }

  // Each split moved as a drag of its separator moves it, a pixel a frame near the end, to that end; then to
  // the very end a stored layout may hold, and back where it was.
  void drag_splits(const std::vector<SplitEnd>& ends) {
    for (const SplitEnd end : ends) {
      const DockNodeId n = end.split;
      const DockNodeKind kind = state.dock.main.nodes[n].kind;
      const float before = state.dock.main.nodes[n].fraction;
      const Rect area = layout_dock_tree(state.dock.main, dock_area(), dock_detail::separator_gap)[n];
      const bool across = kind == DockNodeKind::Horizontal;
      const float low = across ? area.min.x : area.min.y, high = across ? area.max.x : area.max.y;
      const float step = end.first ? -1.0f : 1.0f;
      const float from = end.first ? low + split_dense_range : high - split_dense_range;
      for (float p = from; end.first ? p >= low - 2 : p <= high + 2; p += step) {
        const Point pointer = across ? Point{p, area.center().y} : Point{area.center().x, p};
        set_fraction(
            n, dock_fraction_at(area, kind, pointer, dock_detail::separator_gap, ImGui::GetFrameHeight()));
      }
      set_fraction(n, end.first ? 0.0f : 1.0f);
      set_fraction(n, before);
    }
  }
  void set_fraction(DockNodeId node, float fraction) {
    state.dock.main.nodes[node].fraction = fraction;
    frames(1);
  }

  // The validation, RACI-matrix and decision-table windows, open and shown; gives their names.
  std::vector<std::string> open_windows() {
    state.validation_open = true;
    open_raci_matrix_window(state);
    std::vector<std::string> names{"Modelvalidatie", "RACI-matrix"};
    for (const Element& e : state.document.model.elements) {
      if (!e.decision_table) continue;
      state.decision_table_window = DecisionTableWindow{e.id, {}};
      names.push_back("###beslistabel-venster" + id_text(e.id));
    }
    frames(3);  // the decision table is measured out of sight, then shown
    for (const std::string& name : names) EXPECT_TRUE(dialog_shown(name.c_str())) << name;
    return names;
  }

  // Every pane in a floating window of its own, the windows made at sizes from a pixel up; then docked again.
  void float_panes() {
    const DockLayout docked = state.dock;
    for (float side : {1.0f, 2.0f, 8.0f, 20.0f, 40.0f, 80.0f}) {
      state.dock = docked;
      for (int p = 0; p < pane_count; ++p) {
        const std::optional<DockTabPlace> place = find_dock_tab(state.dock, static_cast<Pane>(p));
        const Point corner{40.0f * static_cast<float>(p), 100.0f};
        move_dock_tab(
            state.dock, *place,
            DockDrop{.kind = DockDropKind::Window, .window = {corner, {corner.x + side, corner.y + side}}});
      }
      frames(2);
    }
    state.dock = docked;
    frames(2);
  }
};

// The panes of each notation with the type names on and off, with the search and replace bars, the
// validation, RACI-matrix and decision-table windows open, and the first node of the view selected.
class SmallSizesOfNotation : public SmallSizes,
                             public ::testing::WithParamInterface<std::tuple<Notation, bool>> {};

TEST_P(SmallSizesOfNotation, PanesAndWindowsDrawAtEverySize) {
  const auto [notation, type_names] = GetParam();
  state.show_type_names = type_names;
  const Diagram& view = show_notation(notation);
  if (!view.nodes.empty()) state.canvas.selection = Selection::element(view.nodes.front().element);
  open_search(state, true);
  open_windows();
  shrink_window(true);
  drag_splits(every_end());
  float_panes();
}

INSTANTIATE_TEST_SUITE_P(, SmallSizesOfNotation,
                         ::testing::Combine(::testing::Values(Notation::ArchiMate, Notation::Bpmn,
                                                              Notation::Dmn, Notation::Erd,
                                                              Notation::Organigram, Notation::Raci),
                                            ::testing::Bool()));

// Each window narrowed, and lowered, by a drag of its corner down to the least size the toolkit keeps and
// back.
TEST_F(SmallSizes, WindowsDrawWhileTheUserShrinksThem) {
  show_notation(Notation::Dmn);
  for (const std::string& name : open_windows()) {
    SCOPED_TRACE(name);
    ImGuiWindow* window = ImGui::FindWindowByName(name.c_str());
    ImGui::FocusWindow(window);
    const ImVec2 at = window->Pos;
    const ImVec2 corner(at.x + window->Size.x - 3, at.y + window->Size.y - 3);
    for (const bool widthwise : {true, false}) {
      run({input::MouseMove{corner}, input::MouseDown{}});
      for (float l : shrinking_lengths(widthwise ? corner.x - at.x : corner.y - at.y))
        run({input::MouseMove{widthwise ? ImVec2(at.x + l, corner.y) : ImVec2(corner.x, at.y + l)}});
      const ImVec2 least = ImGui::GetStyle().WindowMinSize;
      EXPECT_EQ(widthwise ? window->Size.x : window->Size.y, widthwise ? least.x : least.y);
      run({input::MouseMove{corner}, input::MouseUp{}});
    }
    EXPECT_TRUE(dialog_shown(name.c_str()));
  }
}

// The Properties and Relations panes of every kind of selection a view of the notation offers: each kind of
// node, each kind of connection, the reference to a view, the note and nothing; each narrowed and lowered
// to nothing by the splits beside it.
class SmallSizesOfSelection : public SmallSizes, public ::testing::WithParamInterface<Notation> {};

TEST_P(SmallSizesOfSelection, PropertiesAndRelationsDrawAtEverySize) {
  const Diagram& view = show_notation(GetParam());
  std::vector<Selection> selections{Selection::none()};
  std::vector<std::tuple<ElementType, std::optional<BpmnKind>, std::optional<DmnKind>>> node_kinds;
  for (const Node& node : view.nodes) {
    const auto kind = std::tuple(find_element(state.document.model, node.element)->kind, node.bpmn, node.dmn);
    if (std::find(node_kinds.begin(), node_kinds.end(), kind) != node_kinds.end()) continue;
    node_kinds.push_back(kind);
    selections.push_back(Selection::element(node.element));
  }
  std::vector<RelationshipType> connection_kinds;
  for (const Connection& connection : view.connections) {
    const RelationshipType type = find_relationship(state.document.model, connection.relationship)->kind;
    if (std::find(connection_kinds.begin(), connection_kinds.end(), type) != connection_kinds.end()) continue;
    connection_kinds.push_back(type);
    selections.push_back(Selection::relationship(connection.relationship));
  }
  if (!view.view_refs.empty()) selections.push_back(Selection::view_ref(0));
  if (!view.notes.empty()) selections.push_back(Selection::note(0));
  std::vector<SplitEnd> ends = ends_shrinking(Pane::Properties);
  for (const SplitEnd end : ends_shrinking(Pane::Relations))
    if (std::find(ends.begin(), ends.end(), end) == ends.end()) ends.push_back(end);
  for (const Selection& selection : selections) {
    state.canvas.selection = selection;
    frames(2);
    drag_splits(ends);
  }
}

INSTANTIATE_TEST_SUITE_P(, SmallSizesOfSelection,
                         ::testing::Values(Notation::ArchiMate, Notation::Bpmn, Notation::Dmn, Notation::Erd,
                                           Notation::Organigram, Notation::Raci));

// Each dialog alone over the panes, by its id.
enum class Dialog { Impact, Templates, SaveTemplate, Cleanup, ImportMessages, UnsavedChanges, Overwrite };

class SmallSizesOfDialog : public SmallSizes, public ::testing::WithParamInterface<Dialog> {
 protected:
  const char* open_dialog(Dialog dialog) {
    switch (dialog) {
      case Dialog::Impact:
        open_impact_analysis(state, active_diagram(state)->nodes.front().element);
        return "impactanalyse";
      case Dialog::Templates:
        open_templates_window(state);
        return "sjablonen";
      case Dialog::SaveTemplate:
        start_save_view_as_template(state);
        return "sjabloon-bewaren";
      case Dialog::Cleanup:
        start_cleanup(state);
        return "opruimen";
      case Dialog::ImportMessages:
        for (int i = 0; i < 40; ++i)
          state.import_messages.push_back("Regel " + std::to_string(i) +
                                          ": een relatie tussen onbekende elementen is overgeslagen.");
        return "importmeldingen";
      case Dialog::UnsavedChanges:
        state.pending_action = FileAction::New;
        return "niet-opgeslagen";
      case Dialog::Overwrite:
        state.overwrite_question = true;
        return "bestand-gewijzigd";
    }
    return "";
  }
};

TEST_P(SmallSizesOfDialog, DialogDrawsAtEverySize) {
  show_notation(Notation::ArchiMate);
  const char* id = open_dialog(GetParam());
  frames(2);  // a dialog sized to its content is laid out on its second frame
  ASSERT_TRUE(dialog_shown(id)) << id;
  shrink_window(false);
  EXPECT_TRUE(dialog_shown(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(, SmallSizesOfDialog,
                         ::testing::Values(Dialog::Impact, Dialog::Templates, Dialog::SaveTemplate,
                                           Dialog::Cleanup, Dialog::ImportMessages, Dialog::UnsavedChanges,
                                           Dialog::Overwrite));

}  // namespace
}  // namespace vel::test
