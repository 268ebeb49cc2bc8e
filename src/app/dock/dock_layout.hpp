#pragma once

#include "ui/dock/dock_pane.hpp"

namespace vel {

// The arrangement of a fresh start: Repository over Views on the left, Tools on the right, and the canvas
// over Properties and Relations in the middle.
DockLayout default_dock_layout();

}  // namespace vel
