#pragma once

#include "app/app_state.hpp"
#include "app/services.hpp"
#include "app/shortcuts.hpp"

namespace vel {

// One menu entry with the text of its shortcut at the right; true on the frame it is chosen.
bool menu_item_with_shortcut(const char* label, const KeyCombination& keys, bool enabled);

// The menu bar, drawn as the window's main menu bar.
void show_menu_bar(AppState& state, const Services& services);

// The content of "Bestand".
void show_file_menu(AppState& state, const Services& services);

}  // namespace vel
