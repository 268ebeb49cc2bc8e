#pragma once

#include "ui/dock/dock_pane.hpp"

namespace vel {

// The content of "Venster": a box per pane, ticked while the pane is anywhere in the layout, that opens it at
// its place or closes it; and the way back to the default layout.
void show_window_menu(DockLayout& dock);

}  // namespace vel
