#include "app/frame.hpp"

#include <gtest/gtest-spi.h>

#include "app/commands/document_commands.hpp"
#include "app/menu_fixture.hpp"
#include "app_fixture.hpp"
#include "document/document_file.hpp"
#include "document/snapshot.hpp"
#include "model/operations/relationship_operations.hpp"
#include "support/item_locator.hpp"
#include "support/temp_dir.hpp"
#include "ui/dock/dock_geometry.hpp"

namespace vel {
namespace {

using test::AppFixture;

TEST_F(AppFixture, TheFirstFrameSendsTheTitleOnce) {
  frames(3);
  EXPECT_EQ(platform.window.titles, std::vector<std::string>{"Naamloos - Velmorand"});
}

TEST(WindowTitle, NamesTheFileOrNaamloos) {
  AppState state = create_app(nullptr, {});
  struct Case {
    std::optional<std::filesystem::path> path;
    const char* title;
  };
  const Case cases[] = {
      {std::nullopt, "Naamloos - Velmorand"},
      {"/home/an/Plan.quindar", "Plan.quindar - Velmorand"},
      {"/home/an/", "Naamloos - Velmorand"},                                // no file name
      {"/home/an/Pl\xffn.quindar", "Pl\xef\xbf\xbdn.quindar - Velmorand"},  // invalid UTF-8 becomes U+FFFD
  };
  for (const Case& c : cases) {
    state.path = c.path;
    EXPECT_EQ(window_title_of(state), c.title);
  }
  state.history.record_snapshot("een andere stand");
  state.path = "/home/an/Plan.quindar";
  EXPECT_EQ(window_title_of(state), "Plan.quindar (gewijzigd) - Velmorand");
}

TEST_F(AppFixture, AnEditShowsInTheTitleOnceTheSnapshotIsRecorded) {
  frames(1);
  state.document.model.name = "Gewijzigd";
  note_document_change(state, records_change({}, {}));
  frames(2);  // no input carried the change: nothing is offered to the history
  EXPECT_EQ(platform.window.titles.back(), "Naamloos - Velmorand");
  edit("Gewijzigd");
  EXPECT_EQ(platform.window.titles.back(), "Naamloos (gewijzigd) - Velmorand");
  EXPECT_EQ(state.history.undo_entries().size(), 1u);
}

// Every frame of the fixture checks that a change of the document was noted: one made without a note fails
// the next frame, whether a control or the test made it; a noted one, or a note without a change, passes.
TEST_F(AppFixture, AFrameAfterAnUnnotedChangeOfTheDocumentFails) {
  frames(1);
  state.document.model.name = "Stil gewijzigd";
  EXPECT_NONFATAL_FAILURE(frames(1), "without noting the change");
  frames(1);  // the changed document is the one kept from then on

  state.document.diagrams[0].notes.push_back(Note{{{0, 0}, {80, 40}}, "notitie"});
  note_document_change(state, layout_change(state.document.diagrams[0].id));
  frames(1);
  note_document_change(state, element_change(new_id()));
  frames(1);
}

// Short texts sit inside the string object, so a replaced text has the same address and length as the old.
TEST_F(AppFixture, TheChangedMarkerFollowsEveryReplacedText) {
  set_saved_text(state, SnapshotText("a"));
  state.history = History("a");
  frames(1);
  EXPECT_EQ(platform.window.titles.back(), "Naamloos - Velmorand");
  state.history = History("b");
  frames(1);
  EXPECT_EQ(platform.window.titles.back(), "Naamloos (gewijzigd) - Velmorand");
  set_saved_text(state, SnapshotText("b"));
  frames(1);
  EXPECT_EQ(platform.window.titles.back(), "Naamloos - Velmorand");
  state.history.record_snapshot("c");
  state.history.pop_undo();
  state.history.redo_step();
  frames(1);
  EXPECT_EQ(platform.window.titles.back(), "Naamloos (gewijzigd) - Velmorand");
}

// A save after the history took the edit keeps the history's text as the saved one; an edit after the save
// shows as a change again, and its undo back to the saved state as none.
TEST_F(AppFixture, TheSavedTextFollowsASaveOfARecordedEdit) {
  test::TempDir temp;
  edit("Plan");  // the file's stem: the save renames nothing
  ASSERT_TRUE(save_document(state, temp.path() / "Plan.quindar"));
  EXPECT_EQ(state.saved_text, serialize_document_snapshot(state.document));
  frames(1);
  EXPECT_EQ(platform.window.titles.back(), "Plan.quindar - Velmorand");
  edit("Daarna");
  EXPECT_EQ(platform.window.titles.back(), "Plan.quindar (gewijzigd) - Velmorand");
  EXPECT_TRUE(has_unsaved_changes(state));
  undo(state);
  frames(1);
  EXPECT_EQ(platform.window.titles.back(), "Plan.quindar - Velmorand");
  EXPECT_FALSE(has_unsaved_changes(state));
}

// A status text wider than the window ends in "…"; on hover it shows whole, wrapped inside the window.
TEST_F(AppFixture, AStatusWiderThanTheWindowShowsWholeInsideItOnHover) {
  std::string status;
  for (int i = 0; status.size() < 600; ++i) status += "Melding " + std::to_string(i) + " over het model. ";
  state.canvas.status = status;
  frames(1);
  const ImGuiWindow* bar = ImGui::FindWindowByName("statusbalk");
  ASSERT_NE(bar, nullptr);
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  run({test::input::MouseMove{ImVec2(display.x * 0.5f, bar->Pos.y + bar->Size.y * 0.5f)}});
  frames(2);
  const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
  ASSERT_TRUE(tip && tip->Active);
  EXPECT_GE(tip->Pos.x, 0.0f);
  EXPECT_LE(tip->Pos.x + tip->Size.x, display.x);
  EXPECT_GT(tip->ContentSize.y, 2.0f * ImGui::GetTextLineHeight()) << "wrapped over several lines";
}

TEST_F(AppFixture, NoSnapshotWhileAPointerButtonIsHeld) {
  state.document.model.name = "Gesleept";
  note_document_change(state, whole_document_change());
  run({test::input::MouseMove{{600.0f, 400.0f}}, test::input::MouseDown{0}, test::input::Idle{},
       test::input::Idle{}, test::input::Idle{}});
  EXPECT_TRUE(state.history.undo_entries().empty());
  run({test::input::MouseUp{0}});  // the release records the whole drag as one step
  frames(3);
  EXPECT_EQ(state.history.undo_entries().size(), 1u);
  EXPECT_EQ(state.snapshot_countdown, 0);
}

TEST_F(AppFixture, ACloseRequestWithoutChangesLetsTheWindowClose) {
  platform.window.close_request = true;
  frames(1);
  EXPECT_EQ(platform.window.cancels, 0);
  EXPECT_FALSE(state.pending_action.has_value());
}

TEST_F(AppFixture, ACloseRequestWithChangesAsksAndNotSavingCloses) {
  edit("Gewijzigd");
  platform.window.close_request = true;
  frames(1);
  platform.window.close_request = false;
  EXPECT_EQ(platform.window.cancels, 1);
  EXPECT_EQ(state.pending_action, FileAction::Quit);
  EXPECT_TRUE(popup_open("niet-opgeslagen"));
  EXPECT_FALSE(platform.window.closed);

  choose_in_unsaved_dialog(1);  // Niet opslaan
  frames(1);
  EXPECT_TRUE(platform.window.closed);
  EXPECT_TRUE(platform.dialogs.calls.empty());  // nothing was written
}

// The gate compares the history's snapshot with the saved text while nothing changed since it was taken, and
// a fresh snapshot when a change was not yet offered.
TEST_F(AppFixture, ACloseRequestAsksExactlyWhenTheDocumentDiffersFromTheSavedText) {
  const auto asks = [&] {
    platform.window.close_request = true;
    frames(1);
    platform.window.close_request = false;
    const bool asked = state.pending_action.has_value();
    state.pending_action.reset();
    frames(1);
    return asked;
  };
  state.document.model.name = "Nog niet aangeboden";
  note_document_change(state, records_change({}, {}));
  EXPECT_TRUE(asks()) << "a change not yet offered to the history";
  edit("Gewijzigd");
  EXPECT_TRUE(asks()) << "a recorded change";
  undo(state);
  EXPECT_EQ(state.revision.value(), state.snapshot_revision);
  EXPECT_FALSE(asks()) << "back at the saved text";
}

TEST_F(AppFixture, EscapeAndClicksBesideTheDialogLeaveItOpen) {
  edit("Gewijzigd");
  request_file_action(state, platform.dialogs, FileAction::New);
  frames(2);
  run({test::input::KeyDown{41}, test::input::KeyUp{41}});  // Escape
  run(test::click(ImVec2(20.0f, 780.0f)));
  EXPECT_EQ(state.pending_action, FileAction::New);
  EXPECT_TRUE(popup_open("niet-opgeslagen"));
  EXPECT_EQ(state.document.model.name, "Gewijzigd");
}

TEST_F(AppFixture, CancelKeepsTheChangesAndAskesAgainOnTheNextClose) {
  edit("Gewijzigd");
  platform.window.close_request = true;
  frames(1);
  platform.window.close_request = false;
  frames(1);
  choose_in_unsaved_dialog(2);  // Annuleren
  frames(1);
  EXPECT_FALSE(state.pending_action.has_value());
  EXPECT_FALSE(popup_open("niet-opgeslagen"));
  EXPECT_FALSE(platform.window.closed);
  EXPECT_EQ(state.document.model.name, "Gewijzigd");
  platform.window.close_request = true;
  frames(1);
  EXPECT_EQ(state.pending_action, FileAction::Quit);
}

TEST_F(AppFixture, SavingFromTheDialogRunsTheActionOnlyWhenWritten) {
  edit("Gewijzigd");
  request_file_action(state, platform.dialogs, FileAction::New);
  frames(1);
  choose_in_unsaved_dialog(0);  // Opslaan: the save dialog is cancelled
  EXPECT_FALSE(state.pending_action.has_value());
  EXPECT_EQ(state.document.model.name, "Gewijzigd");
  ASSERT_EQ(platform.dialogs.calls.size(), 1u);
  EXPECT_EQ(platform.dialogs.calls[0].kind, "save");

  request_file_action(state, platform.dialogs, FileAction::New);
  frames(1);
  platform.dialogs.answers.push_back(temp.path() / "Bewaard.quindar");
  choose_in_unsaved_dialog(0);
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Bewaard.quindar"));
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");  // then New ran
  EXPECT_FALSE(state.path.has_value());
}

TEST_F(AppFixture, ShortcutsActWhileTheDialogAsks) {
  edit("Gewijzigd");
  request_file_action(state, platform.dialogs, FileAction::Quit);
  frames(1);
  run(test::chord('n', true));  // replaces the waiting action
  EXPECT_EQ(state.pending_action, FileAction::New);
  run(test::chord('s', true, true));
  ASSERT_EQ(platform.dialogs.calls.size(), 1u);
  EXPECT_EQ(platform.dialogs.calls[0].kind, "save");
  run(test::chord('z', true));
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  EXPECT_TRUE(dialog_on_top("niet-opgeslagen"));
}

// The search bar opens behind a dialog, but its field takes the keyboard only once no dialog is shown: typing
// meant for the dialog never lands in a field hidden behind it.
TEST_F(AppFixture, TheSearchFieldWaitsForTheDialogBeforeTakingTheKeyboard) {
  edit("Gewijzigd");
  request_file_action(state, platform.dialogs, FileAction::New);
  frames(1);
  run(test::chord('f', true));
  frames(2);
  ASSERT_TRUE(state.search.has_value());
  EXPECT_TRUE(state.search->focus_requested);  // the field has not had the keyboard, not even for a frame
  EXPECT_FALSE(ImGui::GetIO().WantTextInput);
  choose_in_unsaved_dialog(2);  // Annuleren
  frames(3);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput);
}

// An import with messages and a close request: the later dialog of the pass lies above the earlier, and each
// works in turn.
TEST_F(AppFixture, TwoDialogsAtOnceAreAnsweredInTurn) {
  frames(1);
  state.import_messages = {"Element b overgeslagen"};
  set_saved_text(state, SnapshotText());
  frames(2);
  platform.window.close_request = true;
  frames(1);
  platform.window.close_request = false;
  frames(2);
  EXPECT_TRUE(dialog_on_top("importmeldingen"));
  EXPECT_TRUE(dialog_shown("niet-opgeslagen"));
  run(test::click(gui.button_in_last_row("importmeldingen", {"OK"}, 0)));
  EXPECT_TRUE(state.import_messages.empty());
  frames(1);
  EXPECT_FALSE(dialog_shown("importmeldingen"));
  EXPECT_TRUE(dialog_on_top("niet-opgeslagen"));
  choose_in_unsaved_dialog(2);  // Annuleren
  EXPECT_FALSE(state.pending_action.has_value());
  frames(1);
  EXPECT_EQ(ImGui::GetTopMostPopupModal(), nullptr);
  EXPECT_FALSE(platform.window.closed);
}

TEST_F(AppFixture, SavingThroughTheDialogWritesTheFileAndClearsTheMarker) {
  edit("Gewijzigd");
  platform.dialogs.answers.push_back(temp.path() / "Plan");
  run(test::chord('s', true));
  frames(1);
  ASSERT_EQ(platform.dialogs.calls.size(), 1u);
  EXPECT_EQ(platform.dialogs.calls[0].suggested_name, "Gewijzigd.quindar");
  EXPECT_EQ(platform.dialogs.calls[0].filter_label, "Quindarbestand");
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Plan.quindar"));
  EXPECT_EQ(state.document.model.name, "Plan");  // a first save names the model after the file
  frames(3);
  EXPECT_EQ(platform.window.titles.back(), "Plan.quindar - Velmorand");
  EXPECT_FALSE(has_unsaved_changes(state));
}

TEST_F(AppFixture, UndoAndRedoByTheKeyboard) {
  edit("Eerste");
  edit("Tweede");
  run(test::chord('z', true));
  EXPECT_EQ(state.document.model.name, "Eerste");
  run(test::chord('z', true));
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  run(test::chord('z', true, true));  // redo, and not also undo
  EXPECT_EQ(state.document.model.name, "Eerste");
  frames(2);
  EXPECT_EQ(platform.window.titles.back(), "Naamloos (gewijzigd) - Velmorand");
  run(test::chord('z', true));
  frames(1);
  EXPECT_EQ(platform.window.titles.back(), "Naamloos - Velmorand");  // back at the saved state
}

TEST_F(AppFixture, ImportMessagesWaitForOkAndTheImportCountsAsUnsaved) {
  frames(1);
  state.import_messages = {"Element b overgeslagen", "Relatie r overgeslagen"};
  set_saved_text(state, SnapshotText());  // as an import leaves it
  frames(1);
  EXPECT_TRUE(popup_open("importmeldingen"));
  EXPECT_EQ(platform.window.titles.back(), "Naamloos (gewijzigd) - Velmorand");
  run(test::chord('n', true));  // an imported document is unsaved: New waits in a dialog beneath this one
  EXPECT_EQ(state.pending_action, FileAction::New);
  frames(1);
  run(test::click(gui.button_in_last_row("importmeldingen", {"OK"}, 0)));
  EXPECT_TRUE(state.import_messages.empty());
  choose_in_unsaved_dialog(2);
  EXPECT_FALSE(popup_open("importmeldingen"));
  platform.window.close_request = true;  // closing right after an import always asks
  frames(1);
  EXPECT_EQ(state.pending_action, FileAction::Quit);
}

// The keyboard is the field's while it is being edited, but the file keys still work; the field lets go of
// the document they change, so that it shows what they left.
class FileKeysInAField : public AppFixture {
 protected:
  void SetUp() override {
    frames(1);
    ImGuiWindow* pane = test::window_named_like("/eigenschappen_");
    ASSERT_NE(pane, nullptr);
    const std::optional<ImVec2> field = test::locate_item(
        pane, test::item_id(pane, {"##repository"}), [&](ImVec2 p) { run({test::input::MouseMove{p}}); });
    ASSERT_TRUE(field);
    run(test::click(*field));
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  }
};

TEST_F(FileKeysInAField, CtrlOOpensTheChosenFile) {
  Document doc = new_document();
  doc.model.name = "Elders";
  const auto path = temp.path() / "Elders.quindar";
  ASSERT_TRUE(write_document_file(doc, path.string()));
  platform.dialogs.answers.push_back(path);
  run(test::chord('o', true));
  frames(2);
  ASSERT_EQ(platform.dialogs.calls.size(), 1u);
  EXPECT_EQ(platform.dialogs.calls[0].kind, "open");
  EXPECT_EQ(state.path, path);
  EXPECT_EQ(state.document.model.name, "Elders");
  EXPECT_FALSE(has_unsaved_changes(state));
}

TEST_F(FileKeysInAField, CtrlSSavesWhatWasTyped) {
  run({test::input::KeyDown{test::backspace_key}, test::input::KeyUp{test::backspace_key}});
  run(test::typing("Plan"));
  platform.dialogs.answers.push_back(temp.path() / "Plan");
  run(test::chord('s', true));
  frames(2);
  ASSERT_EQ(platform.dialogs.calls.size(), 1u);
  EXPECT_EQ(platform.dialogs.calls[0].kind, "save");
  ASSERT_TRUE(std::filesystem::exists(temp.path() / "Plan.quindar"));
  EXPECT_EQ(state.document.model.name, "Plan") << "a first save names the model after the file";
  EXPECT_FALSE(has_unsaved_changes(state));
}

// A document with two elements and a relationship between them, recorded in the history.
class DocumentChanges : public test::Menus {
 protected:
  Id kassa, bon, levert;

  void SetUp() override {
    Model& model = state.document.model;
    kassa = add_element_from_str(model, ElementType::ApplicationComponent, "Kassa");
    bon = add_element_from_str(model, ElementType::DataObject, "Bon");
    levert = *add_relationship(model, RelationshipType::access_of(AccessKind::Write), kassa, bon);
    state.document.diagrams[0].nodes.push_back(Node{kassa, {{0, 0}, {120, 60}}});
    note_document_change(state, whole_document_change());
    run(test::click(ImVec2(600.0f, 400.0f)));
    frames(kSnapshotFrames + 1);
  }
  // A point on a pane's tab, as the dock lays out the central panel.
  ImVec2 tab_of(Pane pane) {
    ImGuiWindow* panel = ImGui::FindWindowByName("centraal");
    EXPECT_NE(panel, nullptr);
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    const Rect area{{panel->Pos.x + padding.x, panel->Pos.y + padding.y},
                    {panel->Pos.x + panel->Size.x - padding.x, panel->Pos.y + panel->Size.y - padding.y}};
    const auto place = find_dock_tab(state.dock, pane);
    EXPECT_TRUE(place);
    const Rect leaf = layout_dock_tree(state.dock.main, area, dock_detail::separator_gap)[place->leaf.node];
    return {leaf.min.x + 12.0f, leaf.min.y + ImGui::GetFrameHeight() * 0.5f};
  }
};

TEST_F(DocumentChanges, AClickThatEditsNothingNotesNothingAndOffersNothing) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const std::uint64_t revision = state.revision.value();
  const std::uint64_t history = state.history.revision();
  const std::size_t steps = state.history.undo_entries().size();
  const auto unchanged = [&](const char* where) {
    frames(kSnapshotFrames + 1);
    EXPECT_EQ(state.revision.value(), revision) << where;
    EXPECT_EQ(state.history.revision(), history) << where;
    EXPECT_EQ(state.history.undo_entries().size(), steps) << where;
  };
  run(test::click(ImVec2(display.x * 0.5f, display.y - 4.0f)));
  unchanged("the status bar");
  open_menu(test::edit_menu);
  run(test::click(ImVec2(display.x * 0.5f, display.y - 4.0f)));  // closes the menu
  unchanged("a menu header");
  frames(1);
  run(test::click(tab_of(Pane::Views)));
  unchanged("a pane's tab");
  run(test::click(tab_of(Pane::Relations)));
  frames(1);
  ImGuiWindow* relations = test::window_named_like("/relaties_");
  ASSERT_NE(relations, nullptr);
  run(test::click(
      ImVec2(relations->Pos.x + relations->Size.x * 0.5f, relations->Pos.y + relations->Size.y - 8)));
  unchanged("an empty spot of a pane");
}

// Deleting from the repository lists what went; the undo and the redo list the same records, so that what
// is worked out from the document follows them instead of the whole repository.
TEST_F(DocumentChanges, UndoAndRedoOfADeletionListWhatItTouched) {
  const auto listed = [&](const ChangesSince& since) {
    EXPECT_TRUE(since.model);
    EXPECT_FALSE(since.whole);
    EXPECT_NE(std::ranges::find(since.elements, kassa), since.elements.end());
    EXPECT_EQ(std::ranges::find(since.elements, bon), since.elements.end());
    EXPECT_NE(std::ranges::find(since.relationships, levert), since.relationships.end());
  };
  const std::uint64_t before = state.revision.value();
  note_document_change(state, delete_element(state.document, kassa));
  run(test::click(ImVec2(600.0f, 400.0f)));
  frames(kSnapshotFrames + 1);
  listed(state.revision.changes_since(before));

  const std::uint64_t deleted = state.revision.value();
  undo(state);
  listed(state.revision.changes_since(deleted));
  ASSERT_EQ(state.document.model.elements.size(), 2u);
  EXPECT_EQ(state.document.model.elements[0].id, kassa);  // the records keep their order
  EXPECT_EQ(state.document.model.elements[1].id, bon);
  EXPECT_EQ(state.document.diagrams[0].nodes.size(), 1u);

  const std::uint64_t undone = state.revision.value();
  redo(state);
  listed(state.revision.changes_since(undone));
  EXPECT_FALSE(find_element(state.document.model, kassa));
}

// What was changed but not yet offered to the history is part of what an undo changes.
TEST_F(DocumentChanges, AnUndoAlsoListsTheEditsNotYetOffered) {
  find_element_mut(state.document.model, kassa)->name = "Kassa 2";
  note_document_change(state, element_change(kassa));
  run(test::click(ImVec2(600.0f, 400.0f)));
  frames(kSnapshotFrames + 1);
  find_element_mut(state.document.model, bon)->name = "Bon 2";
  note_document_change(state, element_change(bon));
  const std::uint64_t before = state.revision.value();
  undo(state);
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_FALSE(since.whole);
  EXPECT_NE(std::ranges::find(since.elements, kassa), since.elements.end());
  EXPECT_NE(std::ranges::find(since.elements, bon), since.elements.end());
  EXPECT_EQ(find_element(state.document.model, kassa)->name, "Kassa");
  EXPECT_EQ(find_element(state.document.model, bon)->name, "Bon");
}

// A step whose change is not known, such as one back to a document as it was installed, is whole.
TEST_F(DocumentChanges, AStepOfUnknownChangeIsWhole) {
  state.history.record_snapshot(serialize_document_snapshot(new_document()));
  const std::uint64_t before = state.revision.value();
  undo(state);
  EXPECT_TRUE(state.revision.changes_since(before).whole);
}

}  // namespace
}  // namespace vel
