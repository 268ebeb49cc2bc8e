#pragma once

#include "app/app_state.hpp"

namespace vel {

// Opens the clean-up dialog with the elements that no view shows, or says that there are none.
void start_cleanup(AppState& state);

// The dialog "opruimen" while its rows exist: per element keep or remove, then apply or cancel; the choice is
// applied on the frame of the click.
void show_cleanup_dialog(AppState& state);

}  // namespace vel
