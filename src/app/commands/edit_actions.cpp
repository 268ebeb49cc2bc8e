/*
 * Carries out the edit menu's actions on the active view and tells the rest of the program what
 * changed. run_edit_action picks the view and sends a RACI view down its own path; for other views
 * the action goes to a helper that works on the canvas selection. Cut, Copy and Paste share the
 * clipboard in the state. Removing and pasting follow one order: mark the model's records, edit,
 * then compare with the mark, so that the noted change lists no more than the edit touched.
 */
#include "app/commands/edit_actions.hpp"

#include "app/appended_records.hpp"
#include "app/raci_editor/raci_view_editor.hpp"
#include "app/views.hpp"
#include "canvas/clipboard/edit_selection.hpp"
#include "canvas/gestures/rename.hpp"
#include "canvas/view_lists.hpp"

namespace vel {
namespace {

constexpr const char* raci_refusal = "Kopiëren, plakken en dupliceren werken niet in een RACI-view";
constexpr Point duplicate_offset{40, 40};

// A RACI view is edited as a matrix: only its selected header can be renamed or taken out.
void run_raci_edit_action(AppState& state, const Diagram& view, EditAction action) {
  // The header test comes from the single selection alone: it must be an element that still has a
  // node in this view.
  const Selection& s = state.canvas.selection;
  const bool header = s.kind == Selection::Kind::Element && find_node(view, s.id);
  const bool header_action = action == EditAction::Rename || action == EditAction::RemoveFromView;
  if (!header_action) {
    state.canvas.status = raci_refusal;
  } else if (!header) {
    state.canvas.status = "Selecteer eerst een kop in de matrix";
  } else if (action == EditAction::Rename) {
    begin_raci_rename(state, s.id);
  } else {
    remove_selected_from_raci_view(state);
  }
}

// Reads the selection without changing the state, so Copy can store the result and Duplicate can
// use it once and drop it. Nothing comes back when there is nothing to copy, and both callers turn
// that into a status text.
std::optional<Clipboard> copy_current_selection(const AppState& state, const Diagram& view) {
  const CanvasSelection selection = current_canvas_selection(state.canvas);
  return copy_selection(state.document, view, selection.nodes, selection.notes, selection.view_refs);
}

bool copy_to_clipboards(AppState& state, const Diagram& view) {
  std::optional<Clipboard> copied = copy_current_selection(state, view);
  if (!copied) {
    state.canvas.status = "Selecteer eerst iets om te kopiëren";
    return false;
  }
  // The text is copied out before the clipboard is moved into the state; after the move it would
  // be read from a moved-from value. An earlier clipboard is replaced only here, so a refused copy
  // leaves it as it was.
  state.clipboard_request = copied->text;
  state.clipboard = std::move(copied);
  state.canvas.status.reset();
  return true;
}

// What an edit of one view did: the records it appended or removed and what that view shows, or the whole
// document when it did more to the records.
DocumentChange view_edit_change(const Model& model, const RecordsMark& before, const Diagram& view) {
  // This holds only when the mark was taken before the edit and of the same model. An empty answer
  // means the difference cannot be listed, and the whole document then counts as changed.
  std::optional<DocumentChange> listed = appended_records(model, before);
  if (!listed) return whole_document_change();
  DocumentChange change = std::move(*listed);
  change.layout = true;
  change.layout_views = {view.id};
  return change;
}

// Taking items out of a view changes only the view, except a line of an org chart, whose relationship
// leaves the model with it.
void remove_from_view(AppState& state, Diagram& view, std::span<const Id> keep) {
  const Selection selected = state.canvas.selection;
  // With nothing selected no change is noted, so the document's revision is left alone.
  if (selected.is_none() && state.canvas.multi_selection.empty()) return;
  // The id of a selected relationship goes into the mark, because that is the one record this edit
  // may take out of the model. For another selection the list is empty.
  const std::vector<Id> line =
      selected.kind == Selection::Kind::Relationship ? std::vector<Id>{selected.id} : std::vector<Id>{};
  const RecordsMark before = mark_records(state.document.model, line);
  remove_selection_from_view(state.canvas, state.document, view, keep);
  note_document_change(state, view_edit_change(state.document.model, before, view));
}

bool paste(AppState& state, Diagram& view) {
  if (!state.clipboard) {
    state.canvas.status = "Er is nog niets gekopieerd";
    return false;
  }
  // The offset is worked out from the clipboard and the view as it is before the paste, whereas
  // Duplicate shifts its copy by a fixed 40 by 40.
  const Point offset = paste_offset(*state.clipboard, state.document, view);
  const PasteResult result =
      paste_clipboard(state.document, view, *state.clipboard, false, state.canvas.default_routing, offset);
  report_paste_result(state.canvas, result, view);
  return true;
}

bool duplicate(AppState& state, Diagram& view) {
  // The copy stays local: duplicating leaves the internal clipboard and the request for the system
  // clipboard as they were, so a later Paste still gives what was last copied.
  const std::optional<Clipboard> copied = copy_current_selection(state, view);
  if (!copied) {
    state.canvas.status = "Selecteer eerst iets om te dupliceren";
    return false;
  }
  const PasteResult result =
      paste_clipboard(state.document, view, *copied, true, state.canvas.default_routing, duplicate_offset);
  report_paste_result(state.canvas, result, view);
  return true;
}

void rename(AppState& state, const Diagram& view) {
  // When the rename cannot start on the canvas, the kind of the selection decides the hint: an
  // element or relationship is sent to the properties panel, anything else is asked to select one
  // element first.
  if (start_rename(state.canvas, state.document, view, collect_view_ids_and_names(state.document.diagrams)))
    return;
  const Selection::Kind kind = state.canvas.selection.kind;
  state.canvas.status = kind == Selection::Kind::Element || kind == Selection::Kind::Relationship
                            ? "Wijzig de naam in Eigenschappen"
                            : "Selecteer eerst één element";
}

}  // namespace

void run_edit_action(AppState& state, EditAction action) {
  // This check comes before the view is looked up, since the index of the active view is used on
  // the list of diagrams without a further test.
  if (!active_view_is_open(state)) {
    state.canvas.status = "Open eerst een view";
    return;
  }
  const std::size_t index = state.active_view;
  Diagram& view = state.document.diagrams[index];
  if (view.notation == Notation::Raci) {
    run_raci_edit_action(state, view, action);
    return;
  }
  switch (action) {
    case EditAction::Copy:
      copy_to_clipboards(state, view);
      return;
    case EditAction::Cut:
      // A cut whose copy failed stops here, so nothing leaves the view without being on the
      // clipboard.
      if (!copy_to_clipboards(state, view)) return;
      remove_from_view(state, view, collect_connection_relationship_ids(state.document.diagrams, index));
      return;
    case EditAction::Paste:
    case EditAction::Duplicate: {
      // Pasting appends the records it makes and changes none.
      const RecordsMark before = mark_records(state.document.model);
      // A refused paste or duplicate has changed nothing but the status text, so no change is
      // noted for it.
      if (!(action == EditAction::Paste ? paste(state, view) : duplicate(state, view))) return;
      note_document_change(state, view_edit_change(state.document.model, before, view));
      return;
    }
    case EditAction::RemoveFromView:
      remove_from_view(state, view, collect_connection_relationship_ids(state.document.diagrams, index));
      return;
    case EditAction::SelectAll:
      select_all_in_view(state.canvas, view);
      return;
    case EditAction::Rename:
      rename(state, view);
      return;
  }
}

}  // namespace vel
