#pragma once

#include <random>

#include "model/records.hpp"

namespace vel {

// A repository of 100,000 elements and 100,000 relationships grown as a random tree from the hub (the first
// element): each element depends on one earlier element, the first thousand on the hub itself, by a kind
// that turns in the same four ways; every element has an owner, every third a cost and every fifth a
// criticality.
inline const Document& impact_bench_document() {
  static const Document doc = [] {
    constexpr int elements = 100'000;
    Document d = new_document();
    Model& m = d.model;
    std::mt19937 random(20261217);
    for (int i = 0; i < elements; ++i) {
      const Id id =
          add_element(m, static_cast<ElementType>(i % element_type_count), "Element " + std::to_string(i));
      Element& e = m.elements.back();
      e.owner = "Team " + std::to_string(i % 17);
      if (i % 3 == 0) e.cost = 1250.5 * (i % 11);
      if (i % 5 == 0) e.criticality = static_cast<Criticality>(i / 5 % 5);
      if (i == 0) continue;
      const int provider = i < 1000 ? 0 : static_cast<int>(random() % static_cast<unsigned>(i));
      const Id& p = m.elements[provider].id;
      switch (i % 4) {
        case 0:
          m.relationships.push_back({new_id(), RelationshipType::of(RelationshipKind::Serving), p, id});
          break;
        case 1:
          m.relationships.push_back({new_id(), RelationshipType::of(RelationshipKind::Realization), p, id});
          break;
        case 2:
          m.relationships.push_back({new_id(), RelationshipType::of(RelationshipKind::Composition), id, p});
          break;
        default:
          m.relationships.push_back({new_id(), RelationshipType::access_of(AccessKind::Read), id, p});
      }
    }
    // One more, which the default filter does not follow.
    m.relationships.push_back(
        {new_id(), RelationshipType::of(RelationshipKind::Triggering), m.elements[1].id, m.elements[2].id});
    return d;
  }();
  return doc;
}

}  // namespace vel
