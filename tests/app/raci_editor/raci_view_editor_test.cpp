/*
 * Tests the RACI matrix editor, in which activities are rows, actors and roles are columns, and a
 * cell's letter is stored on a relationship between the two. Most tests send pointer and key input
 * to positions computed from the editor's scroll area and then read the model, the axes derived
 * from the view, the selection or the status text. Changes made straight on the model are followed
 * by a note of a whole document change and some frames, so that the editor shows them before it is
 * clicked. The last test calls the drop function directly with a layout of its own.
 */
#include "app/raci_editor/raci_view_editor.hpp"

#include <set>
#include <string_view>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/raci_editor/raci_cells.hpp"
#include "app/views.hpp"
#include "model/view_builder.hpp"

namespace vel::test {
namespace {

// A RACI view with the processes a to d as rows, "Klant" as column 0 and "Beheerder" as column 1,
// and no relationship yet, so each cell starts empty. It is the document's second view, hence
// index 1.
class RaciViewEditorTest : public AppFixture {
 protected:
  std::vector<Id> rows;  // a, b, c, d
  Id actor, role;

  void SetUp() override {
    Document doc = new_document();
    Diagram view;
    view.id = new_id();
    view.name = "Verantwoordelijkheden";
    view.notation = Notation::Raci;
    for (const char* name : {"a", "b", "c", "d"}) {
      rows.push_back(add_element(doc.model, ElementType::Process, name));
      EXPECT_TRUE(place_in_raci_view(doc.model, view, rows.back(), std::nullopt));
    }
    actor = add_element(doc.model, ElementType::BusinessActor, "Klant");
    role = add_element(doc.model, ElementType::Role, "Beheerder");
    EXPECT_TRUE(place_in_raci_view(doc.model, view, actor, std::nullopt));
    EXPECT_TRUE(place_in_raci_view(doc.model, view, role, std::nullopt));
    doc.diagrams.push_back(std::move(view));
    install_document(state, std::move(doc), std::nullopt);
    open_view(state, 1);
    frames(2);
  }

  Model& model() { return state.document.model; }
  Diagram& view() { return state.document.diagrams[1]; }
  RaciMatrix axes() { return raci_view_axes(model(), view()); }

  // Where the matrix starts: the content of the editor's scroll area.
  ImVec2 origin() {
    // The start position of the content moves along with the scrolling, so the positions below
    // also hold for a scrolled matrix.
    for (ImGuiWindow* window : GImGui->Windows)
      if (std::string_view(window->Name).find("/raci-view") != std::string_view::npos)
        return window->DC.CursorStartPos;
    ADD_FAILURE() << "no RACI view editor";
    return ImVec2();
  }
  ImVec2 cell(std::size_t row, std::size_t column) {
    // Columns are 40 wide and start at 220, rows are 28 high and start at 150; the offsets 240 and
    // 164 are the middle of the first ones. Cell (1, 0) thus lies at 240, 192 from the origin.
    const ImVec2 o = origin();
    return ImVec2(o.x + 240.0f + 40.0f * static_cast<float>(column),
                  o.y + 164.0f + 28.0f * static_cast<float>(row));
  }
  ImVec2 row_header(std::size_t row) {
    // The row headers fill the 220 pixels left of the first column, so 110 is their middle;
    // likewise 75 is the middle of the 150 pixels of column header above the first row.
    const ImVec2 o = origin();
    return ImVec2(o.x + 110.0f, o.y + 164.0f + 28.0f * static_cast<float>(row));
  }
  ImVec2 column_header(std::size_t column) {
    const ImVec2 o = origin();
    return ImVec2(o.x + 240.0f + 40.0f * static_cast<float>(column), o.y + 75.0f);
  }
  void press(int key) {
    run({input::KeyDown{key}});
    run({input::KeyUp{key}});
    frames(1);
  }
  void drag(ImVec2 from, ImVec2 to) {
    // Two small moves start the drag before the jump to the target. The idle frame there lets the
    // editor see the pointer over the target while the button is still down.
    run({input::MouseMove{from}, input::MouseDown{}, input::MouseMove{ImVec2(from.x + 4.0f, from.y + 8.0f)},
         input::MouseMove{ImVec2(from.x + 8.0f, from.y + 16.0f)}, input::MouseMove{to}, input::Idle{},
         input::MouseUp{}, input::Idle{}});
  }
};

TEST_F(RaciViewEditorTest, FiveClicksOnACellRunRACIAndBackToEmpty) {
  const std::optional<RaciLetter> expected[] = {RaciLetter::Responsible, RaciLetter::Accountable,
                                                RaciLetter::Consulted, RaciLetter::Informed, std::nullopt};
  const auto relationship_ids = [&] {
    std::set<Id> ids;
    for (const Relationship& r : model().relationships) ids.insert(r.id);
    return ids;
  };
  for (const auto& letter : expected) {
    const std::uint64_t before = state.revision.value();
    // The ids from before and after the click are joined, because the first click adds a
    // relationship and the fifth removes one: the new id is missing before, the deleted one after.
    // The model holds no relationships besides this cell's, so the union is what the revision has
    // to list.
    std::set<Id> touched = relationship_ids();
    run(click(cell(1, 0)));
    EXPECT_EQ(raci_cell_letter(model(), actor, rows[1]), letter);
    touched.merge(relationship_ids());
    ChangesSince since = state.revision.changes_since(before);
    EXPECT_FALSE(since.whole) << "each click lists the relationships of its cell";
    EXPECT_EQ(std::set<Id>(since.relationships.begin(), since.relationships.end()), touched);
  }
  EXPECT_TRUE(model().relationships.empty()) << "the fifth click deletes the relationship";
}

// Only the cells in sight are drawn: in a matrix of 150 by 150 scrolled to its far corner, a click there
// sets the letter of the cell under the pointer.
TEST_F(RaciViewEditorTest, ACellInTheFarCornerOfAWideMatrixTakesItsClick) {
  std::vector<Id> parties{actor, role};
  for (int i = 0; i < 148; ++i) {
    rows.push_back(add_element(model(), ElementType::Process, "p" + std::to_string(i)));
    ASSERT_TRUE(place_in_raci_view(model(), view(), rows.back(), std::nullopt));
    parties.push_back(add_element(model(), ElementType::Role, "r" + std::to_string(i)));
    ASSERT_TRUE(place_in_raci_view(model(), view(), parties.back(), std::nullopt));
  }
  // The elements were added behind the editor's back; without this note its kept lists would not
  // have to follow.
  note_document_change(state, whole_document_change());
  frames(2);
  ASSERT_EQ(axes().rows.size(), 152u);
  for (ImGuiWindow* window : GImGui->Windows)
    if (std::string_view(window->Name).find("/raci-view") != std::string_view::npos) {
      // The toolkit applies a scroll request when the window begins its next frame, so frames must
      // run before origin() is read again.
      ImGui::SetScrollX(window, window->ScrollMax.x);
      ImGui::SetScrollY(window, window->ScrollMax.y);
    }
  frames(2);
  const RaciMatrix matrix = axes();
  run(click(cell(150, 148)));
  // The letter is looked up through the axes taken before the click, and the column next to it
  // must stay empty, which would catch a hit one column off.
  EXPECT_EQ(raci_cell_letter(model(), matrix.columns[148], matrix.rows[150]), RaciLetter::Responsible);
  EXPECT_EQ(raci_cell_letter(model(), matrix.columns[147], matrix.rows[150]), std::nullopt);
}

TEST_F(RaciViewEditorTest, AClickOnAnAssignmentWithoutLetterStoresRAndKeepsTheAssignment) {
  const Id assignment = put_relationship(model(), RelationshipKind::Assignment, role, rows[0]);
  note_document_change(state, whole_document_change());
  frames(1);
  const auto shown = state.raci_cells.cells().cell(role, rows[0]);
  ASSERT_TRUE(shown);
  EXPECT_EQ(raci_cell_tooltip(*shown), "Assignment zonder RACI-letter: telt als R");
  // The cell already counts as R, so the click writes that R down on the existing relationship
  // instead of going on to Accountable or adding a second one.
  run(click(cell(0, 1)));
  ASSERT_EQ(model().relationships.size(), 1u);
  EXPECT_EQ(model().relationships[0].id, assignment);
  EXPECT_EQ(model().relationships[0].raci, RaciLetter::Responsible);
  EXPECT_EQ(model().relationships[0].name, "Responsible");
}

TEST_F(RaciViewEditorTest, AHeaderDraggedOnAnotherTakesItsPlaceButNotAcrossTheBands) {
  // The dragged row ends at the index of the row it is dropped on, in either direction: a, b, c, d
  // becomes b, c, a, d, and then d dropped on index 1 gives b, d, c, a.
  drag(row_header(0), row_header(2));
  EXPECT_EQ(axes().rows, (std::vector<Id>{rows[1], rows[2], rows[0], rows[3]}));
  drag(row_header(3), row_header(1));
  EXPECT_EQ(axes().rows, (std::vector<Id>{rows[1], rows[3], rows[2], rows[0]}));

  const auto before = view().nodes;
  drag(row_header(0), column_header(1));
  EXPECT_EQ(state.canvas.status,
            "Een activiteit blijft in de linkerkolom, een actor of rol in de bovenste rij");
  drag(column_header(0), row_header(2));
  EXPECT_EQ(view().nodes, before);
}

TEST_F(RaciViewEditorTest, DeleteRemovesTheSelectedHeaderOnlyWhileNoTextFieldHasTheKeyboard) {
  run(click(row_header(0)));
  ASSERT_TRUE(state.canvas.selection.is_element(rows[0]));
  press(f2_key);
  ASSERT_TRUE(state.raci_rename);
  EXPECT_EQ(state.raci_rename->text, "a");
  // The same key is pressed twice in this test: here the rename field takes it, and after Escape
  // has closed the field and dropped its text it removes the row from the view.
  press(delete_key);
  EXPECT_TRUE(find_node(view(), rows[0])) << "Delete went to the rename field";
  press(escape_key);
  EXPECT_FALSE(state.raci_rename);
  EXPECT_EQ(find_element(model(), rows[0])->name, "a");
  press(delete_key);
  EXPECT_FALSE(find_node(view(), rows[0]));
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_EQ(axes().rows, (std::vector<Id>{rows[1], rows[2], rows[3]}));
  EXPECT_EQ(view().nodes.front().rect, raci_row_rect(0)) << "the other rows moved up";
  EXPECT_TRUE(find_element(model(), rows[0])) << "the element stays in the repository";
}

TEST_F(RaciViewEditorTest, ARenameIsCommittedTrimmedAndBlanksKeepTheName) {
  // The order of the cases matters: the blank name comes first and must leave "c" in place, after
  // which the second case renames the same row for good.
  for (auto [typed, name] : {std::pair("   ", "c"), std::pair("  Controleren ", "Controleren")}) {
    const ImVec2 header = row_header(2);
    run({input::MouseMove{header}, input::MouseDown{}, input::MouseUp{}, input::MouseDown{},
         input::MouseUp{}});
    frames(2);
    ASSERT_TRUE(state.raci_rename);
    const std::uint64_t before = state.revision.value();
    run(typing(typed));  // the field starts with the whole name selected
    EXPECT_EQ(state.revision.value(), before) << "the field's own text is no change of the document";
    // An empty spot to the right of the two columns, which end at 300. The click takes the
    // keyboard from the field and thereby commits the text.
    run(click(ImVec2(origin().x + 500.0f, origin().y + 20.0f)));
    EXPECT_FALSE(state.raci_rename);
    EXPECT_EQ(find_element(model(), rows[2])->name, name);
  }
}

TEST_F(RaciViewEditorTest, APaletteClickAddsAnActivityOrPartyOrSaysTheKindHasNoPlace) {
  // Setting the mode stands for the click in the palette. The editor handles it in the next frame
  // and goes back to Select, also when it refuses the kind.
  state.canvas.canvas_mode = mode::PlaceElement{ElementType::BusinessObject};
  frames(1);
  EXPECT_EQ(state.canvas.status, "Een Business Object hoort niet in een RACI-matrix");
  EXPECT_TRUE(std::holds_alternative<mode::Select>(state.canvas.canvas_mode));

  state.canvas.canvas_mode = mode::PlaceElement{ElementType::Role};
  frames(1);
  const Id added = axes().columns.back();
  EXPECT_EQ(axes().columns.size(), 3u);
  EXPECT_EQ(find_element(model(), added)->name, "Role");
  EXPECT_TRUE(state.canvas.selection.is_element(added));
  ASSERT_TRUE(state.raci_rename);
  EXPECT_EQ(state.raci_rename->element, added);
}

TEST_F(RaciViewEditorTest, APaletteKindDroppedOnTheMatrixGoesWhereTheBandSays) {
  // The kind is dragged as the Tools pane drags it, from a press at the pointer until its release.
  auto drop = [&](ElementType kind, ImVec2 at) {
    bool held = true;
    // Plays the drag source ahead of the editor's own frame. It keeps offering the payload through
    // the frame of the release, in which the toolkit delivers it, and stops after that. The
    // toolkit copies the payload, so the address of a parameter will do.
    auto body = [&] {
      if (held && ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceExtern)) {
        ImGui::SetDragDropPayload(palette_payload_element, &kind, sizeof kind);
        ImGui::EndDragDropSource();
      }
      update();
    };
    // The idle frame is needed because the toolkit delivers a payload only to a target that
    // already accepted it in an earlier frame.
    gui.run({input::MouseMove{at}, input::MouseDown{}, input::Idle{}}, body);
    gui.run({input::MouseUp{}}, body);
    held = false;
    gui.run({input::Idle{}}, body);
  };
  // Ten pixels right of the middle of column 0, so the new role goes in after that column and the
  // old role shifts from index 1 to 2.
  drop(ElementType::Role, ImVec2(column_header(0).x + 10.0f, column_header(0).y));
  const RaciMatrix after_role = axes();
  ASSERT_EQ(after_role.columns.size(), 3u);
  EXPECT_EQ(after_role.columns[0], actor);
  EXPECT_EQ(after_role.columns[2], role);
  EXPECT_EQ(find_element(model(), after_role.columns[1])->kind, ElementType::Role);

  // The rows end at 150 + 4 * 28 = 262 and the columns at 300, so this point names no place and
  // the function is added as the last row.
  drop(ElementType::Function, ImVec2(origin().x + 600.0f, origin().y + 400.0f));  // outside both bands
  EXPECT_EQ(find_element(model(), axes().rows.back())->kind, ElementType::Function);
  EXPECT_EQ(axes().rows.size(), 5u);

  drop(ElementType::Node, row_header(1));
  EXPECT_EQ(state.canvas.status, "Een Node hoort niet in een RACI-matrix");
  EXPECT_EQ(axes().rows.size(), 5u);
}

TEST_F(RaciViewEditorTest, RepositoryElementsDroppedBetweenRowsGoThereInTheirOrder) {
  const RaciViewLayout layout = raci_view_layout({0, 0}, 4, 2);
  // Row 0 runs from 150 to 178, so this height is the border between rows 0 and 1, and x 100 lies
  // within the row headers.
  const Point between_first_two{100, 178};
  const Id p = add_element(model(), ElementType::Process, "p"),
           q = add_element(model(), ElementType::Function, "q");
  const Id r = add_element(model(), ElementType::Role, "r");
  // The role stands between the two activities on purpose: p and q must end up next to each other
  // in the rows, while the selection keeps the order dropped.
  const std::vector<Id> dropped = {p, r, q};
  drop_elements_in_raci_view(state, dropped, between_first_two, layout);
  EXPECT_EQ(axes().rows, (std::vector<Id>{rows[0], p, q, rows[1], rows[2], rows[3]}));
  EXPECT_EQ(axes().columns, (std::vector<Id>{actor, role, r})) << "outside its band a party goes last";
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_EQ(state.canvas.multi_selection, dropped);

  // An activity already in the view moves; one dropped element is selected alone.
  const RaciViewLayout six = raci_view_layout({0, 0}, 6, 3);
  drop_elements_in_raci_view(state, std::vector<Id>{rows[3]}, between_first_two, six);
  EXPECT_EQ(axes().rows, (std::vector<Id>{rows[0], rows[3], p, q, rows[1], rows[2]}));
  EXPECT_TRUE(state.canvas.selection.is_element(rows[3]));
  EXPECT_TRUE(state.canvas.multi_selection.empty());

  const Id object = add_element(model(), ElementType::BusinessObject, "Factuur");
  // Both fail, each for its own reason: the first kind has no place in a matrix, the second id
  // belongs to no element. The message of the second replaces that of the first.
  drop_elements_in_raci_view(state, std::vector<Id>{object, new_id()}, between_first_two, six);
  EXPECT_EQ(state.canvas.status, "Dit element bestaat niet meer") << "the last failure stays";
  EXPECT_TRUE(state.canvas.selection.is_element(rows[3])) << "nothing placed: the selection stays";
}

}  // namespace
}  // namespace vel::test
