#pragma once

#include "app/app_state.hpp"

namespace vel {

// Fills one dock pane with its content for this frame.
void show_pane(AppState& state, Pane pane);

}  // namespace vel
