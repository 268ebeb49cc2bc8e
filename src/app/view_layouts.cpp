#include "app/view_layouts.hpp"

#include <imgui.h>

#include <algorithm>
#include <utility>

#include "app/frame_input.hpp"
#include "app/views.hpp"
#include "canvas/placement/auto_layout.hpp"

namespace vel {

namespace {

bool has_automatic_layout(const Diagram& view) {
  return view.notation == Notation::Bpmn || view.notation == Notation::Erd;
}

// Whether the view shows one of the elements, in time that follows the count of elements plus the count of
// nodes: a lookup in the view's index that misses would scan the view, so each element is only checked at the
// place its index slot names, and when none is found there the nodes are looked up in the set.
bool shows_any(const Diagram& view, const std::vector<Id>& elements, const IdSet& element_set) {
  if (elements.size() <= view.nodes.size() && std::any_of(elements.begin(), elements.end(), [&](const Id& e) {
        const std::optional<std::size_t> at = view.node_index.cached(e);
        return at && *at < view.nodes.size() && view.nodes[*at].element == e;
      }))
    return true;
  return std::any_of(view.nodes.begin(), view.nodes.end(),
                     [&](const Node& n) { return element_set.contains(n.element); });
}

}  // namespace

std::vector<std::size_t> views_to_lay_out(const Document& document, const ChangesSince& changes) {
  const bool every = changes.whole || (changes.layout && changes.layout_views.empty());
  const IdSet listed(changes.layout_views.begin(), changes.layout_views.end());
  IdSet elements;
  if (!every) elements.insert(changes.elements.begin(), changes.elements.end());
  std::vector<std::size_t> views;
  for (std::size_t i = 0; i < document.diagrams.size(); ++i) {
    const Diagram& view = document.diagrams[i];
    if (!has_automatic_layout(view)) continue;
    if (every || listed.contains(view.id) ||
        (view.notation == Notation::Erd && !elements.empty() && shows_any(view, changes.elements, elements)))
      views.push_back(i);
  }
  return views;
}

void lay_out_touched_views(AppState& state) {
  if (state.layout_revision == state.revision.value()) return;
  const ChangesSince changes = state.revision.changes_since(state.layout_revision);
  const bool shown = active_view_is_open(state);
  const bool dragged = shown && ImGui::GetCurrentContext() != nullptr && pointer_button_held();
  bool skipped = false;
  std::vector<Id> moved;
  for (const std::size_t i : views_to_lay_out(state.document, changes)) {
    Diagram& view = state.document.diagrams[i];
    if (dragged && i == state.active_view) {
      skipped = true;
      continue;
    }
    const Selection selection = shown && i == state.active_view ? state.canvas.selection : Selection::none();
    if (run_automatic_layout(state.document.model, view, selection)) moved.push_back(view.id);
  }
  if (!moved.empty())
    note_document_change(state, DocumentChange{.layout = true, .layout_views = std::move(moved)});
  // A skipped view keeps its changes pending: the next call, after the release, lays it out with them.
  if (!skipped) state.layout_revision = state.revision.value();
}

}  // namespace vel
