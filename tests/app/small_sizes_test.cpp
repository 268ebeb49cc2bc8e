// Every pane and window drawn while the window shrinks to a pixel and while the dock's splits are dragged to
// their ends. The toolkit's assertions end the process, so a size, id or begin/end fault fails the share of
// the test program that runs it.
#include <imgui_internal.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/panes/canvas_search.hpp"
#include "app/views.hpp"
#include "app/windows/cleanup_dialog.hpp"
#include "app/windows/impact_window.hpp"
#include "app/windows/raci_matrix_window.hpp"
#include "app/windows/template_dialogs.hpp"
#include "document/document_reader.hpp"
#include "raci/raci_rules.hpp"
#include "ui/dock/dock_geometry.hpp"
#include "ui/dock/dock_view.hpp"

namespace vel::test {
namespace {

constexpr float full_width = 1200, full_height = 800;
// Below this many pixels a size changes a pixel a frame, as under a user's drag; a pane's content comes to
// nothing there. Above it the sizes change in coarse steps.
constexpr float dense_below = 320, coarse_step = 40;
// How far from each of its ends a split moves a pixel a frame.
constexpr float split_dense_range = 60;

// From `from` down to zero: a pixel a step below `dense_below`, coarse above it.
std::vector<float> shrinking_lengths(float from) {
  std::vector<float> lengths;
  for (float l = from; l > dense_below; l -= coarse_step) lengths.push_back(l);
  for (float l = std::min(from, dense_below); l >= 0; --l) lengths.push_back(l);
  return lengths;
}

// The document of every notation: the fixture's five views, a RACI view of its processes and roles, and an
// element no view shows.
Document document_of_every_notation() {
  Result<Document> read = read_document_file(VELMORAND_TEST_FIXTURES "/canvas/notaties.quindar");
  EXPECT_TRUE(read.ok());
  Document doc = std::move(read.value());
  Diagram raci;
  raci.id = new_id();
  raci.name = "Verantwoordelijkheden";
  raci.notation = Notation::Raci;
  for (const Element& e : doc.model.elements) {
    if (e.kind == ElementType::Process || e.kind == ElementType::Role) {
      EXPECT_TRUE(place_in_raci_view(doc.model, raci, e.id, std::nullopt).ok());
    }
  }
  doc.diagrams.push_back(std::move(raci));
  add_element(doc.model, ElementType::Goal, "Nergens getoond");
  return doc;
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
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    ImGui::GetIO().DisplaySize = size;
    frames(1);
  }

  // The window narrowed to nothing at full height, lowered to nothing at full width, and shrunk in both at
  // once; then back at full size.
  void shrink_window() {
    for (float w : shrinking_lengths(full_width)) resize({w, full_height});
    for (float h : shrinking_lengths(full_height)) resize({full_width, h});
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

  // Each split of the main area moved as a drag of its separator moves it, to one end and then to the
  // other, and then to the very ends a stored layout may hold; then put back.
  void drag_splits() {
    for (DockNodeId n = 0; n < state.dock.main.nodes.size(); ++n) {
      const DockNodeKind kind = state.dock.main.nodes[n].kind;
      if (kind == DockNodeKind::Leaf) continue;
      SCOPED_TRACE("split " + std::to_string(n));
      const float before = state.dock.main.nodes[n].fraction;
      const Rect area = layout_dock_tree(state.dock.main, dock_area(), dock_detail::separator_gap)[n];
      const bool across = kind == DockNodeKind::Horizontal;
      const float low = across ? area.min.x : area.min.y, high = across ? area.max.x : area.max.y;
      std::vector<float> along;
      for (float p = low + split_dense_range; p >= low - 2; --p) along.push_back(p);
      for (float p = high - split_dense_range; p <= high + 2; ++p) along.push_back(p);
      for (float p : along) {
        const Point pointer = across ? Point{p, area.center().y} : Point{area.center().x, p};
        set_fraction(
            n, dock_fraction_at(area, kind, pointer, dock_detail::separator_gap, ImGui::GetFrameHeight()));
      }
      set_fraction(n, 0.0f);
      set_fraction(n, 1.0f);
      set_fraction(n, before);
    }
  }
  void set_fraction(DockNodeId node, float fraction) {
    state.dock.main.nodes[node].fraction = fraction;
    frames(1);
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
  state.validation_open = true;
  open_raci_matrix_window(state);
  for (const Element& e : state.document.model.elements)
    if (e.decision_table) state.decision_table_window = DecisionTableWindow{e.id, {}};
  frames(2);
  shrink_window();
  drag_splits();
  resize({190, full_height});
  drag_splits();
}

INSTANTIATE_TEST_SUITE_P(, SmallSizesOfNotation,
                         ::testing::Combine(::testing::Values(Notation::ArchiMate, Notation::Bpmn,
                                                              Notation::Dmn, Notation::Erd,
                                                              Notation::Organigram, Notation::Raci),
                                            ::testing::Bool()));

}  // namespace
}  // namespace vel::test
