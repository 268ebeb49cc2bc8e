#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/impact.hpp"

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
  // What the head shows that takes the whole repository to work out, kept for the document revision it was
  // worked out for: the owners of the model and the dependency graph, and from the graph the criticality
  // the element inherits.
  struct RepositoryFacts {
    std::optional<std::uint64_t> revision;
    std::vector<std::string> owners;
    std::optional<ImpactGraph> graph;
    std::optional<Id> element;
    std::optional<InheritedCriticality> inherited;
  } facts;
};

// The sections above the notation sections: the element's type, name and documentation, its criticality,
// owner and cost, the criticality it inherits downstream, and "Impactanalyse…". Answers a click on that
// button. `revision` changes whenever the document may have changed.
bool show_element_head(Document& document, const Id& element, ElementPanelState& panel, CanvasState& canvas,
                       std::uint64_t revision);

// The sections below them: the relationship the element's nesting in the active view stands for (a refused
// change goes to the status text), the views that show the element, and its deletion from the repository.
void show_element_tail(Document& document, std::size_t active_view, CanvasState& canvas, const Id& element);

}  // namespace vel
