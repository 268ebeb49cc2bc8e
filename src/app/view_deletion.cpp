/*
 * Erases one view, has the document repaired, then corrects what still pointed at the old list.
 * The active view is kept as a position and the tabs as ids, so each needs its own correction.
 */
#include "app/view_deletion.hpp"

#include <algorithm>

#include "model/operations/repair.hpp"

namespace vel {

void delete_view_at(AppState& state, std::size_t position) {
  auto& views = state.document.diagrams;
  if (views.size() < 2 || position >= views.size()) return;
  views.erase(views.begin() + static_cast<std::ptrdiff_t>(position));
  repair_document(state.document);
  // References to the view leave the other views.
  note_document_change(state, DocumentChange{.views = true, .layout = true});
  // With view 2 active, deleting view 0 makes it 1: the same view, one place lower.
  if (position < state.active_view) --state.active_view;
  std::erase_if(state.open_views, [&](const Id& id) { return find_diagram(state.document, id) == nullptr; });
  state.active_view = std::min(state.active_view, views.size() - 1);
  const Id& active = views[state.active_view].id;
  bool active_is_open =
      std::find(state.open_views.begin(), state.open_views.end(), active) != state.open_views.end();
  if (!active_is_open && !state.open_views.empty()) {
    // Not null: the ids without a view have just left the tabs.
    const Diagram* last_tab = find_diagram(state.document, state.open_views.back());
    state.active_view = static_cast<std::size_t>(last_tab - views.data());
  }
  // The interface follows the notation of the active view, which may have changed.
  state.notation = views[state.active_view].notation;
  state.canvas.selection = Selection::none();
  state.canvas.multi_selection.clear();
}

}  // namespace vel
