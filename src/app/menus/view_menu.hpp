#pragma once

#include "model/catalogue.hpp"

namespace vel {

// The content of "Weergave": the display settings, changed at once on a click and stored with the settings.
void show_view_menu(bool& show_type_names, bool& snap_to_grid, Routing& default_routing);

}  // namespace vel
