/*
 * Draws the views pane and carries out the one action that its tree can ask for in a frame.
 * Drawing only fills an action slot; the action runs after the scroll area has closed, so that no
 * view or folder is added, moved or deleted while the tree is being drawn. Moves and new items
 * also open the folders above their destination, so that the result is in sight.
 */
#include "app/panes/views_pane.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/view_deletion.hpp"
#include "app/views.hpp"
#include "app/windows/template_dialogs.hpp"
#include "canvas/overloaded.hpp"
#include "model/operations/folders.hpp"

namespace vel {

namespace {

constexpr const char* folder_into_itself =
    "Een map kan niet in zichzelf of in een map eronder worden geplaatst";

// The old folder is compared before it is overwritten: a view dropped on the folder it is already
// in notes no change, but the folders above it still open.
void move_view(AppState& state, const views_action::MoveView& move) {
  Diagram* view = find_diagram_mut(state.document, move.view);
  if (!view) return;
  if (view->folder != move.folder) note_document_change(state, views_change());
  view->folder = move.folder;
  open_folders_upward(state.views_tree, state.document, move.folder);
}

// Keeps the folders free of cycles: with B inside A, moving A into B is refused because B lies
// within A. A move to the top level has no parent and needs no such check.
void move_folder_into(AppState& state, const views_action::MoveFolder& move) {
  if (move.parent && is_folder_within(state.document, *move.parent, move.folder)) {
    state.canvas.status = folder_into_itself;
    return;
  }
  if (move_folder(state.document, move.folder, move.parent)) {
    note_document_change(state, views_change());
    open_folders_upward(state.views_tree, state.document, move.parent);
  }
}

// The views behind a deleted one move up a position: a rename in progress follows its view.
void keep_view_rename(AppState& state) {
  // The edit knows its view by id, while `renaming_view` is a position in `diagrams`. With the
  // view at 3 being renamed and the one at 1 deleted, the position becomes 2; when the renamed
  // view itself is gone it stays empty.
  ViewsTree& tree = state.views_tree;
  if (!tree.view_edit) return;
  const Diagram* view = find_diagram(state.document, tree.view_edit->item);
  tree.renaming_view.reset();
  if (view) tree.renaming_view = static_cast<std::size_t>(view - state.document.diagrams.data());
}

}  // namespace

void show_views_pane(AppState& state) {
  ViewsActionSlot action;
  if (show_views_header(action)) open_templates_window(state);
  ImGui::Separator();
  state.views_tree.order.refresh(state.document, state.notation, state.revision);
  if (ImGui::BeginChild("views")) {
    const ViewsTreeContext context{state.document, state.open_views, state.active_view, state.notation};
    const FieldEdit edits = show_views_tab(state.views_tree, context, action);
    if (edits.typed) note_document_change(state, views_change());
  }
  // ImGui wants EndChild even when BeginChild returned false.
  ImGui::EndChild();
  if (action) carry_out_views_action(state, *action);
}

void carry_out_views_action(AppState& state, const ViewsPanelAction& action) {
  ViewsTree& tree = state.views_tree;
  Document& doc = state.document;
  // Opening is handled here and returns; the empty Open case below is there because std::visit
  // needs a case for each alternative.
  if (const auto* open = std::get_if<views_action::Open>(&action)) {
    open_view(state, open->view);
    return;
  }
  std::visit(Overloaded{
                 [](const views_action::Open&) {},
                 [&](const views_action::Delete& d) {
                   delete_view_at(state, d.view);
                   keep_view_rename(state);
                 },
                 [&](const views_action::NewView& v) {
                   const std::size_t index = new_view_of_notation(state, state.notation, v.folder);
                   open_folders_upward(tree, doc, v.folder);
                   open_view(state, index);
                 },
                 [&](const views_action::NewFolder& f) {
                   const Id folder = add_folder(doc, new_folder_name(doc, f.parent), f.parent);
                   note_document_change(state, views_change());
                   open_folders_upward(tree, doc, f.parent);
                   tree.renaming_folder = folder;
                 },
                 [&](const views_action::DeleteFolder& f) {
                   delete_folder(doc, f.folder);
                   note_document_change(state, views_change());
                 },
                 [&](const views_action::MoveView& m) { move_view(state, m); },
                 [&](const views_action::MoveFolder& m) { move_folder_into(state, m); },
             },
             action);
}

}  // namespace vel
