#pragma once

#include <vector>

#include "model/records.hpp"

namespace vel {

// Edits of a view's links to the model, shared by the operations that remove or merge records. Every removal
// keeps the order of the remaining records, and a node that loses its container keeps its rectangle.

// A node's parent and nesting always go together.
inline void unnest_node(Node& node) {
  node.parent.reset();
  node.nesting.reset();
}

// Removes every node that shows an element that `picks` selects; the nodes nested in it stay where they are,
// un-nested.
template <class Picks>
void drop_element_nodes_if(Diagram& view, Picks picks) {
  std::erase_if(view.nodes, [&](const Node& n) { return picks(n.element); });
  for (auto& node : view.nodes)
    if (node.parent && picks(*node.parent)) unnest_node(node);
}
inline void drop_element_nodes(Diagram& view, const Id& element) {
  drop_element_nodes_if(view, [&](const Id& e) { return e == element; });
}

// Removes the connections of the relationships that `picks` selects and un-nests the nodes whose nesting
// stands for one of them.
template <class Picks>
void drop_relationships_if(Diagram& view, Picks picks) {
  std::erase_if(view.connections, [&](const Connection& c) { return picks(c.relationship); });
  for (auto& node : view.nodes)
    if (node.nesting && picks(*node.nesting)) unnest_node(node);
}

// Clears every ERD column reference to an element that `picks` selects, keeping the columns; answers the
// elements whose columns changed.
template <class Picks>
std::vector<Id> clear_column_references_if(std::vector<Element>& elements, Picks picks) {
  std::vector<Id> changed;
  for (auto& e : elements) {
    bool referred = false;
    for (auto& column : e.columns)
      if (column.references && picks(*column.references)) {
        column.references.reset();
        referred = true;
      }
    if (referred) changed.push_back(e.id);
  }
  return changed;
}
inline std::vector<Id> clear_column_references(std::vector<Element>& elements, const Id& element) {
  return clear_column_references_if(elements, [&](const Id& e) { return e == element; });
}

}  // namespace vel
