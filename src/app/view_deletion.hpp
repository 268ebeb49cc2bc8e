#pragma once

#include <cstddef>

#include "app/app_state.hpp"

namespace vel {

// Deletes the view at the position and brings the active view, the open tabs and the selection back into
// line. A document keeps at least one view: with fewer than two views, or a position beyond them, nothing
// happens.
void delete_view_at(AppState& state, std::size_t position);

}  // namespace vel
