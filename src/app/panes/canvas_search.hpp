#pragma once

#include <span>

#include "app/app_state.hpp"

namespace vel {

// "Zoeken…" and its shortcut open the search, or ask the open one for the keyboard; with `replace` the
// replace bar shows too. An open search keeps its query, filter, hit and replacement.
void open_search(AppState& state, bool replace);

// Moves the shown hit by the step (modulo the number of hits), selects it and, when the canvas has been
// drawn, centres the canvas on it. The hits are the active view's, in drawing order; none does nothing.
void step_search_hit(AppState& state, std::span<const Id> view_hits, int step);

// The search and replace bars above the canvas while the search is open, with what they ask for: replacing,
// stepping and closing. Afterwards the canvas's search hits follow the search.
void show_search_bars(AppState& state);

}  // namespace vel
