/*
 * Draws the edit entries in groups and runs the chosen command at once, in the same frame. The
 * edit actions all pass through run_edit_action, while undo, redo and search have functions of
 * their own.
 */
#include "app/menus/edit_menu.hpp"

#include <imgui.h>

#include "app/commands/document_commands.hpp"
#include "app/commands/edit_actions.hpp"
#include "app/menus/menu_bar.hpp"
#include "app/panes/canvas_search.hpp"

namespace vel {

void show_edit_menu(AppState& state) {
  if (menu_item_with_shortcut("Ongedaan maken", kUndoKeys, state.history.can_undo())) undo(state);
  // The history is asked again here, after an undo chosen above has already run.
  if (menu_item_with_shortcut("Opnieuw", kRedoKeys, state.history.can_redo())) redo(state);
  ImGui::Separator();
  // The edit entries stay enabled where the action will be refused: the action says why in the status bar.
  if (menu_item_with_shortcut("Knippen", kCutKeys, true)) run_edit_action(state, EditAction::Cut);
  if (menu_item_with_shortcut("Kopiëren", kCopyKeys, true)) run_edit_action(state, EditAction::Copy);
  if (menu_item_with_shortcut("Plakken", kPasteKeys, state.clipboard.has_value()))
    run_edit_action(state, EditAction::Paste);
  if (menu_item_with_shortcut("Dupliceren", kDuplicateKeys, true))
    run_edit_action(state, EditAction::Duplicate);
  // The key name is only text at the right of the entry; ImGui does not react to the key itself,
  // so the entry runs on a click in the menu.
  if (ImGui::MenuItem("Verwijderen uit view", "Delete")) run_edit_action(state, EditAction::RemoveFromView);
  ImGui::Separator();
  if (menu_item_with_shortcut("Alles selecteren", kSelectAllKeys, true))
    run_edit_action(state, EditAction::SelectAll);
  if (ImGui::MenuItem("Hernoemen", "F2")) run_edit_action(state, EditAction::Rename);
  ImGui::Separator();
  if (menu_item_with_shortcut("Zoeken…", kSearchKeys, true)) open_search(state, false);
  if (menu_item_with_shortcut("Zoeken en vervangen…", kSearchReplaceKeys, true)) open_search(state, true);
}

}  // namespace vel
