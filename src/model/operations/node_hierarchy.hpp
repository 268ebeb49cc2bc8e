#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/records.hpp"

namespace vel {

// The nesting of a view's nodes: a node's `parent` names the element whose node contains it. Parent links
// come from files and may form a cycle; every walk here ends on one. Walking up, a parent met a second
// time counts once more and ends the walk, as a parent without a node does; walking down, an element
// already met is not met again.

// The number of parent links above the element's node.
std::size_t node_depth(const Diagram& view, const Id& element);
// Every node's element, containers before their contents; equal depths keep list order. The drawing order,
// and backwards the hit-testing order.
std::vector<Id> node_ids_by_depth(const Diagram& view);
// The topmost node whose rectangle holds the point, borders included, skipping the excluded elements.
std::optional<Id> node_at_point(const Diagram& view, Point point, std::span<const Id> excluded);
// The same among the nodes at the positions of the view's list, given in ascending order.
std::optional<Id> node_at_point_among(const Diagram& view, Point point,
                                      std::span<const std::size_t> positions);
// The element itself, then every element nested under it at any depth, breadth first in list order.
std::vector<Id> node_descendants(const Diagram& view, const Id& element);
// The same for several elements in one walk: each one not met yet, followed by what lies under it.
std::vector<Id> node_descendants(const Diagram& view, std::span<const Id> elements);
void move_descendants(Diagram& view, const Id& element, Point displacement);
// Moves the nodes of the elements and everything nested under them, each node once; answers the elements
// moved.
IdSet move_descendants(Diagram& view, std::span<const Id> elements, Point displacement);
// Removes the element's node and every node nested under it; answers their elements. Connections stay.
std::vector<Id> remove_descendants(Diagram& view, const Id& element);
// Removes every node whose element is in the set, keeping the order of the others.
void remove_ids_in_set(std::vector<Node>& nodes, const IdSet& elements);
// The space the nodes nested directly under the element need; none without such nodes.
std::optional<Rect> children_bounds(const Diagram& view, const Id& element);
// Grows every container above the element's node to hold its content with a margin (none around lanes).
void fit_ancestors_around_node(Diagram& view, const Id& element);

}  // namespace vel
