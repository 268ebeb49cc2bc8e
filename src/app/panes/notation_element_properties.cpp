/*
 * Draws the extra property sections that an element gets from its node in the active BPMN or DMN
 * view. The element and its node are looked up first, and without either one nothing shows. A BPMN
 * node then shows its own fields followed by the links from a task to ArchiMate elements; a DMN
 * node shows its fields and may ask for the decision-table window.
 */
#include "app/panes/notation_element_properties.hpp"

#include "app/windows/decision_table_window.hpp"
#include "panels/properties/linked_item.hpp"
#include "panels/properties/notation_properties.hpp"

namespace vel {

namespace {

// Relies on the declaration order of BpmnKind: the kinds from Task up to and including
// CallActivity count as tasks.
bool is_task_kind(BpmnKind kind) {
  return kind >= BpmnKind::Task && kind <= BpmnKind::CallActivity;
}

// The ArchiMate elements behind a task: the application that performs a service or script task, the service
// a task realises and the product that service belongs to.
void show_task_links(AppState& state, const Id& task, BpmnKind kind) {
  Document& document = state.document;
  LinkedItemState& kept = state.element_panel.linked_items;
  if (kind == BpmnKind::ServiceTask || kind == BpmnKind::ScriptTask)
    new_linked_item(document, state.canvas, kept, state.revision,
                    {task, ElementType::ApplicationComponent, RelationshipKind::Assignment, false,
                     "Uitgevoerd door applicatie"});
  if (!is_task_kind(kind)) return;
  const std::optional<Id> service = new_linked_item(
      document, state.canvas, kept, state.revision,
      {task, ElementType::Service, RelationshipKind::Realization, true, "Realiseert service"});
  // The product is linked to the service and not to the task, so this row needs the service's id
  // from the call above.
  if (service)
    new_linked_item(
        document, state.canvas, kept, state.revision,
        {*service, ElementType::Product, RelationshipKind::Aggregation, false, "Service hoort bij product"});
}

}  // namespace

void show_notation_element_properties(AppState& state, const Id& element) {
  Document& document = state.document;
  if (state.active_view >= document.diagrams.size()) return;
  Diagram& view = document.diagrams[state.active_view];
  Element* shown = find_element_mut(document.model, element);
  std::optional<std::size_t> position = node_position_by_element(view.node_index, view.nodes, element);
  if (!shown || !position) return;
  Node& node = view.nodes[*position];
  if (view.notation == Notation::Bpmn && node.bpmn) {
    show_bpmn_properties(*shown, node);
    show_task_links(state, element, *node.bpmn);  // may add elements: `shown` is not used after it
    return;
  }
  // The section is drawn as part of the condition, so only for a DMN node in a DMN view; its
  // result asks for the window.
  if (view.notation == Notation::Dmn && node.dmn &&
      show_dmn_properties(document.model, element, *node.dmn, state.canvas.status))
    open_decision_table_window(state, element);
}

}  // namespace vel
