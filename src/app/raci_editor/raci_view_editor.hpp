#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "app/app_state.hpp"
#include "raci/raci_view_layout.hpp"

namespace vel {

// The active view, a RACI view open as a tab, shown and edited as a matrix: activities as rows, parties as
// columns, letters in the cells. Reads the axes from the view, draws, and applies what was asked for.
void show_raci_view(AppState& state);

// Starts editing the element's name in its header, replacing a rename under way; nothing when the element
// does not exist.
void begin_raci_rename(AppState& state, const Id& element);

// A new element of the kind, named by its kind, placed in the active view at the index or at the end, then
// selected with its rename started. A refused placement becomes the status; the element stays in the
// repository.
void add_raci_party(AppState& state, ElementType kind, std::optional<std::size_t> index);

// Takes the selected element out of the active view and clears the selection.
void remove_selected_from_raci_view(AppState& state);

// Repository elements dropped on the matrix at the pointer: each goes to its axis at the position its band
// gives, or at the end; one placed element is selected, several become the list of selected elements.
void drop_elements_in_raci_view(AppState& state, std::span<const Id> elements, Point pointer,
                                const RaciViewLayout& layout);

// A palette kind dropped on the matrix (or chosen by a click, without a pointer): a new activity or party,
// or the status that the kind has no place in a RACI matrix.
void drop_kind_in_raci_view(AppState& state, ElementType kind, std::optional<std::size_t> index);

// A header dropped on another header: the dragged one takes the target's place in their axis; across the
// two axes the status says why not.
void move_raci_header(AppState& state, const Id& dragged, const Id& target);

}  // namespace vel
