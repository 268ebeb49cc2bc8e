#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.hpp"

namespace vel {

// Makes the view at the index the active view: it joins the open tabs when missing, the notation follows it,
// the selection is emptied and the canvas returns to Select. An index beyond the views does nothing.
void open_view(AppState& state, std::size_t index);

// "{base} {n}" for the smallest n from 1 that no view has as its exact name.
std::string numbered_view_name(const std::vector<Diagram>& views, std::string_view base);

// Appends a new, empty view of the notation (named by its base name and a number) and gives its index. It
// does not open the view.
std::size_t new_view_of_notation(AppState& state, Notation notation, std::optional<Id> folder);

// Chooses a notation as the notation bar does: the latest open tab of that notation, else the first view of
// it, else a new one, is activated. Choosing the active notation does nothing.
void choose_notation(AppState& state, Notation notation);

// The active view, or none when the index names no view.
const Diagram* active_diagram(const AppState& state);

// True when the active index names a view that is open as a tab.
bool active_view_is_open(const AppState& state);
// True when the active view is open as a tab and is a RACI view.
bool active_view_is_open_raci(const AppState& state);

// The notation bar and the status bar, drawn inside their panels.
void show_notation_bar(AppState& state);
void show_status_bar(const CanvasState& canvas, bool open_raci_view);

}  // namespace vel
