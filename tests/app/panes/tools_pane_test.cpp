/*
 * Drives the Tools and Properties panes on an org chart, checks the effect on the active view and
 * then undoes it. The fixture links three departments by Composition from parent to child and lays
 * their nodes in one row, so that arranging them has to move something. The tests find their
 * controls in windows the last frame drew, click them, and let enough frames pass for the history
 * to take up the change before they call undo.
 */
#include <imgui_internal.h>

#include <string_view>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/views.hpp"
#include "canvas/org_chart/org_chart.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/text/id_text.hpp"
#include "support/drawn_text.hpp"
#include "support/item_locator.hpp"

namespace vel::test {
namespace {

// An org chart view of three departments in one chain, their nodes side by side, open and active.
class ToolsPane : public AppFixture {
 protected:
  std::vector<Id> departments;

  void SetUp() override {
    Document doc = new_document();
    Diagram& view = doc.diagrams.front();
    view.notation = Notation::Organigram;
    Id above;
    for (int i = 0; i < 3; ++i) {
      // In a toolkit label, what follows "##" stays hidden. With the marker inside the names, the
      // drawn texts compared below show that a name appears whole.
      const Id id = add_element(doc.model, ElementType::BusinessActor, "Afdeling##" + std::to_string(i));
      const float x = static_cast<float>(i) * 200;
      view.nodes.push_back(Node{id, {{x, 0}, {x + 160, 60}}});
      if (i > 0)
        view.connections.push_back(
            {*add_relationship(doc.model, RelationshipType::of(RelationshipKind::Composition), above, id)});
      above = id;
    }
    // Read out before the next line moves the document away, because view refers into it.
    departments = {view.nodes[0].element, view.nodes[1].element, view.nodes[2].element};
    install_document(state, std::move(doc), std::nullopt);
    open_view(state, 0);
    frames(2);
  }
  // The "Ordenen" button on the Tools pane's second line, above a gap of 4 before the palette's scroll area.
  ImVec2 arrange_button() const {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiWindow* w : g.Windows) {
      if (std::string_view(w->Name).find("/palet_") == std::string_view::npos || !w->Active) continue;
      // Measured upwards from the palette's top edge. With the palette at y 100, an item spacing
      // of 4 and a frame height of 19, the middle of the button lies at 100 - 4 - 8 - 9.5 = 78.5.
      return ImVec2(w->Pos.x + 20, w->Pos.y - 4 - 2 * g.Style.ItemSpacing.y - ImGui::GetFrameHeight() / 2);
    }
    ADD_FAILURE() << "no palette";
    return {};
  }
  const std::vector<Node>& nodes() const { return state.document.diagrams.front().nodes; }
};

TEST_F(ToolsPane, OrdenenArrangesTheActiveOrgChartAsOneUndoableChange) {
  // A copy, since nodes() returns a reference to the list the button is about to change.
  const std::vector<Node> before = nodes();
  run(click(arrange_button()));
  frames(kSnapshotFrames + 1);
  EXPECT_EQ(nodes()[0].rect.min.x, nodes()[2].rect.min.x) << "the chain hangs in one column";
  EXPECT_LT(nodes()[0].rect.min.y, nodes()[1].rect.min.y);
  EXPECT_LT(nodes()[1].rect.min.y, nodes()[2].rect.min.y);
  ASSERT_TRUE(state.history.can_undo());
  undo(state);
  EXPECT_EQ(nodes(), before);
}

// The Properties pane of a department offers the departments it may hang under; a choice hangs it there.
TEST_F(ToolsPane, ValtOnderHangsTheDepartmentUnderTheChosenOne) {
  const auto parent_of_last = [&] {
    const auto parent =
        find_org_parent_connection(state.document.model, state.document.diagrams.front(), departments[2]);
    return parent ? std::optional(parent->second) : std::nullopt;
  };
  state.canvas.selection = Selection::element(departments[2]);
  frames(2);
  ImGuiWindow* pane = window_named_like("/eigenschappen_");
  ASSERT_NE(pane, nullptr);
  const std::string scope = "valt-onder" + id_text(departments[2]);
  const std::optional<ImVec2> combo =
      locate_item(pane, item_id(pane, {scope, "##afdeling"}), [&](ImVec2 p) { run({input::MouseMove{p}}); });
  ASSERT_TRUE(combo);
  EXPECT_NE(drawn_text(*pane->DrawList).find("ValtonderAfdeling##1"), std::string::npos)
      << drawn_text(*pane->DrawList);
  run(click(*combo));
  frames(1);
  const ImGuiWindow* list = window_named_like("##Combo_");
  ASSERT_NE(list, nullptr);
  // The selected department is not among the choices, as it cannot hang under itself.
  EXPECT_EQ(drawn_text(*list->DrawList), "(geen)Afdeling##0Afdeling##1");
  const float entry = ImGui::GetFontSize() + ImGui::GetStyle().ItemSpacing.y;
  // One and a half entries below the list's padding is the middle of the second entry: "(geen)"
  // takes 0 to 1, "Afdeling##0" takes 1 to 2.
  run(click(ImVec2(list->Pos.x + 30, list->Pos.y + ImGui::GetStyle().WindowPadding.y + 1.5f * entry)));
  frames(kSnapshotFrames);
  EXPECT_EQ(parent_of_last(), departments[0]);
  EXPECT_NE(drawn_text(*pane->DrawList).find("ValtonderAfdeling##0"), std::string::npos);
  ASSERT_TRUE(state.history.can_undo());
  undo(state);
  EXPECT_EQ(parent_of_last(), departments[1]);
}

}  // namespace
}  // namespace vel::test
