#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/operations/element_relationships.hpp"
#include "model/records.hpp"

namespace vel {

// The container rule of each notation: after a node was created, placed or dropped, what it now lies in,
// and the relationship that the nesting stands for. `target` is the topmost other node under the drop
// point, none on empty canvas. `keep` lists the relationships that other views draw; a nesting that ends is
// never deleted from the repository while one of them draws it. Answers a refusal for the status bar.

std::optional<std::string> reparent_node(Routing default_routing, Document& document, Diagram& view,
                                         const Id& element, const std::optional<Id>& target,
                                         std::span<const Id> keep);
// The same for one element of a batch of placements or moves into the view.
std::optional<std::string> reparent_node(Routing default_routing, Document& document, Diagram& view,
                                         const Id& element, const std::optional<Id>& target,
                                         std::span<const Id> keep, PlacementLookups& lookups);

std::optional<std::string> nest_in_archimate_parent(Document& document, Diagram& view, const Id& element,
                                                    const std::optional<Id>& target, Routing routing);
std::optional<std::string> nest_in_archimate_parent(Document& document, Diagram& view, const Id& element,
                                                    const std::optional<Id>& target, Routing routing,
                                                    PlacementLookups& lookups);

std::optional<std::string> nest_in_dmn_container(Document& document, Diagram& view, const Id& element,
                                                 const std::optional<Id>& target, Routing routing,
                                                 std::span<const Id> keep, PlacementLookups& lookups);

// The lanes of the pool, top edge first; equal tops keep node order.
std::vector<Id> pool_lane_ids(const std::vector<Node>& nodes, const Id& pool);

}  // namespace vel
