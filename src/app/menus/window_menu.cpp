/*
 * Shows and changes which panes the dock layout holds, reading the layout anew in each frame.
 */
#include "app/menus/window_menu.hpp"

#include <imgui.h>

#include <string>

#include "app/dock/dock_layout.hpp"
#include "app/dock/dock_placement.hpp"

namespace vel {

namespace {

constexpr Pane menu_order[] = {Pane::Repository, Pane::Views,     Pane::Canvas,
                               Pane::Properties, Pane::Relations, Pane::Tools};

}  // namespace

void show_window_menu(DockLayout& dock) {
  for (Pane pane : menu_order) {
    // A local copy of the pane's state: a click flips it, so set_pane_open receives the wanted
    // state, not the old one.
    bool open = find_dock_tab(dock, pane).has_value();
    if (ImGui::Checkbox(std::string(pane_title(pane)).c_str(), &open)) set_pane_open(dock, pane, open);
  }
  ImGui::Separator();
  if (ImGui::MenuItem("Standaardindeling herstellen")) dock = default_dock_layout();
}

}  // namespace vel
