/*
 * Detaches an element from what refers to it: its nodes leave the view, nodes nested under it are
 * unnested, column references are reset.
 */
#include "model/view_links.hpp"

namespace vel {

void drop_element_nodes(Diagram& view, const Id& element) {
  std::erase_if(view.nodes, [&](const Node& n) { return n.element == element; });
  for (auto& node : view.nodes)
    if (node.parent == element) unnest_node(node);
}

void clear_column_references(std::vector<Element>& elements, const Id& element) {
  for (auto& e : elements)
    for (auto& column : e.columns)
      if (column.references == element) column.references.reset();
}

}  // namespace vel
