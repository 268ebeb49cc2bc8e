#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/records.hpp"

namespace vel {

// The records one connection of a view draws: its relationship and the nodes of the relationship's ends.
struct ConnectionRecords {
  const Relationship& relationship;
  const Node& source;
  const Node& target;
};

// Where the records that one view draws lie in the document's lists: its nodes in depth order, the element
// of each node, the relationship and end nodes of each connection, and which connections a nesting stands
// for. Kept from one drawing of the view to the next, so that a frame looks up nothing by id in the
// repository. The depth order and the nestings are worked out again when the view's nodes or connections
// are added, removed, reordered or nested otherwise (a move or resize keeps them). A place is a position,
// never a pointer: every one is checked against its record before use, and one that no longer matches (the
// lists changed, or were replaced by an undo) is found again by id and kept.
class ViewPlaces {
 public:
  // Takes in the view as it is now.
  void update(const Diagram& view);

  // The view's node positions, containers before their contents (node_ids_by_depth).
  std::span<const std::uint32_t> nodes_by_depth() const { return by_depth_; }
  // Their elements, in the same order.
  std::span<const Id> ids_by_depth() const { return ids_by_depth_; }

  // The element of the node at the position; none when no element has its id.
  const Element* element_of(const Model& model, const Diagram& view, std::size_t node);
  // The records of the connection at the position; none when its relationship or an end's node is missing.
  std::optional<ConnectionRecords> connection(const Model& model, const Diagram& view, std::size_t index);
  // Whether a node's nesting stands for the connection at the position, which then draws no line.
  bool shown_by_nesting(std::size_t index) const { return index < nested_.size() && nested_[index]; }

 private:
  struct NodeKey {
    Id element;
    std::optional<Id> parent;
    std::optional<Id> nesting;
    friend bool operator==(const NodeKey&, const NodeKey&) = default;
  };
  struct ConnectionPlace {
    std::uint32_t relationship;
    std::uint32_t source;
    std::uint32_t target;
  };

  bool same_shape(const Diagram& view) const;
  void take_shape(const Diagram& view);

  std::vector<NodeKey> nodes_;
  std::vector<Id> connections_;
  std::vector<std::uint32_t> by_depth_;
  std::vector<Id> ids_by_depth_;
  std::vector<std::uint32_t> elements_;  // by node position
  std::vector<ConnectionPlace> places_;  // by connection position
  std::vector<bool> nested_;             // by connection position
};

}  // namespace vel
