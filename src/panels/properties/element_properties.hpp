#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/impact.hpp"
#include "canvas/canvas_state.hpp"
#include "model/document_revision.hpp"
#include "model/records.hpp"
#include "panels/properties/impact_properties.hpp"
#include "panels/properties/linked_item.hpp"
#include "panels/properties/model_owners.hpp"

namespace vel {

// What the element sections remember between frames: the cost field's text and what the linked-item blocks
// keep.
struct ElementPanelState {
  CostBuffer cost;
  LinkedItemState linked_items;
  // What the head shows that takes the whole repository to work out, kept in line with the document revision:
  // the owners of the model and the dependency graph, and from the graph the criticality the element
  // inherits. A change of elements' fields keeps the graph; the owners follow every element the changes list.
  struct RepositoryFacts {
    std::optional<std::uint64_t> revision;
    ModelOwners owners;
    std::optional<ImpactGraph> graph;
    std::optional<Id> element;
    std::optional<InheritedCriticality> inherited;
  } facts;
  // The line naming the views that show the element, kept until another element is shown or views or what
  // they show change; a change of what some views show checks only those views again.
  struct ShownIn {
    std::optional<std::uint64_t> revision;
    Id element;
    std::vector<std::size_t> showing;  // positions of the views that show the element, ascending
    std::string text;
  } shown_in;
};

// What the head did in one frame.
struct ElementHeadOutcome {
  bool analyse = false;  // "Impactanalyse…" was clicked
  bool changed = false;  // a field of the element changed
};

// The sections above the notation sections: the element's type, name and documentation, its criticality,
// owner and cost, the criticality it inherits downstream, and "Impactanalyse…".
ElementHeadOutcome show_element_head(Document& document, const Id& element, ElementPanelState& panel,
                                     CanvasState& canvas, const DocumentRevision& revision);

// The sections below them: the relationship the element's nesting in the active view stands for (a refused
// change goes to the status text), the views that show the element, and its deletion from the repository;
// what they change is noted in `revision`.
void show_element_tail(Document& document, std::size_t active_view, CanvasState& canvas, const Id& element,
                       ElementPanelState& panel, DocumentRevision& revision);

}  // namespace vel
