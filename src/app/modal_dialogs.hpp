#pragma once

#include "app/app_state.hpp"
#include "app/services.hpp"

namespace vel {

// The dialog "niet-opgeslagen" ("Wijzigingen opslaan?"), shown while a file action waits; its choice is
// applied on the frame of the click.
void show_unsaved_changes_dialog(AppState& state, const Services& services);

// The dialog "importmeldingen", shown while the messages of the last exchange import are not empty; "OK"
// empties them.
void show_import_messages_dialog(AppState& state);

}  // namespace vel
