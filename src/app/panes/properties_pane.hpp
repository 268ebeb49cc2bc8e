#pragma once

#include "app/app_state.hpp"

namespace vel {

// The Properties pane: what is selected decides which section shows (several elements, a relationship, a
// view reference, a note, or, with nothing selected, the repository and the active view); the sections edit
// the document in place. The shell carries out what they ask: opening a view, deleting the active view.
void show_properties_tab(AppState& state);

}  // namespace vel
