#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"
#include "panels/element_lists.hpp"

namespace vel {

// The modifier keys as the toolkit reported them at a click; `command` is its command modifier (Ctrl, or
// Cmd on a Mac).
struct RepositoryModifiers {
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool mac_cmd = false;
  bool command = false;
};

// A primary click on a row of the repository list; at most one a frame.
struct RepositoryClick {
  bool in_view = false;  // the active view has a node of the element
  Id element;
  RepositoryModifiers modifiers;
};

// The selection a click makes: a plain click selects the element alone, Ctrl or Cmd toggles it in the
// selection, Shift adds the rows from the anchor to it (both included) when the anchor is among the listed
// rows. The mode returns to Select; one selected element that the view does not show is armed for placing.
void apply_repository_click(CanvasState& state, std::optional<Id>& anchor, const RepositoryClick& click,
                            std::span<const Id> displayed_order);

// The tooltip of a row: the kind's display name, with the hint to drag it when the view does not show it.
std::string repository_row_tooltip(bool in_view, const Element& element);

// The drag text of a row: "{} elementen" when the row belongs to a selection of several, else the name.
std::string repository_drag_text(const Element& element, bool selected, std::size_t selected_count);

// What the pane asked for in this frame, with the groups that were open.
struct RepositoryPaneOutcome {
  std::optional<RepositoryClick> click;
  std::optional<Id> impact_request;
  std::array<bool, repository_group_count> open{};
};

// The Repository pane: the model's name, the filter count while the search filters, and in a scroll area
// the groups of the lists, one collapsing header per layer with its rows (only those in sight are built),
// then the number of relationships. Rows of elements that are not among the active view's elements (`shown`,
// none without an active view) are dimmed and slanted; a row drags its element, or the whole selection it
// belongs to, onto the canvas.
RepositoryPaneOutcome show_repository_pane(const Document& document, const IdSet* shown,
                                           const CanvasState& canvas, const ElementLists& lists,
                                           bool filtering);

}  // namespace vel
