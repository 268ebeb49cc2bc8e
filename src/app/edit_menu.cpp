/*
 * Draws the edit menu and runs a chosen command at once on the application state.
 */
#include "app/edit_menu.hpp"

#include <imgui.h>

#include "app/canvas_search.hpp"
#include "app/document_commands.hpp"
#include "app/menu_bar.hpp"

namespace vel {

void show_edit_menu(AppState& state) {
  if (menu_item_with_shortcut("Ongedaan maken", kUndoKeys, state.history.can_undo())) undo(state);
  if (menu_item_with_shortcut("Opnieuw", kRedoKeys, state.history.can_redo())) redo(state);
  ImGui::Separator();
  // Both search items open the same search; the flag tells whether replacing is included.
  if (menu_item_with_shortcut("Zoeken…", kSearchKeys, true)) open_search(state, false);
  if (menu_item_with_shortcut("Zoeken en vervangen…", kSearchReplaceKeys, true)) open_search(state, true);
}

}  // namespace vel
