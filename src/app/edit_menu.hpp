#pragma once

#include "app/app_state.hpp"

namespace vel {

// The content of "Bewerken": undo and redo, each enabled while the history has a step that way.
void show_edit_menu(AppState& state);

}  // namespace vel
