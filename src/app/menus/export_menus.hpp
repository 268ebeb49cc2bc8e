#pragma once

#include "app/app_state.hpp"
#include "app/services.hpp"

namespace vel {

// The two format submenus of the File menu: one entry per format, in menu order, with a separator before
// the model formats.
void show_export_view_menu(AppState& state, const Services& services);
void show_export_all_views_menu(AppState& state, const Services& services);

}  // namespace vel
