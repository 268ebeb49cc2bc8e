#pragma once

#include <cstdint>

#include "app/app_state.hpp"

namespace vel {

// The seven edit actions, in the order of the edit menu.
enum class EditAction : std::uint8_t { Cut, Copy, Paste, Duplicate, RemoveFromView, SelectAll, Rename };

// Carries out one edit action on the active view through the canvas selection, from the keyboard or the edit
// menu. Every action is accepted at any moment; refusals and outcomes go to the status text. Cut and Copy
// fill the internal clipboard and hand its text to the system clipboard; Paste reads only the internal one.
// A RACI view takes only Rename and RemoveFromView, for the selected header of its matrix.
void run_edit_action(AppState& state, EditAction action);

}  // namespace vel
