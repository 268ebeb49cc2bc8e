/*
 * Exercises new, open, save, import, export and quit, and also undo and redo, by calling the
 * commands directly on an AppState without running frames. The fake dialogs play the user: each
 * call takes the next entry of answers, where nullopt is a cancel, and is logged in calls. With no
 * frames to record snapshots, tests that need history record them by hand. What a command did is
 * read from the state: path, saved_text, history, open views and canvas.status, where failures
 * leave their message.
 */
#include "app/commands/document_commands.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "app/create_app.hpp"
#include "document/document_file.hpp"
#include "document/snapshot.hpp"
#include "support/fake_platform.hpp"
#include "support/temp_dir.hpp"

namespace vel {
namespace {

class DocumentCommands : public ::testing::Test {
 protected:
  AppState state = create_app(nullptr, {});
  test::FakeFileDialogs dialogs;
  test::TempDir temp;

  // A document file on disk with a model of that name and a second view of the notation.
  std::filesystem::path document_file(const std::string& name, Notation second_view) {
    // Starts from new_document, so the file holds the standard view first and the view of the
    // given notation second.
    Document doc = new_document();
    doc.model.name = name;
    Diagram view = new_diagram("Tweede");
    view.notation = second_view;
    doc.diagrams.push_back(std::move(view));
    auto path = temp.path() / (name + ".quindar");
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(write_document_file(doc, path.string()).ok());
    return path;
  }
  // Makes one undo step at once by handing the snapshot to the history, instead of waiting for
  // frames to do it.
  void change_and_record(const std::string& name) {
    state.document.model.name = name;
    state.history.record_snapshot(serialize_document_snapshot(state.document));
  }
};

TEST_F(DocumentCommands, NewRunsAtOnceWithoutChangesAndWaitsWithChanges) {
  // An old message, there to show that a file action that runs clears it.
  state.canvas.status = "oud bericht";
  request_file_action(state, dialogs, FileAction::New);
  EXPECT_FALSE(state.pending_action.has_value());
  EXPECT_FALSE(state.canvas.status.has_value());

  state.document.model.name = "Gewijzigd";
  // Without unsaved changes the request ran at once; after this noted change it is parked in
  // pending_action instead.
  note_document_change(state, records_change({}, {}));
  request_file_action(state, dialogs, FileAction::New);
  EXPECT_EQ(state.pending_action, FileAction::New);
  request_file_action(state, dialogs, FileAction::Open);  // a later request replaces the waiting one
  EXPECT_EQ(state.pending_action, FileAction::Open);
  // A waiting Open must not show its dialog yet.
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(DocumentCommands, OpenInstallsTheChosenDocument) {
  auto path = document_file("Plan", Notation::Bpmn);
  state.active_view = 0;
  // Set so that the open has something to clear: a selection by index would point into the wrong
  // document.
  state.canvas.selection = Selection::note(0);
  dialogs.answers.push_back(path);
  run_file_action(state, dialogs, FileAction::Open);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].filter_label, "Quindarbestand");
  EXPECT_EQ(state.document.model.name, "Plan");
  EXPECT_EQ(state.path, path);
  // Only the first view gets a tab, although the file holds two.
  EXPECT_EQ(state.open_views, std::vector<Id>{state.document.diagrams[0].id});
  EXPECT_TRUE(state.canvas.selection.is_none());
  EXPECT_FALSE(has_unsaved_changes(state));
  // Opening starts a new history, so undo cannot lead back into the previous document.
  EXPECT_TRUE(state.history.undo_entries().empty());
}

TEST_F(DocumentCommands, OpenFailuresLeaveTheDocument) {
  change_and_record("Gewijzigd");
  auto rejected = temp.path() / "kapot.quindar";
  // Readable JSON with a different format value, so it is the document reader that refuses it and
  // not the file system.
  std::ofstream(rejected) << "{\"format\": \"iets anders\"}\n";
  // Used up in this order by the three opens below: a cancel, a file that does not exist and a
  // file that is refused.
  dialogs.answers = {std::nullopt, temp.path() / "bestaat-niet.quindar", rejected};

  run_file_action(state, dialogs, FileAction::Open);  // cancelled
  EXPECT_FALSE(state.canvas.status.has_value());
  run_file_action(state, dialogs, FileAction::Open);
  ASSERT_TRUE(state.canvas.status.has_value());
  EXPECT_TRUE(state.canvas.status->starts_with("openen mislukt: ")) << *state.canvas.status;
  // Emptied so that the message checked next can only come from the third open.
  state.canvas.status.reset();
  run_file_action(state, dialogs, FileAction::Open);
  EXPECT_TRUE(state.canvas.status.has_value());

  EXPECT_EQ(state.document.model.name, "Gewijzigd");
  // The single step is the one recorded at the top; none of the three attempts touched the
  // history.
  EXPECT_EQ(state.history.undo_entries().size(), 1u);
  EXPECT_FALSE(state.path.has_value());
}

TEST_F(DocumentCommands, SaveAsAddsTheExtensionOnlyWhenThereIsNone) {
  struct Case {
    const char* chosen;
    const char* written;
  };
  // A missing extension is filled in, while an extension that is there stays, even one that is not
  // quindar.
  const Case cases[] = {
      {"plan", "plan.quindar"}, {"plan.json", "plan.json"}, {"plan.quindar", "plan.quindar"}};
  for (const Case& c : cases) {
    dialogs.answers.push_back(temp.path() / c.chosen);
    EXPECT_TRUE(save_document_as(state, dialogs));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / c.written)) << c.chosen;
    // The state keeps the path that was written, with its added extension, and not the path that
    // was chosen.
    EXPECT_EQ(state.path, temp.path() / c.written);
  }
}

TEST_F(DocumentCommands, TheSuggestedNameIsSafeForAFileName) {
  state.document.model.name = "Klant/Leverancier: plan?";
  save_document_as(state, dialogs);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  // The characters / : and ? each become a hyphen while spaces stay, and the extension is added
  // behind the result.
  EXPECT_EQ(dialogs.calls[0].suggested_name, "Klant-Leverancier- plan-.quindar");
}

TEST_F(DocumentCommands, AFirstSaveNamesTheModelAfterTheFileAndALaterOneDoesNot) {
  EXPECT_TRUE(save_document(state, temp.path() / "Plan.quindar"));
  EXPECT_EQ(state.document.model.name, "Plan");
  // The rename is itself a change, so the save starts the snapshot countdown for it; no frame runs
  // here, so the countdown still has its full value.
  EXPECT_EQ(state.snapshot_countdown, kSnapshotFrames);
  EXPECT_FALSE(has_unsaved_changes(state));
  // The state now has a path and the model a name of its own, so the stem "Anders" is not taken
  // over.
  EXPECT_TRUE(save_document(state, temp.path() / "Anders.quindar"));
  EXPECT_EQ(state.document.model.name, "Plan");
}

TEST_F(DocumentCommands, OnlyASaveThatNamesTheModelMarksTheDocumentChanged) {
  const std::uint64_t before = state.revision.value();
  EXPECT_TRUE(save_document(state, temp.path() / "Plan.quindar"));
  EXPECT_GT(state.revision.value(), before);  // the frames offer the renamed model to the history
  const std::uint64_t renamed = state.revision.value();
  // The same file again: nothing is renamed, so the revision must stand still. If it moved, a
  // plain save would look like an edit.
  EXPECT_TRUE(save_document(state, temp.path() / "Plan.quindar"));
  EXPECT_EQ(state.revision.value(), renamed);
  // Holds only if the model is renamed before the text is made; otherwise saved_text would still
  // carry the old name.
  EXPECT_EQ(state.saved_text, serialize_document_snapshot(state.document));
}

TEST_F(DocumentCommands, AFileStemThatIsNoUtf8LeavesTheModelName) {
  // The byte 0xff occurs nowhere in UTF-8, and the escape ends before the n, which is no
  // hexadecimal digit. The save itself must still succeed.
  EXPECT_TRUE(save_document(state, temp.path() / "Pl\xffn.quindar"));
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
}

TEST_F(DocumentCommands, AFailedSaveKeepsPathAndSavedText) {
  SnapshotText saved = state.saved_text;
  state.canvas.status.reset();
  // The folder does not exist and the save does not create it, so the write fails.
  EXPECT_FALSE(save_document(state, temp.path() / "geen-map" / "Plan.quindar"));
  ASSERT_TRUE(state.canvas.status.has_value());
  EXPECT_TRUE(state.canvas.status->starts_with("opslaan mislukt: ")) << *state.canvas.status;
  EXPECT_FALSE(state.path.has_value());
  EXPECT_EQ(state.saved_text, saved);
  EXPECT_EQ(state.document.model.name, "Plan");  // taken from the file stem before the write
}

TEST_F(DocumentCommands, SaveInPlaceWritesToThePathWithoutADialog) {
  auto path = document_file("Plan", Notation::ArchiMate);
  dialogs.answers.push_back(path);
  run_file_action(state, dialogs, FileAction::Open);
  state.document.model.name = "Plan 2";
  note_document_change(state, whole_document_change());
  EXPECT_TRUE(save_document_in_place(state, dialogs));
  // The path set by the open is enough for the save, which therefore asks nothing.
  EXPECT_EQ(dialogs.calls.size(), 1u);  // only the open dialog
  EXPECT_FALSE(has_unsaved_changes(state));
  EXPECT_EQ(state.saved_text, serialize_document_snapshot(state.document));
}

TEST_F(DocumentCommands, UndoAndRedoStepThroughTheHistory) {
  change_and_record("A");
  change_and_record("B");
  undo(state);
  undo(state);
  undo(state);  // nothing left to undo
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  // The three undos went from B to A and to the start, where the last had no effect. This redo
  // returns to A, with the start left to undo and B left to redo.
  redo(state);
  EXPECT_EQ(state.document.model.name, "A");
  EXPECT_EQ(state.history.undo_entries().size(), 1u);
  EXPECT_EQ(state.history.redo_entries().size(), 1u);
  change_and_record("C");  // a new change empties the redo list
  redo(state);
  EXPECT_EQ(state.document.model.name, "C");
}

TEST_F(DocumentCommands, AnUnreadableSnapshotDoesNotStepTheHistory) {
  // Puts a text that is no document between the start and "A", so the next undo meets a snapshot
  // it cannot read.
  state.history.record_snapshot("geen document");
  change_and_record("A");
  SnapshotText current = state.history.current();
  undo(state);
  ASSERT_TRUE(state.canvas.status.has_value());
  // The snapshot has to be read before the history steps. Stepping first would leave the history
  // on the unreadable text while the document still showed "A".
  EXPECT_EQ(state.history.current(), current);
  EXPECT_EQ(state.history.undo_entries().size(), 2u);
  EXPECT_TRUE(state.history.redo_entries().empty());
  EXPECT_EQ(state.document.model.name, "A");
}

TEST_F(DocumentCommands, UndoKeepsTabsOfViewsThatStillExistAndTheNotationFollows) {
  Diagram bpmn = new_diagram("Proces");
  bpmn.notation = Notation::Bpmn;
  Id bpmn_id = bpmn.id;
  state.document.diagrams.push_back(std::move(bpmn));
  // Records the second view in the history; the tabs, the active view and the notation set below
  // live in the state beside it.
  state.history.record_snapshot(serialize_document_snapshot(state.document));
  state.open_views.push_back(bpmn_id);
  state.active_view = 1;
  state.notation = Notation::Bpmn;
  state.canvas.selection = Selection::note(0);
  undo(state);  // back to the document without the BPMN view
  // The undone document lacks the BPMN view, so its tab goes and the active index, which was 1,
  // falls back to 0. Left at 1 it would point past the end of the list.
  EXPECT_EQ(state.open_views, std::vector<Id>{state.document.diagrams[0].id});
  EXPECT_EQ(state.active_view, 0u);
  EXPECT_EQ(state.notation, Notation::ArchiMate);
  EXPECT_TRUE(state.canvas.selection.is_none());
  redo(state);  // the view comes back, its tab does not
  EXPECT_EQ(state.open_views.size(), 1u);
  EXPECT_EQ(state.active_view, 0u);
}

// Two elements, one with a known type and one with a type that ArchiMate does not have, so that
// the import succeeds and still has exactly one message to give.
constexpr const char* kExchangeText = R"(<?xml version="1.0" encoding="UTF-8"?>
<model xmlns="http://www.opengroup.org/xsd/archimate/3.0/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
       identifier="m">
  <name xml:lang="nl">Ingelezen</name>
  <elements>
    <element identifier="a" xsi:type="BusinessActor"><name xml:lang="nl">Klant</name></element>
    <element identifier="b" xsi:type="GeenArchiMateSoort"><name xml:lang="nl">Vreemd</name></element>
  </elements>
</model>
)";

TEST_F(DocumentCommands, ImportMakesAnUnsavedDocumentWithTheMessages) {
  auto path = temp.path() / "model.xml";
  std::ofstream(path) << kExchangeText;
  state.import_messages = {"van een eerdere import"};
  dialogs.answers.push_back(path);
  run_file_action(state, dialogs, FileAction::ImportExchange);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].filter_label, "ArchiMate Exchange Format");
  ASSERT_FALSE(state.canvas.status.has_value()) << *state.canvas.status;
  EXPECT_EQ(state.document.model.name, "Ingelezen");
  EXPECT_FALSE(state.path.has_value());
  // No document serializes to an empty text, so an import counts as unsaved from the start.
  // Without a path, a save has to ask for a file.
  EXPECT_TRUE(state.saved_text.empty());
  EXPECT_TRUE(has_unsaved_changes(state));
  ASSERT_EQ(state.import_messages.size(), 1u);  // the previous messages are replaced
  EXPECT_NE(state.import_messages[0], "van een eerdere import");
}

TEST_F(DocumentCommands, ImportFailuresLeaveTheDocument) {
  auto not_xml = temp.path() / "kapot.xml";
  std::ofstream(not_xml) << "geen xml";
  auto not_utf8 = temp.path() / "latin1.xml";
  // A lone 0xe9 is é in Latin-1 but not valid UTF-8.
  std::ofstream(not_utf8) << "<model>\xe9</model>";
  dialogs.answers = {temp.path() / "bestaat-niet.xml", not_utf8, not_xml};
  for (int i = 0; i < 3; ++i) {
    state.canvas.status.reset();
    run_file_action(state, dialogs, FileAction::ImportExchange);
    ASSERT_TRUE(state.canvas.status.has_value()) << i;
    // The missing file and the wrong encoding share the prefix for a failed open. For the text
    // that is no XML, the last answer, any message will do.
    if (i < 2) {
      EXPECT_TRUE(state.canvas.status->starts_with("openen mislukt: ")) << *state.canvas.status;
    }
  }
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  EXPECT_FALSE(has_unsaved_changes(state));
}

TEST_F(DocumentCommands, ExportOfTheModelSuggestsASafeNameAndRemembersTheFolder) {
  state.document.model.name = "Klant/Leverancier";
  dialogs.answers = {std::nullopt, temp.path() / "geen-map" / "model.xml", temp.path() / "model.xml"};
  export_model_ameff(state, dialogs);  // cancelled
  // The folder is remembered only after an export that was written: neither the cancel nor the
  // failure below sets it.
  EXPECT_FALSE(state.export_dir.has_value());
  export_model_ameff(state, dialogs);  // cannot be written
  ASSERT_TRUE(state.canvas.status.has_value());
  EXPECT_TRUE(state.canvas.status->starts_with("exporteren mislukt: ")) << *state.canvas.status;
  EXPECT_FALSE(state.export_dir.has_value());
  state.canvas.status.reset();
  export_model_ameff(state, dialogs);
  EXPECT_FALSE(state.canvas.status.has_value());
  // The folder of the file, without its name.
  EXPECT_EQ(state.export_dir, temp.path());
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "model.xml"));
  ASSERT_EQ(dialogs.calls.size(), 3u);
  EXPECT_EQ(dialogs.calls[0].suggested_name, "Klant-Leverancier.xml");
  EXPECT_EQ(dialogs.calls[0].filter_label, "ArchiMate Exchange Format");
}

TEST_F(DocumentCommands, QuitClearsTheStatusAndConfirmsTheClose) {
  state.canvas.status = "bericht";
  run_file_action(state, dialogs, FileAction::Quit);
  // The command only sets this flag; the test process goes on.
  EXPECT_TRUE(state.close_confirmed);
  EXPECT_FALSE(state.canvas.status.has_value());
}

}  // namespace
}  // namespace vel
