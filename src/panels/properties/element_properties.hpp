#pragma once

#include <cstddef>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"
#include "panels/properties/impact_properties.hpp"
#include "panels/properties/linked_item.hpp"

namespace vel {

// What the element sections remember between frames: the cost field's text and the names typed into the
// new-item fields of the linked-item blocks.
struct ElementPanelState {
  CostBuffer cost;
  NewItemNames new_item_names;
};

// The sections above the notation sections: the element's type, name and documentation, its criticality,
// owner and cost, the criticality it inherits downstream, and "Impactanalyse…". Answers a click on that
// button.
bool show_element_head(Document& document, const Id& element, ElementPanelState& panel, CanvasState& canvas);

// The sections below them: the relationship the element's nesting in the active view stands for (a refused
// change goes to the status text), the views that show the element, and its deletion from the repository.
void show_element_tail(Document& document, std::size_t active_view, CanvasState& canvas, const Id& element);

}  // namespace vel
