#pragma once

#include "app/app_state.hpp"

namespace vel {

// The content of "Bewerken": undo and redo, each enabled while the history has a step that way; the seven
// edit actions, "Plakken" enabled once something was copied; then the two entries that open the search.
void show_edit_menu(AppState& state);

}  // namespace vel
