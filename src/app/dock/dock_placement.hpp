#pragma once

#include <cstdint>

#include "ui/dock/dock_pane.hpp"

// Opening, closing and placing panes in the dock layout. No operation puts a pane in twice.
namespace vel {

// A side of the whole main area, each with the split direction that puts a pane there.
enum class DockSide : std::uint8_t { Left, Right, Top, Bottom };

// Opens a missing pane at its usual place, or removes a present one wherever it is (floating windows
// included). Opening a present pane, or closing a missing one, changes nothing.
void set_pane_open(DockLayout& dock, Pane pane, bool open);

// Takes the pane out of wherever it is and puts it along a side of the whole main area: a fifth of the width
// or a quarter of the height, or seven tenths for the canvas. An empty main area becomes the pane alone,
// floating windows dropped.
void place_pane_at_side(DockLayout& dock, Pane pane, DockSide side);

}  // namespace vel
