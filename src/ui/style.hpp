#pragma once

struct ImGuiStyle;

namespace vel {

// The program's look on the toolkit's own style: menus, popups and tooltips are drawn opaque, so that the
// text beneath an open menu never shows through it.
void apply_program_style(ImGuiStyle& style);

}  // namespace vel
