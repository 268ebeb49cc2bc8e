#pragma once

#include "app/app_state.hpp"
#include "app/services.hpp"

namespace vel {

// The dialog "niet-opgeslagen" ("Wijzigingen opslaan?"), shown while a file action waits; its choice is
// applied on the frame of the click.
void show_unsaved_changes_dialog(AppState& state, const Services& services);

}  // namespace vel
