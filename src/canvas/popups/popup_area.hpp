#pragma once

#include "model/geometry.hpp"

namespace vel {

// Helpers of the small areas the canvas opens over itself (name editors, the relationship chooser).

// The rectangle of the window being built, in screen units.
Rect current_window_rect();

// A pointer button was pressed this frame while the pointer was known and outside the rectangle.
bool pressed_outside_rect(const Rect& area);

}  // namespace vel
