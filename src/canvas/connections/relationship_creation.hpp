#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "canvas/canvas_state.hpp"
#include "model/operations/element_relationships.hpp"
#include "model/records.hpp"

namespace vel {

// Relationships made on the canvas, always through the allowed-relationship table, and the connections that
// an element brings along when it arrives on a view.

// What the relationship chooser offers, in this order, each kind with the one sub-value it is offered with.
extern const std::array<RelationshipType, relationship_kind_count> relationship_chooser_candidates;

// A drawn connection of a chosen kind from source to target. Accepted: the relationship gets a connection in
// the view in `default_routing`, becomes the selection, and the status is cleared. Refused: the status says
// why and nothing else changes. Answers whether a relationship was made.
bool create_connection_relationship(CanvasState& state, Model& model, Diagram& view, RelationshipType kind,
                                    const Id& source, const Id& target);

// "Geen relatie toegestaan van {} naar {}" with the display names of the two types.
std::string no_allowed_relationship_text(ElementType source, ElementType target);

// Opens the chooser on the kinds allowed from source to target (replacing an open one), at the pointer or
// at (0, 0) without one; when none is allowed the status says so. Nothing happens when an end is missing.
void open_relationship_chooser(CanvasState& state, const Model& model, const Id& source, const Id& target,
                               std::optional<Point> pointer);

// The element has arrived on a BPMN view: its Access, Triggering, Flow and Association relationships to
// elements the view shows get connections, in model order, with the routing.
void add_flow_connections(const Model& model, Diagram& view, const Id& element, Routing routing,
                          PlacementLookups& lookups);

// The element has arrived on a DMN view: its relationships that the view draws as requirements get
// connections to the elements the view shows, in model order, with the routing. A relationship that stands
// for the nesting of either end's node is left out.
void add_connections_for_element(const Model& model, Diagram& view, const Id& element, Routing routing,
                                 PlacementLookups& lookups);

}  // namespace vel
