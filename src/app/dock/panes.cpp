#include "app/dock/panes.hpp"

#include <imgui.h>

#include <functional>

#include "app/panes/canvas_pane.hpp"
#include "app/panes/properties_pane.hpp"
#include "app/panes/views_pane.hpp"
#include "app/views.hpp"
#include "app/windows/impact_window.hpp"
#include "canvas/org_chart/org_chart.hpp"
#include "panels/palette/tool_palettes.hpp"
#include "panels/pane_widgets.hpp"
#include "panels/relations_pane.hpp"
#include "panels/repository/repository_pane.hpp"

namespace vel {

namespace {

// The repository list follows the document and the open search; its click and impact request are applied
// after the pane.
void show_repository(AppState& state) {
  const SearchState* search = state.search ? &*state.search : nullptr;
  state.element_lists.refresh(state.document.model, state.revision, state.notation, search);
  const Diagram* view = active_diagram(state);
  const IdSet* shown = view ? &state.active_view_elements.elements(*view, state.revision) : nullptr;
  const RepositoryPaneOutcome out = show_repository_pane(
      state.document, shown, state.canvas, state.element_lists, repository_filter_active(search));
  if (out.click) {
    // Only a Shift range from an anchor reads the displayed order; a plain click leaves the rows unordered
    // that no one has scrolled to.
    const bool range = out.click->modifiers.shift && state.repository_anchor.has_value();
    apply_repository_click(state.canvas, state.repository_anchor, *out.click,
                           range ? state.element_lists.displayed_order(out.open) : std::vector<Id>{});
  }
  if (out.impact_request) open_impact_analysis(state, *out.impact_request);
}

// The panes bring their own scroll area: the dock's area around them does not scroll.
void show_in_scroll_area(const char* id, const std::function<void()>& content) {
  if (ImGui::BeginChild(id)) content();
  ImGui::EndChild();
}

// The palette of the active notation; its "Ordenen" lays out the active org chart.
void show_tools_pane(AppState& state) {
  const bool arrange =
      show_palette(state.notation, state.canvas.canvas_mode, state.canvas.bulk, state.show_type_names);
  if (!arrange || state.active_view >= state.document.diagrams.size()) return;
  arrange_org_chart(state.document.model, state.document.diagrams[state.active_view]);
  note_document_change(state, layout_change(state.document.diagrams[state.active_view].id));
}

}  // namespace

void show_pane(AppState& state, Pane pane) {
  switch (pane) {
    case Pane::Repository:
      show_repository(state);
      break;
    case Pane::Canvas:
      show_canvas_pane(state);
      break;
    case Pane::Relations:
      show_in_scroll_area("relaties", [&] {
        show_relations_tab(state.document, state.canvas, state.relation_rows, state.relationship_ends,
                           state.revision);
      });
      break;
    case Pane::Properties:
      show_in_scroll_area("eigenschappen", [&] { show_properties_tab(state); });
      break;
    case Pane::Tools:
      show_tools_pane(state);
      break;
    case Pane::Views:
      show_views_pane(state);
      break;
  }
}

}  // namespace vel
