#include "app/commands/document_commands.hpp"

#include <glib.h>

#include <cerrno>
#include <new>
#include <optional>
#include <utility>

#include "app/joined_changes.hpp"
#include "app/memory_shortage.hpp"
#include "app/view_layouts.hpp"
#include "app/views.hpp"
#include "canvas/placement/auto_layout.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/snapshot.hpp"
#include "interchange/ameff_files.hpp"
#include "interchange/export_format.hpp"
#include "platform/system_reason.hpp"

namespace vel {

namespace {

void open_document(AppState& state, FileDialogs& dialogs) {
  auto chosen = dialogs.open_file(document_file_filter());
  if (!chosen) return;
  auto read = read_document_file(chosen->string());
  if (!read) {
    state.canvas.status = read.error();
    return;
  }
  install_document(state, std::move(*read), *chosen);
}

// An imported document has no file and counts as unsaved until it is saved: no snapshot text is empty.
void import_exchange(AppState& state, FileDialogs& dialogs) {
  auto chosen = dialogs.open_file(exchange_file_filter());
  if (!chosen) return;
  auto imported = import_ameff_file(*chosen);
  if (!imported) {
    state.canvas.status = imported.error();
    return;
  }
  install_document(state, std::move(imported->document), std::nullopt);
  set_saved_text(state, SnapshotText());
  state.import_messages = std::move(imported->messages);
}

// The restored document replaces the current one; tabs of views it lacks close, the active view stays in
// range and the active notation follows it. The snapshot lists the records in the order the document held
// them, so a record that the step neither adds nor removes keeps its place among the others, and the change
// lists only what the step touched. Whatever is kept from the document holds no pointer into its records
// across a change: the restore replaces every record.
void show_restored_document(AppState& state, Document document, DocumentChange change) {
  state.document = std::move(document);
  run_automatic_layouts(state.document);
  note_document_change(state, std::move(change));
  state.snapshot_revision = state.revision.value();
  state.layout_revision = state.revision.value();
  std::erase_if(state.open_views, [&](const Id& id) { return find_diagram(state.document, id) == nullptr; });
  std::size_t views = state.document.diagrams.size();
  state.active_view = std::min(state.active_view, views == 0 ? 0 : views - 1);
  if (state.active_view < views) state.notation = state.document.diagrams[state.active_view].notation;
  state.canvas.selection = Selection::none();
  state.canvas.multi_selection.clear();
  state.canvas.status.reset();
}

// The history steps only when the snapshot it steps to reads back, so that history and document agree. The
// step changes what led from one snapshot to the other and what was not yet offered to the history; the
// repair of the read document and the automatic layouts may touch what views show.
template <class Step>
void step_history(AppState& state, const SnapshotText& snapshot, std::optional<DocumentChange> crossed,
                  Step step) {
  auto restored = parse_document(snapshot.str());
  if (!restored) {
    state.canvas.status = restored.error();
    return;
  }
  step();
  DocumentChange change = joined_change(change_of(state.revision.changes_since(state.snapshot_revision)),
                                        crossed.value_or(whole_document_change()));
  change.layout = true;
  change.layout_views.clear();
  show_restored_document(state, std::move(*restored), std::move(change));
}

// Without the memory for the file's text, the save lets go of what can be worked out again (the history's
// spare buffer and the panes' lists) and tries once more.
Status write_with_room(AppState& state, const std::filesystem::path& path) {
  try {
    return write_document_file(state.document, path.string());
  } catch (const std::bad_alloc&) {
  }
  state.history.take_spare_buffer();
  drop_worked_out_lists(state);
  return write_document_file(state.document, path.string());
}

bool valid_utf8(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

}  // namespace

FileFilter document_file_filter() {
  return {"Quindarbestand", {"quindar"}};
}

FileFilter exchange_file_filter() {
  return {"ArchiMate Exchange Format", {"xml"}};
}

void set_saved_text(AppState& state, SnapshotText text) {
  state.saved_text = std::move(text);
  ++state.saved_revision;
}

// Without the memory to serialise the document, it counts as changed: the user is asked, and can save.
bool has_unsaved_changes(const AppState& state) {
  if (state.revision.value() != state.snapshot_revision) {
    try {
      return !(state.saved_text == serialize_document_snapshot(state.document));
    } catch (const std::bad_alloc&) {
      return true;
    }
  }
  const SnapshotComparison& compared = state.title_comparison;
  if (compared.history_revision == state.history.revision() &&
      compared.saved_revision == state.saved_revision)
    return compared.differ;
  return !(state.history.current() == state.saved_text);
}

void request_file_action(AppState& state, FileDialogs& dialogs, FileAction action) {
  lay_out_touched_views(state);
  if (has_unsaved_changes(state)) {
    state.pending_action = action;
    return;
  }
  run_file_action(state, dialogs, action);
}

void run_file_action(AppState& state, FileDialogs& dialogs, FileAction action) {
  switch (action) {
    case FileAction::New:
      install_document(state, new_document(), std::nullopt);
      break;
    case FileAction::Open:
      open_document(state, dialogs);
      break;
    case FileAction::ImportExchange:
      import_exchange(state, dialogs);
      break;
    case FileAction::Quit:
      state.close_confirmed = true;
      state.canvas.status.reset();
      break;
  }
}

// The automatic layouts run before the saved text is taken: a view that the file's grid moved off its layout
// is laid out again here, not by the first frame, which would mark the untouched document as changed.
void install_document(AppState& state, Document document, std::optional<std::filesystem::path> path) {
  run_automatic_layouts(document);
  // What the former document held goes before the new snapshot is written, not beside it.
  state.history = History(SnapshotText());
  state.saved_text = SnapshotText();
  state.document = std::move(document);
  std::optional<SnapshotText> snapshot;
  try {
    snapshot.emplace(serialize_document_snapshot(state.document));
  } catch (const std::bad_alloc&) {
  }
  note_document_change(state, whole_document_change());
  state.layout_revision = state.revision.value();
  if (snapshot) {
    state.history = History(*snapshot);
    set_saved_text(state, std::move(*snapshot));
    state.snapshot_countdown = 0;
    state.snapshot_revision = state.revision.value();
  } else {
    // Without the memory for its first snapshot the document is installed all the same, with its path, and
    // counts as unsaved; the quiet frames that follow offer it to the history again.
    set_saved_text(state, SnapshotText());
    state.snapshot_countdown = kSnapshotFrames;
  }
  state.snapshot_failed = !snapshot;
  state.path = std::move(path);
  state.file_stamp = state.path ? read_file_stamp(*state.path) : std::nullopt;
  state.overwrite_question = false;
  state.active_view = 0;
  state.open_views = {state.document.diagrams.front().id};
  state.notation = state.document.diagrams.front().notation;
  state.canvas.selection = Selection::none();
  state.canvas.multi_selection.clear();
  state.canvas.status.reset();
  // What the first clicks into the document look up over the whole repository is built with the open, so
  // that each click costs what it shows: the relationships by end, the owners the owner field offers and the
  // views by element. Without the memory for them now, they are worked out when first asked for.
  try {
    state.relationship_ends.prepare(state.document.model, state.revision);
    state.element_panel.facts.owners.prepare(state.document.model, state.revision);
    state.element_panel.shown_in.views.prepare(state.document.diagrams, state.revision);
  } catch (const std::bad_alloc&) {
    drop_worked_out_lists(state, Pane::Properties);
  }
  if (!snapshot) report_memory_shortage(state, snapshot_step);
}

// Saving changes the document only when its model takes the file's name or a view that a change touched is
// laid out; only then do the frames that follow serialise it again for the history. While the history's
// current snapshot is of the document as it is, the saved text shares it.
//
// Without the memory for the file's text the save fails like a write and the file stays as it was. Without
// the memory for the saved text after a write, the file holds the document but the document counts as
// unsaved: quitting then asks rather than loses anything.
bool save_document(AppState& state, const std::filesystem::path& path) {
  bool renamed = false;
  Status written = ok_status();
  try {
    lay_out_touched_views(state);
    if (!state.path) {
      std::string stem = path.stem().string();
      if (valid_utf8(stem) && stem != state.document.model.name) {
        state.document.model.name = std::move(stem);
        renamed = true;
      }
    }
    written = write_with_room(state, path);
  } catch (const std::bad_alloc&) {
    written = fail("opslaan mislukt: " + system_reason(ENOMEM));
  }
  if (!written) {
    state.canvas.status = written.error();
    if (renamed) note_document_change(state, records_change({}, {}));
    return false;
  }
  try {
    if (!renamed && state.revision.value() == state.snapshot_revision)
      set_saved_text(state, state.history.current());
    else
      set_saved_text(state, SnapshotText(serialize_document_snapshot(state.document)));
  } catch (const std::bad_alloc&) {
    set_saved_text(state, SnapshotText());
  }
  state.snapshot_countdown = kSnapshotFrames;
  if (renamed) note_document_change(state, records_change({}, {}));
  state.path = path;
  state.file_stamp = read_file_stamp(path);
  state.canvas.status.reset();
  return true;
}

bool save_document_as(AppState& state, FileDialogs& dialogs) {
  // The model name may hold characters that a file name cannot.
  std::string suggested = safe_file_name(state.document.model.name) + ".quindar";
  auto chosen = dialogs.save_file(document_file_filter(), suggested, std::nullopt);
  if (!chosen) return false;
  if (!chosen->has_extension()) chosen->replace_extension("quindar");
  return save_document(state, *chosen);
}

bool file_changed_on_disk(const AppState& state) {
  if (!state.path) return false;
  const auto now = read_file_stamp(*state.path);
  return now && now != state.file_stamp;
}

bool save_document_in_place(AppState& state, FileDialogs& dialogs) {
  if (!state.path) return save_document_as(state, dialogs);
  if (file_changed_on_disk(state)) {
    state.overwrite_question = true;
    return false;
  }
  std::filesystem::path path = *state.path;
  return save_document(state, path);
}

void export_model_ameff(AppState& state, FileDialogs& dialogs) {
  auto chosen = dialogs.save_file(exchange_file_filter(), ameff_export_file_name(state.document.model),
                                  state.export_dir);
  if (!chosen) return;
  Status written = export_model_ameff_file(state.document, *chosen);
  if (!written) {
    state.canvas.status = written.error();
    return;
  }
  if (chosen->has_parent_path()) {
    state.export_dir = chosen->parent_path();
  } else {
    state.export_dir.reset();
  }
}

bool record_pending_change(AppState& state) {
  if (state.revision.value() == state.snapshot_revision) {
    state.snapshot_failed = false;
    return true;
  }
  try {
    lay_out_touched_views(state);
    state.history.record_snapshot(
        serialize_document_snapshot(state.document, state.history.take_spare_buffer()),
        change_of(state.revision.changes_since(state.snapshot_revision)));
  } catch (const std::bad_alloc&) {
    // Told once: the offers after it would cover what else the user was told since, such as a failed save.
    if (!state.snapshot_failed) report_memory_shortage(state, snapshot_step);
    state.snapshot_failed = true;
    return false;
  }
  state.snapshot_revision = state.revision.value();
  state.snapshot_failed = false;
  return true;
}

void undo(AppState& state) {
  if (state.snapshot_failed && !record_pending_change(state)) return;
  if (!state.history.can_undo()) return;
  step_history(state, state.history.undo_entries().back(), state.history.undo_change(),
               [&] { state.history.pop_undo(); });
}

void redo(AppState& state) {
  if (!state.history.can_redo()) return;
  if (state.snapshot_failed && !record_pending_change(state)) return;
  // A change recorded just now empties the redo list.
  if (!state.history.can_redo()) return;
  step_history(state, state.history.redo_entries().back(), state.history.redo_change(),
               [&] { state.history.redo_step(); });
}

}  // namespace vel
