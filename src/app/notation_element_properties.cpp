/*
 * Shows the BPMN or DMN properties of an element as it stands in the active view.
 */
#include "app/notation_element_properties.hpp"

#include "app/decision_table_window.hpp"
#include "panels/properties/notation_properties.hpp"

namespace vel {

void show_notation_element_properties(AppState& state, const Id& element) {
  Document& document = state.document;
  if (state.active_view >= document.diagrams.size()) return;
  Diagram& view = document.diagrams[state.active_view];
  Element* shown = find_element_mut(document.model, element);
  std::optional<std::size_t> position = node_position_by_element(view.node_index, view.nodes, element);
  // The element must exist in the model and also have a node in this view.
  if (!shown || !position) return;
  Node& node = view.nodes[*position];
  // The view's notation and the node's own data must both fit before anything is shown.
  if (view.notation == Notation::Bpmn && node.bpmn) show_bpmn_properties(*shown, node);
  if (view.notation == Notation::Dmn && node.dmn &&
      show_dmn_properties(document.model, element, *node.dmn, state.canvas.status))
    open_decision_table_window(state, element);
}

}  // namespace vel
