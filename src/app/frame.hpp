#pragma once

#include <string>

#include "app/app_state.hpp"
#include "app/services.hpp"

namespace vel {

// "{file name}{ (gewijzigd)} - Velmorand"; the marker compares the history's current snapshot with the saved
// text, so an edit shows once the debounced snapshot has recorded it, or once the snapshot found too little
// memory for it.
std::string window_title_of(const AppState& state);

// The per-frame update: called once per frame inside the toolkit's frame, it rebuilds the whole window from
// the state and applies everything the user did.
void update_frame(AppState& state, const Services& services);

}  // namespace vel
