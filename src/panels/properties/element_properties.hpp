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
#include "panels/relationship_ends.hpp"
#include "panels/views_by_element.hpp"

namespace vel {

// What the element sections remember between frames: the cost field's text and what the linked-item blocks
// keep.
struct ElementPanelState {
  CostBuffer cost;
  LinkedItemState linked_items;
  // What the head shows that takes more than the element to work out, kept in line with the document
  // revision: what the owner menu offers, and the criticality the element inherits, traced over the
  // relationships near the element. The inherited criticality is traced again for another element or after a
  // change of relationships or of listed elements.
  struct RepositoryFacts {
    std::optional<std::uint64_t> revision;
    OwnerOffer owners;
    std::optional<Id> element;
    std::optional<InheritedCriticality> inherited;
  } facts;
  // The line naming the views that show the element, kept until another element is shown or views or what
  // they show change; a change of what some views show checks only those views again. Another element looks
  // its views up by element.
  struct ShownIn {
    std::optional<std::uint64_t> revision;
    Id element;
    std::vector<std::size_t> showing;  // positions of the views that show the element, ascending
    std::string text;
    ViewsByElement views;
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
                                     RelationshipEnds& ends, CanvasState& canvas,
                                     const DocumentRevision& revision);

// The criticality the element inherits with the default filter, traced over the relationships within reach
// of the element alone.
std::optional<InheritedCriticality> inherited_criticality_near(const Model& model, RelationshipEnds& ends,
                                                               const Id& element,
                                                               const DocumentRevision& revision);

// The sections below them: the relationship the element's nesting in the active view stands for (a refused
// change goes to the status text), the views that show the element, and its deletion from the repository;
// what they change is noted in `revision`.
void show_element_tail(Document& document, std::size_t active_view, CanvasState& canvas, const Id& element,
                       ElementPanelState& panel, DocumentRevision& revision);

}  // namespace vel
