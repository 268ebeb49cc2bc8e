/*
 * Draws the main menu bar and passes each click on to a command in the same frame. The content of
 * a menu is built only while that menu is open, by a function that gets what it works on by
 * reference: the view menu gets three settings, the window menu only the dock layout, the others
 * the whole state.
 */
#include "app/menus/menu_bar.hpp"

#include <imgui.h>

#include "app/commands/document_commands.hpp"
#include "app/commands/export_commands.hpp"
#include "app/menus/edit_menu.hpp"
#include "app/menus/export_menus.hpp"
#include "app/menus/repository_menu.hpp"
#include "app/menus/view_menu.hpp"
#include "app/menus/window_menu.hpp"
#include "app/windows/template_dialogs.hpp"

namespace vel {

bool menu_item_with_shortcut(const char* label, const KeyCombination& keys, bool enabled) {
  // The temporary string with the shortcut lives until the call returns, so its pointer stays
  // valid. The false means that the entry carries no tick.
  return ImGui::MenuItem(label, shortcut_text(keys).c_str(), false, enabled);
}

void show_menu_bar(AppState& state, const Services& services) {
  // ImGui wants the matching end call only when the begin call returned true; this holds for the
  // bar and for each menu and submenu below.
  if (!ImGui::BeginMainMenuBar()) return;
  if (ImGui::BeginMenu("Bestand")) {
    show_file_menu(state, services);
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Bewerken")) {
    show_edit_menu(state);
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Repository")) {
    show_repository_menu(state);
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Weergave")) {
    show_view_menu(state.show_type_names, state.canvas.snap_to_grid, state.canvas.default_routing);
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Venster")) {
    show_window_menu(state.dock);
    ImGui::EndMenu();
  }
  ImGui::EndMainMenuBar();
}

void show_file_menu(AppState& state, const Services& services) {
  FileDialogs& dialogs = services.file_dialogs;
  // New, open, import and quit are handed over as requests to request_file_action; saving and
  // exporting call their commands directly.
  if (menu_item_with_shortcut("Nieuw", kNewKeys, true)) request_file_action(state, dialogs, FileAction::New);
  if (menu_item_with_shortcut("Openen…", kOpenKeys, true))
    request_file_action(state, dialogs, FileAction::Open);
  ImGui::Separator();
  if (menu_item_with_shortcut("Opslaan", kSaveKeys, true)) save_document_in_place(state, dialogs);
  if (menu_item_with_shortcut("Opslaan als…", kSaveAsKeys, true)) save_document_as(state, dialogs);
  ImGui::Separator();
  if (ImGui::MenuItem("Nieuwe view uit sjabloon…")) open_templates_window(state);
  if (ImGui::MenuItem("View als sjabloon bewaren…")) start_save_view_as_template(state);
  ImGui::Separator();
  if (ImGui::BeginMenu("Exporteer view als")) {
    show_export_view_menu(state, services);
    ImGui::EndMenu();
  }
  if (menu_item_with_shortcut("Exporteer view als JPG naar laatste map", kQuickExportKeys, true))
    quick_export_jpg(state, dialogs, *ImGui::GetFont());
  if (ImGui::BeginMenu("Exporteer alle views als")) {
    show_export_all_views_menu(state, services);
    ImGui::EndMenu();
  }
  ImGui::Separator();
  if (ImGui::MenuItem("Importeren (AMEFF)…")) request_file_action(state, dialogs, FileAction::ImportExchange);
  if (ImGui::MenuItem("Repository exporteren (AMEFF)…")) export_model_ameff(state, dialogs);
  ImGui::Separator();
  if (ImGui::MenuItem("Afsluiten")) request_file_action(state, dialogs, FileAction::Quit);
}

}  // namespace vel
