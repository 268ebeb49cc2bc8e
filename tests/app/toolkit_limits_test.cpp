// Documents that hand the toolkit counts past its fixed limits, drawn in whole frames: a window's draw list
// of more than 65,535 vertices and a path of more of them, nesting many thousands deep, many columns. The
// toolkit's assertions end the process, so a fault fails the share of the test program that runs it.
#include <imgui_internal.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/views.hpp"
#include "app/windows/decision_table_window.hpp"
#include "app/windows/raci_matrix_window.hpp"
#include "canvas/viewport.hpp"
#include "dmn/decision_table_edits.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "model/view_builder.hpp"
#include "support/draw_list_check.hpp"

namespace vel::test::toolkit_limits_test {
namespace {

using enum ElementType;
using test::put_node;
using test::put_relationship;

// Cheap distinct ids: random ones would dominate the set-up of long chains.
Id counted_id(std::uint32_t n) {
  Id id;
  std::memcpy(id.bytes.data(), &n, sizeof n);
  return id;
}

// The application with a renderer that, as the program's, takes draw commands that each begin at their own
// vertex: a window's draw list may then hold any number of vertices, each call of the toolkit 65,535.
class ToolkitLimits : public test::AppFixture {
 protected:
  void SetUp() override { ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset; }

  void show(Document doc) {
    install_document(state, std::move(doc), std::nullopt);
    frames(2);
    EXPECT_EQ(test::unused_vertices_of_frame(), 0);
  }
  // A click at the point of the open view selects the element, and the frames after it draw well.
  void expect_click_selects(Point at, const Id& element) {
    run(test::click(screen(at)));
    frames(2);
    EXPECT_EQ(state.canvas.selection, Selection::element(element));
    EXPECT_EQ(test::unused_vertices_of_frame(), 0);
  }
  ImVec2 screen(Point model) const {
    const Point p = to_screen(canvas_transform(state.canvas), model);
    return {p.x, p.y};
  }
};

TEST_F(ToolkitLimits, AConnectionOfSeventeenThousandBendPointsIsDrawnSelectedAndEdited) {
  Document doc = new_document();
  const Id from = add_element(doc.model, BusinessActor, "Klant");
  const Id to = add_element(doc.model, Role, "Koper");
  const Id serving = put_relationship(doc.model, RelationshipKind::Serving, from, to);
  Diagram& view = doc.diagrams[0];
  put_node(view, from, {{0, 0}, {100, 60}});
  put_node(view, to, {{600, 0}, {700, 60}});
  test::put_connection(view, serving);
  view.connections[0].routing = Routing::Manual;
  for (int i = 0; i < 17'000; ++i)
    view.connections[0].bendpoints.push_back(
        {20.0f + static_cast<float>(i) * 0.035f, i % 2 == 0 ? 100.0f : 300.0f});
  show(doc);

  run(test::click(screen({300, 200})));
  frames(2);
  ASSERT_EQ(state.canvas.selection, Selection::relationship(serving));
  EXPECT_EQ(test::unused_vertices_of_frame(), 0);
  // A drag of the bend point under the pointer moves it alone.
  const std::vector<Point> before = state.document.diagrams[0].connections[0].bendpoints;
  const ImVec2 at = screen(before[8'000]);
  run({input::MouseMove{at}, input::MouseDown{0}, input::MouseMove{ImVec2(at.x, at.y + 20)},
       input::MouseMove{ImVec2(at.x, at.y + 40)}, input::MouseUp{0}});
  frames(kSnapshotFrames);
  const std::vector<Point>& after = state.document.diagrams[0].connections[0].bendpoints;
  ASSERT_EQ(after.size(), before.size());
  std::size_t moved = 0;
  for (std::size_t i = 0; i < after.size(); ++i) moved += after[i] == before[i] ? 0 : 1;
  EXPECT_EQ(moved, 1u);
  EXPECT_EQ(test::unused_vertices_of_frame(), 0);
}

constexpr std::uint32_t depth = 20'000;

// An element of the kind with an id counted from `n`.
Id put_element(Document& doc, std::uint32_t n, ElementType kind) {
  Element e;
  e.id = counted_id(n);
  e.kind = kind;
  e.name = "e";
  doc.model.elements.push_back(e);
  return e.id;
}

// Nodes each nested in the one before, on a row across the view: hit, selected and drawn without a deep
// stack.
TEST_F(ToolkitLimits, NodesNestedTensOfThousandsDeepAreDrawnAndSelected) {
  Document doc = new_document();
  std::optional<Id> parent;
  for (std::uint32_t i = 0; i < depth; ++i) {
    const Id id = put_element(doc, i, BusinessActor);
    const float left = static_cast<float>(i) * 60;
    put_node(doc.diagrams[0], id, {{left, 0}, {left + 50, 40}}, parent);
    parent = id;
  }
  show(doc);
  expect_click_selects({125, 20}, counted_id(2));
}

// Departments each under the one before, their chart in a folder in a folder tens of thousands deep.
TEST_F(ToolkitLimits, AnOrganisationChartInFoldersTensOfThousandsDeepIsShown) {
  Document doc = new_document();
  Diagram chart = new_diagram("Organigram");
  chart.notation = Notation::Organigram;
  std::optional<Id> above;
  for (std::uint32_t i = 0; i < depth; ++i) {
    const Id id = put_element(doc, i, BusinessActor);
    put_node(chart, id, {{0, static_cast<float>(i) * 80}, {160, static_cast<float>(i) * 80 + 60}});
    if (above)
      test::put_connection(chart, put_relationship(doc.model, RelationshipKind::Composition, *above, id));
    above = id;
  }
  doc.diagrams.push_back(std::move(chart));
  std::optional<Id> folder;
  for (std::uint32_t i = 0; i < depth; ++i) folder = test::put_folder(doc, "map", folder);
  doc.diagrams[1].folder = folder;
  show(doc);
  open_view(state, 1);
  frames(3);
  expect_click_selects({80, 110}, counted_id(1));
}

// A decision table of 70 inputs from a document file opens in its window, and the window draws it.
TEST_F(ToolkitLimits, ADocumentWithASeventyColumnDecisionTableOpensItsWindow) {
  Document doc = new_document();
  const Id decision = add_element(doc.model, Process, "Korting");
  std::vector<std::string> inputs;
  for (int i = 0; i < 70; ++i) inputs.push_back("Invoer " + std::to_string(i));
  doc.model.elements[0].decision_table = new_decision_table("Korting", inputs);
  for (int i = 0; i < 5; ++i) add_decision_rule(*doc.model.elements[0].decision_table);
  const std::string path = (temp.path() / "breed.quindar").string();
  ASSERT_TRUE(write_document_file(doc, path).ok());
  Result<Document> read = read_document_file(path);
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read.value().model.elements[0].decision_table->inputs.size(), 70u);
  show(std::move(read.value()));
  open_decision_table_window(state, decision);
  frames(4);
  ASSERT_TRUE(state.decision_table_window);
  EXPECT_EQ(read_document_file(path).value(), state.document);
}

// The RACI matrix draws its own grid: hundreds of parties are hundreds of columns of it.
TEST_F(ToolkitLimits, ARaciMatrixOfHundredsOfPartiesIsDrawnAndScrolled) {
  Document doc = new_document();
  for (int i = 0; i < 300; ++i) {
    const Id party = add_element(doc.model, i % 2 == 0 ? BusinessActor : Role, "partij " + std::to_string(i));
    const Id activity = add_element(doc.model, Process, "activiteit " + std::to_string(i));
    put_relationship(doc.model, RelationshipKind::Assignment, party, activity);
  }
  show(doc);
  open_raci_matrix_window(state);
  frames(3);
  ImGuiWindow* grid = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(w->Name).find("raci-matrix-rooster") != std::string_view::npos && w->Active)
      grid = w;
  ASSERT_NE(grid, nullptr);
  ImGui::SetScrollX(grid, grid->ScrollMax.x);
  ImGui::SetScrollY(grid, grid->ScrollMax.y);
  frames(2);
  EXPECT_GT(grid->Scroll.x, 0.0f);
  EXPECT_EQ(test::unused_vertices_of_frame(), 0);
}

}  // namespace
}  // namespace vel::test::toolkit_limits_test
