#pragma once

#include "app/app_state.hpp"
#include "app/services.hpp"

namespace vel {

// Carries out what the panes asked of the platform during the frame: text for the system clipboard, a
// database's SQL script saved to a file the user picks ("SQL opgeslagen in {}" or "opslaan mislukt: {}").
void apply_pane_requests(AppState& state, const Services& services);

}  // namespace vel
