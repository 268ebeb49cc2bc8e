#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/app_state.hpp"
#include "app/file_action.hpp"
#include "platform/file_dialogs/file_dialogs.hpp"

namespace vel {

// The filters of the document dialogs and of the exchange import.
FileFilter document_file_filter();
FileFilter exchange_file_filter();

// Replaces the saved text and raises its revision.
void set_saved_text(AppState& state, SnapshotText text);

// True when the document differs from its saved text. While nothing changed since the history's current
// snapshot, that snapshot stands for the document; otherwise a fresh one is compared.
bool has_unsaved_changes(const AppState& state);

// The unsaved-changes gate: runs the action at once when nothing would be lost, else holds it back (replacing
// an action already waiting) for the dialog "Wijzigingen opslaan?". The views a change touched are laid out
// before the document is compared.
void request_file_action(AppState& state, FileDialogs& dialogs, FileAction action);

// Carries the action out without asking.
void run_file_action(AppState& state, FileDialogs& dialogs, FileAction action);

// Makes the document the current one, saved as it is, with a fresh history.
void install_document(AppState& state, Document document, std::optional<std::filesystem::path> path);

// Writes the document to the path, the views a change touched laid out first; false (with the reason in the
// status text) when it could not be written.
bool save_document(AppState& state, const std::filesystem::path& path);

// Asks for a path and saves there; false when the dialog was cancelled or the write failed.
bool save_document_as(AppState& state, FileDialogs& dialogs);

// Whether the file at the document's path is another than the program last read or wrote there (a file
// that is gone is not: saving overwrites nothing).
bool file_changed_on_disk(const AppState& state);

// Saves to the document's own path, or asks for one when it has none. A file changed on disk is not
// overwritten: false, and the question "Bestand gewijzigd" waits (overwrite_question).
bool save_document_in_place(AppState& state, FileDialogs& dialogs);

// Writes the whole model with its views as an exchange file chosen in a save dialog; the export folder
// becomes the file's folder.
void export_model_ameff(AppState& state, FileDialogs& dialogs);

// Offers the document to the history when it changed since the last snapshot, with the views the changes
// touched laid out first. Without the memory for it the change stays in the document, out of the history, the
// status text says so and the answer is false.
bool record_pending_change(AppState& state);

// Step through the history. The step is taken only when its snapshot reads back as a document: otherwise the
// reader's message goes to the status text and history and document stay as they were, in agreement. After an
// offer to the history that found too little memory, the change waiting for it is recorded first, so that the
// step starts from it rather than drops it; without the memory for that the step is refused.
void undo(AppState& state);
void redo(AppState& state);

}  // namespace vel
