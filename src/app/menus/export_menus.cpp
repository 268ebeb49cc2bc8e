/*
 * Draws the list of export formats once for both submenus, which differ only in the command that
 * receives the chosen format: the active view or all views.
 */
#include "app/menus/export_menus.hpp"

#include <imgui.h>

#include "app/commands/export_commands.hpp"
#include "interchange/export_format.hpp"

namespace vel {

namespace {

// The format of the entry clicked in this frame, if any.
std::optional<ExportFormat> show_format_entries() {
  std::optional<ExportFormat> chosen;
  for (ExportFormat format : all_export_formats()) {
    // The grouping depends on the order of all_export_formats: whatever follows Ameff also ends up
    // below the separator.
    if (format == ExportFormat::Ameff) ImGui::Separator();
    const std::string label = std::string(export_format_label(format)) + "…";
    if (ImGui::MenuItem(label.c_str())) chosen = format;
  }
  return chosen;
}

}  // namespace

void show_export_view_menu(AppState& state, const Services& services) {
  if (const auto format = show_format_entries())
    export_active_view_with_dialog(state, services.file_dialogs, *ImGui::GetFont(), *format);
}

void show_export_all_views_menu(AppState& state, const Services& services) {
  if (const auto format = show_format_entries())
    export_all_views(state, services.file_dialogs, *ImGui::GetFont(), *format);
}

}  // namespace vel
