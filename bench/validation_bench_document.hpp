#pragma once

#include <string>

#include "model/records.hpp"

namespace vel {

// A repository of 100,000 elements of every kind, nine in ten documented, with 100,000 allowed relationships
// and ten views of 1,000 nodes each, every tenth node nested in the one before it,
// with a relationship for the nesting.
inline Document validation_bench_document() {
  constexpr int elements = 100'000, views = 10, nodes_per_view = 1'000;
  Document doc = new_document();
  doc.diagrams.clear();
  Model& m = doc.model;
  m.elements.reserve(elements);
  for (int i = 0; i < elements; ++i) {
    add_element(m, static_cast<ElementType>(i % element_type_count), "Element " + std::to_string(i));
    if (i % 10 != 0) m.elements.back().documentation = "Beschrijving van element " + std::to_string(i);
  }
  m.relationships.reserve(elements);
  for (int i = 0; i < elements; ++i)
    m.relationships.push_back(Relationship{new_id(), RelationshipType::association(i % 2 == 0),
                                           m.elements[i].id, m.elements[(i * 7 + 1) % elements].id});
  for (int v = 0; v < views; ++v) {
    Diagram view = new_diagram("View " + std::to_string(v));
    for (int j = 0; j < nodes_per_view; ++j) {
      const int e = v * nodes_per_view + j;
      const float x = static_cast<float>(j % 40) * 160, y = static_cast<float>(j / 40) * 100;
      Node node{m.elements[e].id, {{x, y}, {x + 120, y + 55}}};
      if (j % 10 == 1) {
        node.parent = m.elements[e - 1].id;
        node.nesting = m.relationships[e - 1].id;
      }
      view.nodes.push_back(node);
    }
    doc.diagrams.push_back(std::move(view));
  }
  return doc;
}

}  // namespace vel
