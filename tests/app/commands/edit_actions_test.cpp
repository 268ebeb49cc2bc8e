/*
 * Tests cut, copy, paste, duplicate, select all, rename and remove from view, by direct calls of
 * run_edit_action and by keys and menu clicks sent through whole frames. SetUp installs one
 * document whose three views the tests reach as view(0), view(1) and view(2). A direct call
 * changes the state at once, but frames record the undo step, so tests that count steps let
 * kSnapshotFrames frames pass first. Two clipboards are involved: state.clipboard holds the record
 * that a paste uses, platform.clipboard the names as text.
 */
#include "app/commands/edit_actions.hpp"

#include <functional>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/views.hpp"
#include "canvas/viewport.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/view_builder.hpp"
#include "raci/raci_rules.hpp"

namespace vel::test {
namespace {

// One ArchiMate view with a Business Actor "Klant" assigned to a Role "Beheerder" (a drawn connection) and
// a note; a second, empty ArchiMate view; and a RACI view. The first view is open and drawn.
class EditActions : public AppFixture {
 protected:
  // Filled anew by each SetUp, so an id copied from an earlier run names nothing in the current
  // document.
  Id klant, beheerder, assignment, raci_process;

  // Also called by hand, once for each case of the status test, and therefore builds a whole new
  // document instead of adding to the present one.
  void SetUp() override {
    Document doc = new_document();
    klant = add_element(doc.model, ElementType::BusinessActor, "Klant");
    beheerder = add_element(doc.model, ElementType::Role, "Beheerder");
    assignment = put_relationship(doc.model, RelationshipKind::Assignment, klant, beheerder);
    // A reference into doc.diagrams, valid only until the push_back below; its last use has to
    // stay above that line.
    Diagram& first = doc.diagrams[0];
    put_node(first, klant, {{0, 0}, {140, 60}});
    put_node(first, beheerder, {{200, 0}, {340, 60}});
    put_connection(first, assignment);
    first.notes.push_back(Note{{{0, 200}, {140, 260}}, "Let op"});
    doc.diagrams.push_back(new_diagram("Tweede"));
    Diagram raci = new_diagram("Matrix");
    raci.notation = Notation::Raci;
    raci_process = add_element(doc.model, ElementType::Process, "Bestellen");
    EXPECT_TRUE(place_in_raci_view(doc.model, raci, raci_process, std::nullopt));
    doc.diagrams.push_back(std::move(raci));
    install_document(state, std::move(doc), std::nullopt);
    // Draws the first view once, so that the canvas has its place before a test converts points
    // with screen.
    frames(1);
  }

  // Looks the view up on each call. Keep no reference over an undo or an added view, since either
  // can replace the diagrams.
  Diagram& view(std::size_t i = 0) { return state.document.diagrams[i]; }
  // Uses the pan and zoom of this moment, so a point has to be converted again after either
  // changes.
  ImVec2 screen(Point model) const {
    const Point p = to_screen(canvas_transform(state.canvas), model);
    return {p.x, p.y};
  }
  std::size_t steps() const { return state.history.undo_entries().size(); }
  void press(int key) { run({input::KeyDown{key}, input::KeyUp{key}}); }
  // A single selection and a multi-selection are separate fields. This helper and select_both each
  // empty the other field, so that the two never contradict each other.
  void select(const Id& element) {
    state.canvas.selection = Selection::element(element);
    state.canvas.multi_selection.clear();
  }
  void select_both() {
    state.canvas.selection = Selection::none();
    state.canvas.multi_selection = {klant, beheerder};
  }
  void open(std::size_t index) { open_view(state, index); }
  // A right click on the canvas and the rows of the menu it opens.
  void right_click(Point model) {
    const ImVec2 at = screen(model);
    // Button 1 is the right mouse button in Dear ImGui.
    run({input::MouseMove{at}, input::MouseDown{1}, input::MouseUp{1}});
    // One more frame, since a popup that sizes itself to its content has its final layout only
    // after its first frame.
    frames(1);
  }
  // The popup opened last, or null when none is open.
  ImGuiWindow* open_menu() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return g.OpenPopupStack.empty() ? nullptr : g.OpenPopupStack.back().Window;
  }
  // Finds the row by its height, the font size plus the vertical item spacing: row 2 lies two such
  // steps below the middle of row 0. This holds only for plain rows, so a separator above the
  // wanted row would shift the click.
  void click_menu_row(std::size_t row) {
    ImGuiWindow* menu = open_menu();
    // A fatal failure leaves only this helper; the test that called it goes on with its own
    // checks.
    ASSERT_NE(menu, nullptr);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float step = ImGui::GetFontSize() + style.ItemSpacing.y;
    run(click(ImVec2(
        menu->Pos.x + menu->Size.x * 0.5f,
        menu->Pos.y + style.WindowPadding.y + ImGui::GetFontSize() * 0.5f + step * static_cast<float>(row))));
    // Waits out the snapshot countdown, so that what the row did counts in steps().
    frames(kSnapshotFrames);
  }
};

struct StatusCase {
  const char* name;
  std::function<void()> setup;
  EditAction action;
  // No value means that the action must clear the status, not that the status is left unchecked.
  std::optional<std::string> status;
};

TEST_F(EditActions, EveryOutcomeSetsItsStatusText) {
  const std::string raci = "Kopiëren, plakken en dupliceren werken niet in een RACI-view";
  const auto nothing = [] {};
  const auto no_open_view = [this] { state.open_views.clear(); };
  const auto connection = [this] { state.canvas.selection = Selection::relationship(assignment); };
  const auto multi = [this] { select_both(); };
  const auto note = [this] { state.canvas.selection = Selection::note(0); };
  const auto raci_view = [this] { open(2); };
  const auto raci_header = [this] {
    open(2);
    select(raci_process);
  };
  // Klant and Beheerder copied and pasted into another notation; in an org chart both have a shape.
  const auto copied_into = [this](Notation notation) {
    // Captures the notation by value, because the returned function runs long after this call has
    // ended.
    return [this, notation] {
      select_both();
      run_edit_action(state, EditAction::Copy);
      view(1).notation = notation;
      open(1);
    };
  };
  // Klant has no shape in an ERD view, which gives the sentence for one skipped element.
  const auto klant_copied_into_erd = [this] {
    select(klant);
    run_edit_action(state, EditAction::Copy);
    view(1).notation = Notation::Erd;
    open(1);
  };
  const auto copied_with_stakeholder = [this] {
    const Id s = add_element(state.document.model, ElementType::Stakeholder, "Directie");
    const Id g = add_element(state.document.model, ElementType::Goal, "Groei");
    put_node(view(), s, {{400, 0}, {540, 60}});
    put_node(view(), g, {{600, 0}, {740, 60}});
    // Of these three only Klant has a shape in an org chart, so two are skipped and the sentence
    // takes its plural form.
    state.canvas.multi_selection = {klant, s, g};
    run_edit_action(state, EditAction::Copy);
    view(1).notation = Notation::Organigram;
    open(1);
  };
  const auto copied_reference_to_second = [this] {
    view().view_refs.push_back(ViewRef{view(1).id, {{0, 400}, {140, 460}}});
    state.canvas.selection = Selection::view_ref(0);
    run_edit_action(state, EditAction::Copy);
    // The reference leads to the second view and is now pasted into that same view. A view takes
    // no reference to itself, so nothing is left to place.
    open(1);
  };
  const auto refused_on_paste = [this] {
    select_both();
    run_edit_action(state, EditAction::Copy);
    // The assignment went and Beheerder became a Goal, which a Business Actor may not be assigned to.
    delete_relationship(state.document, assignment);
    // The copy was made before both changes, so its record still holds the assignment. The paste
    // has to test it against the present kinds and leave it out.
    find_element_mut(state.document.model, beheerder)->kind = ElementType::Goal;
    open(1);
  };

  // Each case names its setup, the action and the status expected afterwards. The setups are only
  // stored here; they run in the loop, after SetUp has made the document they work on.
  const std::vector<StatusCase> cases = {
      {"cut, no open view", no_open_view, EditAction::Cut, "Open eerst een view"},
      {"copy, no open view", no_open_view, EditAction::Copy, "Open eerst een view"},
      {"paste, no open view", no_open_view, EditAction::Paste, "Open eerst een view"},
      {"duplicate, no open view", no_open_view, EditAction::Duplicate, "Open eerst een view"},
      {"remove, no open view", no_open_view, EditAction::RemoveFromView, "Open eerst een view"},
      {"select all, no open view", no_open_view, EditAction::SelectAll, "Open eerst een view"},
      {"rename, no open view", no_open_view, EditAction::Rename, "Open eerst een view"},
      {"copy nothing", nothing, EditAction::Copy, "Selecteer eerst iets om te kopiëren"},
      {"cut a connection only", connection, EditAction::Cut, "Selecteer eerst iets om te kopiëren"},
      {"paste before any copy", nothing, EditAction::Paste, "Er is nog niets gekopieerd"},
      {"duplicate nothing", nothing, EditAction::Duplicate, "Selecteer eerst iets om te dupliceren"},
      {"rename a connection", connection, EditAction::Rename, "Wijzig de naam in Eigenschappen"},
      {"rename several", multi, EditAction::Rename, "Selecteer eerst één element"},
      {"rename a note", note, EditAction::Rename, "Selecteer eerst één element"},
      {"rename nothing", nothing, EditAction::Rename, "Selecteer eerst één element"},
      {"RACI rename without header", raci_view, EditAction::Rename, "Selecteer eerst een kop in de matrix"},
      {"RACI remove without header", raci_view, EditAction::RemoveFromView,
       "Selecteer eerst een kop in de matrix"},
      {"RACI select all", raci_view, EditAction::SelectAll, raci},
      {"RACI paste", raci_view, EditAction::Paste, raci},
      {"RACI copy with a header", raci_header, EditAction::Copy, raci},
      {"RACI cut with a header", raci_header, EditAction::Cut, raci},
      {"RACI duplicate with a header", raci_header, EditAction::Duplicate, raci},
      {"copy clears the status", multi, EditAction::Copy, std::nullopt},
      {"paste that fits clears it", copied_into(Notation::Organigram), EditAction::Paste, std::nullopt},
      {"paste of nothing placeable", copied_reference_to_second, EditAction::Paste,
       "Niets om hier te plakken"},
      {"paste skipping one", klant_copied_into_erd, EditAction::Paste,
       "1 element heeft geen vorm in deze view en is overgeslagen"},
      {"paste skipping two", copied_with_stakeholder, EditAction::Paste,
       "2 elementen hebben geen vorm in deze view en zijn overgeslagen"},
      {"paste leaving out a refused relationship", refused_on_paste, EditAction::Paste,
       "1 relatie is tussen de geplakte elementen niet toegestaan en is weggelaten"},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // SetUp does not empty the clipboard itself, and a copy left by an earlier case would spoil
    // "paste before any copy".
    state.clipboard.reset();
    c.setup();
    // Set after the setup, because a Copy in there writes the status too. With this text in place,
    // an empty status proves that the action cleared it.
    state.canvas.status = "vooraf";
    run_edit_action(state, c.action);
    EXPECT_EQ(state.canvas.status, c.status);
  }
}

TEST_F(EditActions, CutWithOnlyAConnectionRemovesNothing) {
  state.canvas.selection = Selection::relationship(assignment);
  run_edit_action(state, EditAction::Cut);
  // Cut removes only what it could copy. A connection alone cannot be copied, so it stays in the
  // view and no record is made.
  EXPECT_EQ(view().connections.size(), 1u);
  EXPECT_FALSE(state.clipboard);
}

TEST_F(EditActions, KeysCopyPasteDuplicateAndSelectAllEachAsOneUndoStep) {
  select_both();
  run(chord('c', true));
  frames(kSnapshotFrames);
  // The system clipboard receives the names, one on each line.
  EXPECT_EQ(platform.clipboard.content, "Klant\nBeheerder");
  EXPECT_EQ(steps(), 0u);  // a copy changes nothing

  run(chord('v', true));
  frames(kSnapshotFrames);
  // Both elements are still in this view, so the paste makes copies, and 2 nodes become 4. The
  // copies become the selection.
  EXPECT_EQ(view().nodes.size(), 4u);
  EXPECT_EQ(state.canvas.multi_selection.size(), 2u);
  EXPECT_EQ(steps(), 1u);

  select(klant);
  run(chord('d', true));
  frames(kSnapshotFrames);
  EXPECT_EQ(view().nodes.size(), 5u);
  EXPECT_EQ(find_element(state.document.model, state.canvas.selection.id)->name, "Klant (kopie)");
  EXPECT_EQ(platform.clipboard.content, "Klant\nBeheerder");  // duplicating leaves both clipboards
  EXPECT_EQ(steps(), 2u);

  run(chord('a', true));
  EXPECT_EQ(state.canvas.multi_selection.size(), 5u);

  // Takes back the duplicate, from 5 nodes to 4, and the next undo takes back the paste of two.
  // Select all left no step in between.
  undo(state);
  EXPECT_EQ(view().nodes.size(), 4u);
  undo(state);
  EXPECT_EQ(view().nodes.size(), 2u);
}

TEST_F(EditActions, CutRemovesFromTheViewOnlyAndUndoBringsItBack) {
  select(beheerder);
  // Taken before the cut, so that changes_since reports what the cut alone has noted.
  const std::uint64_t before = state.revision.value();
  run(chord('x', true));
  frames(kSnapshotFrames);
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_TRUE(since.layout);
  EXPECT_EQ(since.layout_views, std::vector<Id>{view().id});
  EXPECT_FALSE(since.model || since.whole) << "only the view changed";
  EXPECT_EQ(platform.clipboard.content, "Beheerder");
  EXPECT_EQ(view().nodes.size(), 1u);
  EXPECT_TRUE(view().connections.empty());  // its connection lost an end
  EXPECT_NE(find_element(state.document.model, beheerder), nullptr);
  EXPECT_NE(find_relationship(state.document.model, assignment), nullptr);
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_EQ(steps(), 1u);

  // The shape is gone from the view, so the first paste puts the same element back where it was.
  run(chord('v', true));
  frames(kSnapshotFrames);
  // No offset here, unlike a paste beside an original that is still in the view.
  EXPECT_EQ(find_node(view(), beheerder)->rect, (Rect{{200, 0}, {340, 60}}));
  EXPECT_EQ(view().connections.size(), 1u);  // the reused element brings its connection
  EXPECT_EQ(steps(), 2u);
  undo(state);
  undo(state);
  EXPECT_EQ(view().nodes.size(), 2u);
  EXPECT_EQ(view().connections.size(), 1u);
}

TEST_F(EditActions, ShiftDeleteCutsCtrlInsertCopiesAndShiftInsertPastes) {
  const auto with = [&](input::Modifiers modifiers, int key) {
    // The empty Modifiers at the end releases the keys; without it Shift or Ctrl would stay down
    // for the next input.
    run({modifiers, input::KeyDown{key}, input::KeyUp{key}, input::Modifiers{}});
    frames(kSnapshotFrames);
  };
  select(beheerder);
  with({.shift = true}, delete_key);
  EXPECT_EQ(platform.clipboard.content, "Beheerder");
  EXPECT_EQ(find_node(view(), beheerder), nullptr);
  EXPECT_EQ(steps(), 1u);  // cut once, not also removed by the canvas's Delete

  select(klant);
  with({.ctrl = true}, insert_key);
  EXPECT_EQ(platform.clipboard.content, "Klant");
  EXPECT_EQ(steps(), 1u);
  with({.shift = true}, insert_key);
  // The cut left one node. Klant is still in the view when it is pasted, so a copy joins it and
  // makes two.
  EXPECT_EQ(view().nodes.size(), 2u);
  EXPECT_EQ(steps(), 2u);
}

TEST_F(EditActions, DeleteAndBackspaceOnTheCanvasRemoveTheSelection) {
  select(klant);
  press(delete_key);
  frames(kSnapshotFrames);
  // Klant is gone and Beheerder is left; the note is untouched until the next key.
  EXPECT_EQ(view().nodes.size(), 1u);
  EXPECT_EQ(steps(), 1u);
  state.canvas.selection = Selection::note(0);
  press(backspace_key);
  frames(kSnapshotFrames);
  EXPECT_TRUE(view().notes.empty());
  EXPECT_EQ(steps(), 2u);
}

TEST_F(EditActions, EditKeysLeaveAFocusedTextFieldAlone) {
  select(klant);
  run_edit_action(state, EditAction::Rename);
  ASSERT_TRUE(state.canvas.rename_editor);
  frames(3);  // the name field takes the keyboard
  // Checked again, because the editor could have closed during those frames and the keys would
  // then reach the canvas.
  ASSERT_TRUE(state.canvas.rename_editor);
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  // Had these keys reached the canvas, Ctrl+A would have selected both nodes and Ctrl+D would have
  // added copies, so both checks below would fail.
  run(chord('a', true));
  run(chord('d', true));
  EXPECT_EQ(state.canvas.selection, Selection::element(klant));
  EXPECT_EQ(view().nodes.size(), 2u);
}

TEST_F(EditActions, SelectAllSelectsEveryNodeContainersFirst) {
  const Id group = add_element(state.document.model, ElementType::Grouping, "Groep");
  put_node(view(), group, {{-20, -20}, {400, 100}});
  // Klant comes before the group in the node list but is now its child, so list order and
  // container order differ.
  find_node_mut(view(), klant)->parent = group;
  run_edit_action(state, EditAction::SelectAll);
  EXPECT_TRUE(state.canvas.selection.is_none());
  // Beheerder has no parent and keeps its place in front; Klant moves behind the group that holds
  // it.
  EXPECT_EQ(state.canvas.multi_selection, (std::vector<Id>{beheerder, group, klant}));

  open(1);
  run_edit_action(state, EditAction::SelectAll);  // an empty view empties the selection
  EXPECT_TRUE(state.canvas.multi_selection.empty());
  put_node(view(1), klant);
  run_edit_action(state, EditAction::SelectAll);
  // A single node becomes an ordinary selection instead of a multi-selection of one.
  EXPECT_EQ(state.canvas.selection, Selection::element(klant));
}

TEST_F(EditActions, RemovingAConnectionKeepsItsRelationshipAndUnnests) {
  // Now the assignment is shown twice, as a drawn connection and as the reason for the nesting.
  // Removing it from the view has to end both, or the nesting would go on showing it.
  find_node_mut(view(), beheerder)->parent = klant;
  find_node_mut(view(), beheerder)->nesting = assignment;
  state.canvas.selection = Selection::relationship(assignment);
  run_edit_action(state, EditAction::RemoveFromView);
  EXPECT_TRUE(view().connections.empty());
  EXPECT_FALSE(find_node(view(), beheerder)->parent);
  EXPECT_NE(find_relationship(state.document.model, assignment), nullptr);
}

TEST_F(EditActions, RemovingAHierarchyLineOfAnOrgChartDetachesTheFunction) {
  view().notation = Notation::Organigram;
  view().notes.clear();
  // The state keeps its own notation beside that of the view. The view is not opened again here,
  // so both are set by hand.
  state.notation = Notation::Organigram;
  state.canvas.selection = Selection::relationship(assignment);
  const std::uint64_t before = state.revision.value();
  run_edit_action(state, EditAction::RemoveFromView);
  EXPECT_TRUE(view().connections.empty());
  // Differs from the ArchiMate case above, where the relationship outlives its line: here it
  // leaves the model too, and the change names that relationship instead of the whole document.
  EXPECT_EQ(find_relationship(state.document.model, assignment), nullptr);  // no other view draws it
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_FALSE(since.whole);
  EXPECT_EQ(since.relationships, std::vector<Id>{assignment});
  EXPECT_EQ(view().nodes.size(), 2u);
}

TEST_F(EditActions, RaciViewsTakeRenameAndRemoveForTheSelectedHeader) {
  open(2);
  select(raci_process);
  run_edit_action(state, EditAction::Rename);
  ASSERT_TRUE(state.raci_rename);
  // In a matrix the rename goes through raci_rename and not through the rename editor of the
  // canvas.
  EXPECT_EQ(state.raci_rename->element, raci_process);
  run_edit_action(state, EditAction::RemoveFromView);
  EXPECT_TRUE(view(2).nodes.empty());
  EXPECT_TRUE(state.canvas.selection.is_none());
  // Removing the header takes the process out of the matrix but keeps it in the model.
  EXPECT_NE(find_element(state.document.model, raci_process), nullptr);
}

TEST_F(EditActions, APasteOutsideTheVisibleCanvasCentresTheViewOnIt) {
  select(klant);
  run_edit_action(state, EditAction::Copy);
  open(1);
  // Draws the second view, so that canvas_rect belongs to it when it is read.
  frames(1);
  const Rect canvas = state.canvas.canvas_rect;
  // Far enough away that the pasted shape would fall outside the canvas, which makes the paste
  // move the view.
  state.canvas.pan_offset = {-8000, -8000};
  run_edit_action(state, EditAction::Paste);
  // Klant runs from (0, 0) to (140, 60), so its middle is (70, 30). The second view did not hold
  // it yet, so it is pasted there without an offset.
  const Point centre = to_screen(canvas_transform(state.canvas), Point{70, 30});
  EXPECT_NEAR(centre.x, (canvas.min.x + canvas.max.x) / 2, 1.0f);
  EXPECT_NEAR(centre.y, (canvas.min.y + canvas.max.y) / 2, 1.0f);
}

TEST_F(EditActions, APasteOfOneNoteSelectsItAndOfTwoNotesNothing) {
  state.canvas.selection = Selection::note(0);
  run_edit_action(state, EditAction::Copy);
  run_edit_action(state, EditAction::Paste);
  // The new note is added at the end, behind the original at index 0.
  EXPECT_EQ(state.canvas.selection, Selection::note(1));
  // The original at (0, 200) to (140, 260), moved by 40 in both directions.
  EXPECT_EQ(view().notes[1].rect, (Rect{{40, 240}, {180, 300}}));
  state.canvas.selection = Selection::none();
  state.canvas.multi_selection.clear();
  run_edit_action(state, EditAction::Duplicate);  // nothing selected
  EXPECT_EQ(state.canvas.status, "Selecteer eerst iets om te dupliceren");
}

TEST_F(EditActions, CopyingAgainReplacesTheRecordAndItsPasteCounts) {
  select(klant);
  run_edit_action(state, EditAction::Copy);
  run_edit_action(state, EditAction::Paste);
  EXPECT_EQ(find_node(view(), state.canvas.selection.id)->rect.min, (Point{40, 40}));
  select(klant);
  run_edit_action(state, EditAction::Copy);
  // The counts belong to the copied record. The new copy starts without any, so the next paste
  // lands at (40, 40) again and not a further step away.
  EXPECT_TRUE(state.clipboard->paste_counts.empty());
  run_edit_action(state, EditAction::Paste);
  EXPECT_EQ(find_node(view(), state.canvas.selection.id)->rect.min, (Point{40, 40}));
}

TEST_F(EditActions, DuplicateLeavesTheClipboardAsItWas) {
  select(klant);
  run_edit_action(state, EditAction::Copy);
  select(beheerder);
  const std::uint64_t before = state.revision.value();
  run_edit_action(state, EditAction::Duplicate);
  // Beheerder starts at x = 200, y = 0 and its duplicate is moved by 40 both ways, just like a
  // pasted copy.
  EXPECT_EQ(find_node(view(), state.canvas.selection.id)->rect.min, (Point{240, 40}));
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_FALSE(since.whole);
  EXPECT_EQ(since.elements, std::vector<Id>{state.canvas.selection.id}) << "the copy, listed";
  run_edit_action(state, EditAction::Paste);
  // The paste still brings Klant, which was copied first; had the duplicate used the clipboard,
  // this would be a copy of Beheerder.
  EXPECT_EQ(find_element(state.document.model, state.canvas.selection.id)->name, "Klant (kopie)");
}

TEST_F(EditActions, TheNodeMenuAsksForTheImpactAnalysisOfTheClickedNode) {
  select_both();
  // The middle of Klant, which is one of the two selected nodes.
  right_click({70, 30});
  EXPECT_EQ(state.canvas.multi_selection.size(), 2u);  // a node of the multi-selection keeps it
  click_menu_row(0);                                   // "Impactanalyse…"
  ASSERT_TRUE(state.impact_filter);
  // The analysis takes the node under the pointer, although two are selected.
  EXPECT_EQ(state.impact_target, klant);
}

TEST_F(EditActions, EscapeClosesTheNodeMenuAndLeavesTheCanvasAsItIs) {
  select(klant);
  right_click({70, 30});
  ASSERT_NE(open_menu(), nullptr);
  press(escape_key);
  EXPECT_EQ(open_menu(), nullptr);
  EXPECT_FALSE(state.canvas.context_menu);
  // The key goes to the menu alone; had the canvas handled it as well, the selection could have
  // been lost.
  EXPECT_EQ(state.canvas.selection, Selection::element(klant));
}

TEST_F(EditActions, TheViewReferenceMenuRemovesRenamesAndOpens) {
  for (float x : {0.0f, 200.0f, 400.0f})
    view().view_refs.push_back(ViewRef{view(1).id, {{x, 100}, {x + 140, 160}}});
  // The third reference gets another target, so that the references left after a removal can be
  // told apart.
  view().view_refs[2].view = view(2).id;
  // The fixture checks after each frame that a change of the document was noted, so this has to
  // come before the next input.
  note_document_change(state, layout_change(view().id));
  // The middle of the second reference, which runs from x = 200 to 340 and from y = 100 to 160.
  right_click({270, 130});  // its input lets the references added above be recorded as a step of their own
  const std::size_t before = steps();
  EXPECT_EQ(state.canvas.selection, Selection::view_ref(1));
  click_menu_row(2);  // "Uit deze view verwijderen"
  ASSERT_EQ(view().view_refs.size(), 2u);
  // The third reference has moved up to index 1, so it was the clicked one that went.
  EXPECT_EQ(view().view_refs[1].view, view(2).id);
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_EQ(steps(), before + 1);

  right_click({70, 130});
  click_menu_row(1);  // "Naam wijzigen (F2)"
  ASSERT_TRUE(state.canvas.view_rename_editor);
  EXPECT_EQ(state.canvas.view_rename_editor->text, "Tweede");

  // Closes the name field left open by the rename, so that the next right click meets a plain
  // canvas.
  state.canvas.view_rename_editor.reset();
  frames(1);
  right_click({70, 130});
  click_menu_row(0);  // "Openen"
  // The first reference leads to view(1), which is now the second tab.
  EXPECT_EQ(state.active_view, 1u);
}

TEST_F(EditActions, TheNoteMenuTakesTheNoteOutOfTheView) {
  // The middle of the note, which lies from (0, 200) to (140, 260). The right click alone selects
  // it, and the first row then removes it.
  right_click({70, 230});
  EXPECT_EQ(state.canvas.selection, Selection::note(0));
  click_menu_row(0);
  EXPECT_TRUE(view().notes.empty());
}

}  // namespace
}  // namespace vel::test
