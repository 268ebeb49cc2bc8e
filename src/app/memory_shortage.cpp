/*
 * Deals with the aftermath of a failed allocation: it replaces kept lists with empty ones and puts
 * a message in the status bar. The version for all panes runs the one for a single pane over each
 * of them, then clears what the impact and RACI windows keep.
 */
#include "app/memory_shortage.hpp"

#include <cerrno>

#include "platform/system_reason.hpp"

namespace vel {

std::string out_of_memory_text(std::string_view step, std::string_view verb) {
  return std::string(step) + std::string(verb) + " mislukt: " + system_reason(ENOMEM);
}

void drop_worked_out_lists(AppState& state) {
  // The cast relies on the panes being numbered from 0 to pane_count - 1.
  for (int pane = 0; pane < pane_count; ++pane) drop_worked_out_lists(state, static_cast<Pane>(pane));
  state.impact_results.clear();
  if (state.raci_window) state.raci_window->grid.reset();
}

void drop_worked_out_lists(AppState& state, Pane pane) {
  switch (pane) {
    case Pane::Repository:
      state.element_lists = ElementLists();
      state.active_view_elements = ViewElementsCache();
      break;
    case Pane::Canvas:
      // The element lists serve the repository pane too, so a shortage in either pane drops them;
      // the relationship ends are shared likewise by properties and relations.
      state.element_lists = ElementLists();
      state.view_names = ViewNamesCache();
      state.canvas.text_layouts = TextLayoutCache();
      break;
    case Pane::Properties:
      state.relationship_ends = RelationshipEnds();
      state.erd_lists = ErdSectionLists();
      state.element_panel.facts = ElementPanelState::RepositoryFacts();
      state.element_panel.shown_in = ElementPanelState::ShownIn();
      break;
    case Pane::Relations:
      state.relation_rows = RelationRowsCache();
      state.relationship_ends = RelationshipEnds();
      break;
    case Pane::Views:
      state.views_tree.order = ViewsTreeOrder();
      state.views_tree.rows = ViewsTreeRows();
      state.views_tree.move_menu = MoveMenuCache();
      break;
    case Pane::Tools:
      break;
  }
}

void report_memory_shortage(AppState& state, std::string_view step, std::string_view verb) noexcept {
  try {
    state.canvas.status = out_of_memory_text(step, verb);
  } catch (const std::bad_alloc&) {
    // Building the message allocates as well. If that fails, the status is cleared, which needs no
    // memory.
    state.canvas.status.reset();
  }
}

}  // namespace vel
