/*
 * Drives the Properties pane for ERD tables and databases with simulated mouse and keyboard input,
 * and checks the columns, relationships, clipboard, gathered lists and saved script that follow.
 * The fixture shows and selects one table. A test that edits the model by hand reports the edit
 * with note_document_change before it runs a frame, because the pane's lists are refreshed from
 * noted changes. Widgets are found by rebuilding their ids from labels and scopes, so those
 * strings must match the pane's own. Linking referenced tables and saving the script are tested by
 * calling their functions directly, without a click.
 */
#include <filesystem>

#include "app/app_fixture.hpp"
#include "app/dock/dock_placement.hpp"
#include "app/dock/pane_requests.hpp"
#include "erd/sql_scripts.hpp"
#include "export/export_test_support.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/text/id_text.hpp"
#include "panels/properties/erd_sections.hpp"
#include "support/item_locator.hpp"

namespace vel::test {
namespace {

// An ERD view with a table "Bestelling" selected; the canvas pane is closed so that the Properties pane has
// the window's height.
class ErdProperties : public AppFixture {
 protected:
  Id table;
  void SetUp() override {
    set_pane_open(state.dock, Pane::Canvas, false);
    Diagram& view = state.document.diagrams[0];
    view.notation = Notation::Erd;
    table = add_element_from_str(state.document.model, ElementType::Artifact, "Bestelling");
    view.nodes.push_back(Node{table, {{0, 0}, {200, 51}}});
    // Two changes are noted because two things were edited: the model gained an element and the
    // view gained a node.
    note_document_change(state, records_change({table}, {}));
    note_document_change(state, layout_change(view.id));
    state.canvas.selection = Selection::element(table);
  }
  // Looks the table up by id at each call, so no reference has to survive elements being added in
  // between. The result is dereferenced unchecked: the table must still be in the model.
  std::vector<Column>& columns() { return find_element_mut(state.document.model, table)->columns; }
  // The centre of a button of the row under the column rows, counted from the left.
  ImVec2 table_button(std::size_t index) {
    // Lays the pane out for the current selection and columns first; the window and its buttons
    // are looked up in that frame's result.
    frames(1);
    ImGuiWindow* pane = window_named_like("/eigenschappen_");
    const char* labels[] = {"+ Kolom", "SQL kopiëren"};
    // The search gets a callback that really moves the mouse, so it changes the hover state as it
    // goes. An index other than 0 or 1 would read past the labels. When nothing is found the
    // failure is recorded and (0, 0) returned, so the test runs on with a click in the corner.
    const std::optional<ImVec2> found =
        locate_item(pane, item_id(pane, {labels[index]}), [&](ImVec2 p) { run({input::MouseMove{p}}); });
    EXPECT_TRUE(found);
    return found.value_or(ImVec2());
  }
};

TEST_F(ErdProperties, PlusKolomAddsTheIdColumnThenNumberedOnes) {
  run(click(table_button(0)));
  ASSERT_EQ(columns().size(), 1u);
  EXPECT_EQ(columns()[0], (Column{"id", "INTEGER", true, true, false, std::nullopt}));
  // Two columns pushed by hand bring the count to three, and their names hold no number. The next
  // name, "kolom4", therefore follows from the count (3 + 1) and not from an earlier numbered
  // name.
  columns().push_back(Column{"a", "INT"});
  columns().push_back(Column{"b", "INT"});
  note_document_change(state, element_change(table));
  // The button is located again because the rows added above it have pushed it down.
  run(click(table_button(0)));
  ASSERT_EQ(columns().size(), 4u);
  EXPECT_EQ(columns()[3], (Column{"kolom4", "VARCHAR(100)", false, false, false, std::nullopt}));
}

TEST_F(ErdProperties, SqlKopierenPutsTheStatementOnTheClipboard) {
  columns().push_back(Column{"id", "INTEGER", true, true});
  note_document_change(state, element_change(table));
  run(click(table_button(1)));
  // The expected text comes from create_table_sql itself, so this checks that the button copies
  // that statement in full, not what the SQL looks like.
  EXPECT_EQ(platform.clipboard.content, create_table_sql(state.document.model, table));
  EXPECT_EQ(state.canvas.status, "SQL gekopieerd");
}

TEST_F(ErdProperties, ANewReferenceLinksTheReferencedTableOnceAndDrawsItWhenBothAreShown) {
  Model& model = state.document.model;
  Diagram& view = state.document.diagrams[0];
  const Id klant = add_element_from_str(model, ElementType::Artifact, "Klant");
  const Id hidden = add_element_from_str(model, ElementType::Artifact, "Elders");
  view.nodes.push_back(Node{klant, {{300, 0}, {500, 51}}});
  // Of the three ids passed, the table's own gives no relationship, while "Klant" and "Elders"
  // give one each, hence two. Only "Klant" has a node in the view, so just one of the two is drawn
  // as a connection.
  link_referenced_tables(state.document, &view, state.canvas, table, {klant, table, hidden});
  ASSERT_EQ(model.relationships.size(), 2u);
  const Relationship& link = model.relationships[0];
  // The referenced table is the source and the table holding the reference the target: one "Klant"
  // to zero or many of "Bestelling".
  EXPECT_EQ(link.source, klant);
  EXPECT_EQ(link.target, table);
  EXPECT_EQ(link.cardinality, (Cardinality{Multiplicity::ExactlyOne, Multiplicity::ZeroOrMany}));
  ASSERT_EQ(view.connections.size(), 1u);
  EXPECT_EQ(view.connections[0].relationship, link.id);
  EXPECT_EQ(view.connections[0].routing, Routing::Orthogonal);
  // Repeating a reference that is already linked must add neither a relationship nor a second
  // connection.
  link_referenced_tables(state.document, &view, state.canvas, table, {klant});
  EXPECT_EQ(model.relationships.size(), 2u);
  EXPECT_EQ(view.connections.size(), 1u);
}

// What the sections gather from the repository is kept until the document changes, then gathered again.
TEST_F(ErdProperties, TheSectionsListsFollowTheDocumentsChanges) {
  Model& model = state.document.model;
  const Id db = add_element_from_str(model, ElementType::DataObject, "Winkel");
  state.document.diagrams[0].nodes.push_back(Node{db, {{0, 100}, {420, 360}}});
  ASSERT_TRUE(add_relationship(model, RelationshipType::of(RelationshipKind::Realization), table, db));
  // One note covers the new element, its node and the relationship together.
  note_document_change(state, whole_document_change());
  frames(1);
  // The selected table is itself in the list, so a column can refer to its own table; "Winkel", a
  // DataObject, is left out.
  ASSERT_EQ(state.erd_lists.tables.size(), 1u) << "the tables a column can refer to";
  EXPECT_EQ(state.erd_lists.tables[0].id, table);
  // Only the selection changes here. The list of the database's tables is read after a frame in
  // which the database was the selected element.
  state.canvas.selection = Selection::element(db);
  frames(1);
  EXPECT_EQ(state.erd_lists.database_tables, std::vector<Id>{table});

  const Id klant = add_element_from_str(model, ElementType::Artifact, "Klant");
  ASSERT_TRUE(add_relationship(model, RelationshipType::of(RelationshipKind::Realization), klant, db));
  note_document_change(state, whole_document_change());
  frames(1);
  // Here the order by name and the order of adding agree. The rename below tells them apart:
  // "Afnemer" comes before "Bestelling" although it was added later.
  EXPECT_EQ(state.erd_lists.database_tables, (std::vector<Id>{table, klant}));

  // A table renamed moves in both lists once the change of that element is noted.
  find_element_mut(model, klant)->name = "Afnemer";
  note_document_change(state, element_change(klant));
  frames(1);
  EXPECT_EQ(state.erd_lists.database_tables, (std::vector<Id>{klant, table}));
  state.canvas.selection = Selection::element(table);
  frames(1);
  ASSERT_EQ(state.erd_lists.tables.size(), 2u);
  EXPECT_EQ(state.erd_lists.tables[0].id, klant);
  EXPECT_EQ(state.erd_lists.tables[0].name, "Afnemer");
}

TEST_F(ErdProperties, TypingAColumnNameNotesAChangeOfTheTableAlone) {
  columns().push_back(Column{"id", "INTEGER", true, true});
  note_document_change(state, element_change(table));
  frames(1);
  ImGuiWindow* pane = window_named_like("/eigenschappen_");
  ASSERT_NE(pane, nullptr);
  const std::string scope = "kolom" + id_text(table);
  const int first = 0;  // the column's own scope, as the toolkit hashes a number
  // Built from the outside in: the scope's id seeds the hash of the column number, and that seeds
  // the hash of the label. The nesting must equal that of the pane, or the field is not found.
  const ImGuiID field = ImHashStr("##naam", 0, ImHashData(&first, sizeof first, item_id(pane, {scope})));
  const std::optional<ImVec2> at = locate_item(pane, field, [&](ImVec2 p) { run({input::MouseMove{p}}); });
  ASSERT_TRUE(at);
  run(click(*at));
  // Selects the whole name, so that typing replaces "id" instead of adding to it.
  run(chord('a', true));
  frames(1);
  // Read after the click and the selecting, so that only what the typing itself notes is counted.
  const std::uint64_t before = state.revision.value();
  run(typing("nummer"));
  EXPECT_EQ(columns()[0].name, "nummer");
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_FALSE(since.model || since.views || since.layout);
  // Without this check the loop below would pass on an empty list. The loop allows the table to be
  // listed more than once.
  ASSERT_FALSE(since.elements.empty());
  for (const Id& id : since.elements) EXPECT_EQ(id, table);
}

// No glyph of the pane starts left of the area it is clipped to: the database's table links and the
// column's reference list show their first letters whole.
TEST_F(ErdProperties, TableLinksAndReferenceEntriesShowTheirFirstLetters) {
  // Reads the triangles back from the draw list. Solid shapes take their colour from the atlas's
  // white pixel, so a vertex with another texture coordinate counts as part of a glyph. One unit
  // of slack is allowed: with a clip edge at 100, a vertex at 99.2 passes and one at 98.5 fails.
  const auto glyphs_inside = [](const ImGuiWindow* window) {
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const ImDrawList& list = *window->DrawList;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
        // An index is relative to its command's vertex offset, so both offsets have to be added to
        // reach the right vertex.
        const ImDrawVert& v = list.VtxBuffer[static_cast<int>(
            cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])];
        const bool glyph = v.uv.x != white.x || v.uv.y != white.y;
        if (glyph && v.pos.x < cmd.ClipRect.x - 1.0f) return false;
      }
    }
    return true;
  };
  const Id db = add_element_from_str(state.document.model, ElementType::DataObject, "Winkel");
  const Id claim = add_element_from_str(state.document.model, ElementType::Artifact, "Claim");
  state.document.model.relationships.push_back(
      Relationship{new_id(), RelationshipType::of(RelationshipKind::Realization), claim, db});
  note_document_change(state, whole_document_change());
  state.canvas.selection = Selection::element(db);
  frames(2);
  const ImGuiWindow* pane = window_named_like("/eigenschappen_");
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(glyphs_inside(pane));

  columns().push_back(Column{"klant", "INTEGER"});
  columns()[0].references = claim;
  note_document_change(state, whole_document_change());
  state.canvas.selection = Selection::element(table);
  frames(1);
  ImGuiWindow* properties = window_named_like("/eigenschappen_");
  const int first_row = 0;
  // The id of the first column's row, which seeds the hash of the combo box's label below.
  const ImGuiID row =
      ImHashData(&first_row, sizeof first_row, item_id(properties, {"kolom" + id_text(table)}));
  const std::optional<ImVec2> combo =
      locate_item(properties, ImHashStr("FK naar", 0, row), [&](ImVec2 p) { run({input::MouseMove{p}}); });
  ASSERT_TRUE(combo);
  run(click(*combo));
  frames(1);
  // The toolkit's own name for the popup of a combo box that is not nested in another.
  const ImGuiWindow* list = ImGui::FindWindowByName("##Combo_00");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(glyphs_inside(list));
}

TEST_F(ErdProperties, TheDatabaseScriptIsSavedUnderASafeName) {
  const Id db = add_element_from_str(state.document.model, ElementType::DataObject, "Win/kel");
  const std::filesystem::path target = temp.path() / "w.sql";
  // The answer has to be queued before the request is applied, since the dialog is asked during
  // that call.
  platform.dialogs.answers.push_back(target);
  state.save_database_sql_request = db;
  apply_pane_requests(state, platform.services());
  ASSERT_EQ(platform.dialogs.calls.size(), 1u);
  // A slash would split the name into a folder and a file, so "Win/kel" is suggested as
  // "Win-kel.sql".
  EXPECT_EQ(platform.dialogs.calls[0].suggested_name, "Win-kel.sql");
  EXPECT_EQ(platform.dialogs.calls[0].filter_label, "SQL");
  EXPECT_EQ(read_file(target), database_sql_script(state.document.model, db));
  EXPECT_EQ(state.canvas.status, "SQL opgeslagen in " + target.string());

  // The folder "geen-map" is not created, so writing the file fails.
  platform.dialogs.answers.push_back(temp.path() / "geen-map" / "w.sql");
  state.save_database_sql_request = db;
  apply_pane_requests(state, platform.services());
  EXPECT_TRUE(state.canvas.status->starts_with("opslaan mislukt: "));
  // The request is cleared after a failure too; left set, it would bring the dialog up again the
  // next time requests are applied.
  EXPECT_FALSE(state.save_database_sql_request);
}

}  // namespace
}  // namespace vel::test
