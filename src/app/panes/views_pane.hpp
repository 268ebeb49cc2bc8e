#pragma once

#include "app/app_state.hpp"
#include "panels/views/views_tree.hpp"

namespace vel {

// The Views pane: the header row, a separator and the tree in a scroll area of its own; the one action of
// the frame is carried out after them.
void show_views_pane(AppState& state);

// Carries out what the views tree asked for. A folder moved into itself or below itself is refused with a
// status text and nothing changes.
void carry_out_views_action(AppState& state, const ViewsPanelAction& action);

}  // namespace vel
