/*
 * Remembers, between drawings of a view, at which list positions its records were found. update
 * compares the view with the kept keys and rebuilds on a difference; the rebuild sets the element
 * and connection places to unknown, and element_of and connection fill them on first use through
 * checked_place. Run update before the lookups of a frame, since it sizes the lists they index.
 */
#include "paint/view_places.hpp"

#include <algorithm>

#include "model/operations/node_hierarchy.hpp"

namespace vel {
namespace {

// The largest 32-bit value fails the bounds test in checked_place, so an unknown place goes
// straight to the search.
constexpr std::uint32_t unknown = 0xFFFFFFFFu;

// The position of the record with the id: the one kept when it still holds that record, else the one found
// by id, which is then kept; none when no record has the id.
template <class IdAt, class Find>
std::optional<std::size_t> checked_place(std::uint32_t& kept, std::size_t size, const Id& id, IdAt id_at,
                                         Find find) {
  // The bounds test must come first: the list may have shrunk since the position was kept, and
  // id_at would then read past its end.
  if (kept < size && id_at(kept) == id) return kept;
  const std::optional<std::size_t> found = find();
  // A failed search is kept as unknown, so the next call searches again and can find a record
  // added since.
  kept = found ? static_cast<std::uint32_t>(*found) : unknown;
  return found;
}

}  // namespace

bool ViewPlaces::same_shape(const Diagram& view) const {
  // Equal sizes let the loops below index both lists with one counter.
  if (view.nodes.size() != nodes_.size() || view.connections.size() != connections_.size()) return false;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = view.nodes[i];
    const NodeKey& k = nodes_[i];
    if (n.element != k.element || n.parent != k.parent || n.nesting != k.nesting) return false;
  }
  for (std::size_t i = 0; i < connections_.size(); ++i)
    if (view.connections[i].relationship != connections_[i]) return false;
  return true;
}

void ViewPlaces::take_shape(const Diagram& view) {
  nodes_.clear();
  nodes_.reserve(view.nodes.size());
  IdSet nestings;
  for (const Node& n : view.nodes) {
    nodes_.push_back({n.element, n.parent, n.nesting});
    // Nestings are gathered from all nodes before the connections are read, so the order of the
    // nodes does not matter.
    if (n.nesting) nestings.insert(*n.nesting);
  }
  connections_.clear();
  nested_.clear();
  for (const Connection& c : view.connections) {
    connections_.push_back(c.relationship);
    nested_.push_back(nestings.contains(c.relationship));
  }
  ids_by_depth_ = node_ids_by_depth(view);
  by_depth_.clear();
  for (const Id& id : ids_by_depth_) {
    const auto at = node_position_by_element(view.node_index, view.nodes, id);
    by_depth_.push_back(at ? static_cast<std::uint32_t>(*at) : unknown);
  }
  // Ids without a node are dropped, so what remains can index the view's nodes directly.
  std::erase(by_depth_, unknown);
  elements_.assign(view.nodes.size(), unknown);
  places_.assign(view.connections.size(), {unknown, unknown, unknown});
}

void ViewPlaces::update(const Diagram& view) {
  if (!same_shape(view)) take_shape(view);
}

const Element* ViewPlaces::element_of(const Model& model, const Diagram& view, std::size_t node) {
  if (node >= view.nodes.size()) return nullptr;
  const Id& id = view.nodes[node].element;
  // A node beyond the kept places is looked up by id and nothing is kept.
  if (node >= elements_.size()) return find_element(model, id);
  const auto at = checked_place(
      elements_[node], model.elements.size(), id, [&](std::size_t p) { return model.elements[p].id; },
      [&] { return element_position_by_id(model.element_index, model.elements, id); });
  return at ? &model.elements[*at] : nullptr;
}

std::optional<ConnectionRecords> ViewPlaces::connection(const Model& model, const Diagram& view,
                                                        std::size_t index) {
  if (index >= view.connections.size() || index >= places_.size()) return std::nullopt;
  const Id& id = view.connections[index].relationship;
  ConnectionPlace& place = places_[index];
  const auto& relationships = model.relationships;
  // The relationship comes first because its source and target are the ids to find the end nodes
  // by.
  const auto r = checked_place(
      place.relationship, relationships.size(), id, [&](std::size_t p) { return relationships[p].id; },
      [&] { return relationship_position_by_id(model.relationship_index, relationships, id); });
  if (!r) return std::nullopt;
  const Relationship& rel = relationships[*r];
  const auto end = [&](std::uint32_t& kept, const Id& element) {
    return checked_place(
        kept, view.nodes.size(), element, [&](std::size_t p) { return view.nodes[p].element; },
        [&] { return node_position_by_element(view.node_index, view.nodes, element); });
  };
  const auto source = end(place.source, rel.source);
  const auto target = end(place.target, rel.target);
  if (!source || !target) return std::nullopt;
  // These are references into the model's and the view's lists, valid until those lists change.
  return ConnectionRecords{rel, view.nodes[*source], view.nodes[*target]};
}

}  // namespace vel
