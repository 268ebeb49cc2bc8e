#pragma once

#include "app/app_state.hpp"

namespace vel {

// The content of "Repository": the tools that work on the whole model.
void show_repository_menu(AppState& state);

}  // namespace vel
