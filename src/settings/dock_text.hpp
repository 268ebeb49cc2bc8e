#pragma once

#include <string>

#include "settings/record_text.hpp"
#include "ui/dock/dock_pane.hpp"

// The dock layout inside the stored settings: the main area's tree, the floating windows and the focus, every
// tab written by its pane's stored name.
namespace vel {

void write_dock_layout(std::string& out, const DockLayout& dock);
// Refuses a layout that is not a sound dock state (broken tree, a pane twice, a stray focus) as well.
DockLayout read_dock_layout(RecordReader& reader, const RecordValue& value);

}  // namespace vel
