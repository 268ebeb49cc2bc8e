#include "app/windows/cleanup_dialog.hpp"

#include "app/menu_fixture.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/view_builder.hpp"

namespace vel {
namespace {

// Two elements that no view shows, each with a relationship to an element that one does.
class Cleanup : public test::Menus {
 protected:
  Id shown, first, second;

  void SetUp() override {
    Model& m = state.document.model;
    shown = add_element(m, ElementType::ApplicationComponent, "Getoond");
    first = add_element(m, ElementType::ApplicationComponent, "Eerste");
    second = add_element(m, ElementType::ApplicationComponent, "Tweede");
    test::put_relationship(m, RelationshipKind::Serving, first, shown);
    test::put_relationship(m, RelationshipKind::Flow, shown, second);
    test::put_node(state.document.diagrams[0], shown);
    note_document_change(state, whole_document_change());
    frames(1);
  }
  void open_cleanup() {
    open_menu(test::repository_menu);
    click_entry(0, true);  // "Ongebruikte elementen opruimen…"
    frames(2);             // a dialog sized to its content is laid out on its second frame
  }
  void click_left(std::size_t index) {
    run(test::click(gui.button_in_last_row("opruimen", {"Alles behouden", "Alles verwijderen"}, index)));
    frames(1);
  }
  void click_right(const std::string& apply, std::size_t index) {
    run(test::click(gui.button_from_right_in_last_row("opruimen", {"Annuleren", apply}, index)));
    frames(1);
  }
};

TEST_F(Cleanup, RemoveAllAndApplyDeletesBothWithTheirRelationshipsInOneUndoStep) {
  open_cleanup();
  ASSERT_TRUE(state.cleanup);
  EXPECT_EQ(state.cleanup->size(), 2u);
  click_left(1);  // "Alles verwijderen"
  // A node of a row's element that appeared while the dialog was open goes with it.
  test::put_node(state.document.diagrams[0], second, {{200, 0}, {300, 60}});
  note_document_change(state, layout_change(state.document.diagrams[0].id));
  click_right("Toepassen (2 verwijderen)", 1);
  EXPECT_FALSE(state.cleanup);
  EXPECT_EQ(state.canvas.status, "2 elementen verwijderd.");
  ASSERT_EQ(state.document.model.elements.size(), 1u);
  EXPECT_TRUE(state.document.model.relationships.empty());
  ASSERT_EQ(state.document.diagrams[0].nodes.size(), 1u);
  EXPECT_EQ(state.document.diagrams[0].nodes[0].element, shown);

  frames(3);  // the snapshot is offered
  run(test::chord('z', true));
  frames(1);
  EXPECT_EQ(state.document.model.elements.size(), 3u);
  EXPECT_EQ(state.document.model.relationships.size(), 2u);
}

TEST_F(Cleanup, CancelChangesNothing) {
  open_cleanup();
  click_left(1);
  click_right("Toepassen (2 verwijderen)", 0);  // "Annuleren"
  EXPECT_FALSE(state.cleanup);
  EXPECT_FALSE(state.canvas.status);
  EXPECT_EQ(state.document.model.elements.size(), 3u);
  EXPECT_EQ(state.document.model.relationships.size(), 2u);
}

TEST_F(Cleanup, EveryRowStartsAtKeep) {
  open_cleanup();
  click_right("Toepassen", 1);
  EXPECT_EQ(state.canvas.status, "Niets verwijderd.");
  EXPECT_EQ(state.document.model.elements.size(), 3u);
}

TEST_F(Cleanup, KeepAllUndoesRemoveAll) {
  open_cleanup();
  click_left(1);
  click_left(0);  // "Alles behouden"
  EXPECT_EQ(state.cleanup, cleanup_candidates({first, second}));
}

// The outcome counts the elements deleted, not the rows marked.
TEST_F(Cleanup, OutcomeCountsElementsActuallyDeleted) {
  open_cleanup();
  click_left(1);
  // Gone while the dialog is open: its row shows nothing and the dialog fits the shorter list.
  note_document_change(state, delete_element(state.document, first));
  frames(2);
  click_right("Toepassen (2 verwijderen)", 1);
  EXPECT_EQ(state.canvas.status, "1 element verwijderd.");
  EXPECT_EQ(state.document.model.elements.size(), 1u);
}

TEST_F(Cleanup, NothingUnusedOnlySaysSo) {
  note_document_change(state, delete_elements(state.document, {first, second}));
  open_cleanup();
  EXPECT_FALSE(state.cleanup);
  EXPECT_EQ(state.canvas.status, "Alle elementen staan in minstens één view.");
}

}  // namespace
}  // namespace vel
