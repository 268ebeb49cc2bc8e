/*
 * Compares two lookup helpers with plain searches over the same data. RelationshipsOfElements
 * lists the positions of the relationships touching an element, and RelationshipsDrawn tells
 * whether a view draws a relationship. Both objects are kept while the lists change under them, so
 * the tests show that they notice appends, removals and direct edits. The last test covers the
 * view's own connection index.
 */
#include "model/operations/element_relationships.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "model/operations/relationship_operations.hpp"

namespace vel {
namespace {

using Positions = std::vector<std::size_t>;

Positions positions(std::span<const std::size_t> s) {
  return {s.begin(), s.end()};
}

// The expected answer: one pass over the whole list.
Positions relationships_touching(const Model& model, const Id& element) {
  Positions found;
  for (std::size_t p = 0; p < model.relationships.size(); ++p) {
    const Relationship& r = model.relationships[p];
    // One test covers both ends, so c→c is recorded once rather than twice.
    if (r.source == element || r.target == element) found.push_back(p);
  }
  return found;
}

// Three elements with relationships a→b, b→c, c→c, a→c in that list order.
struct ElementRelationships : ::testing::Test {
  // The ids below are made by adding to this model, so it must be declared before them.
  Model model = new_model("m", {}, {});
  Id a = add_element(model, ElementType::BusinessActor, "a");
  Id b = add_element(model, ElementType::BusinessActor, "b");
  Id c = add_element(model, ElementType::BusinessActor, "c");
  Id outside = add_element(model, ElementType::BusinessActor, "d");
  Id relate(const Id& s, const Id& t) {
    // The result is dereferenced unchecked, so use this only for ends between which an association
    // is accepted.
    return *add_relationship(model, RelationshipType::association(false), s, t);
  }
  void SetUp() override {
    relate(a, b);
    relate(b, c);
    relate(c, c);
    relate(a, c);
  }
};

TEST_F(ElementRelationships, BatchAgreesWithOnePassPerElement) {
  const std::vector<Id> batch{a, b, c};
  RelationshipsOfElements index(batch);
  // `outside` is not in the batch and has no relationships; asking for it must still give the
  // scan's empty answer.
  for (const Id& id : {a, b, c, outside})
    EXPECT_EQ(positions(index.of(model, id)), relationships_touching(model, id));
  EXPECT_EQ(relationships_touching(model, c), (Positions{1, 2, 3}));  // a relationship to itself once
}

TEST_F(ElementRelationships, FollowsAppendsAndRemovals) {
  const std::vector<Id> batch{a, c};
  RelationshipsOfElements index(batch);
  relate(c, a);
  EXPECT_EQ(positions(index.of(model, a)), (Positions{0, 3, 4}));
  // Removing one record and appending another brings the list back to five entries, so a check on
  // its length alone would miss the change.
  remove_relationship_record(model, model.relationships[1].id);
  relate(b, a);
  EXPECT_EQ(positions(index.of(model, a)), relationships_touching(model, a));
  EXPECT_EQ(positions(index.of(model, c)), relationships_touching(model, c));
}

TEST_F(ElementRelationships, DrawnRelationshipsFollowTheViewsConnections) {
  Diagram view = new_diagram("v");
  const Id ab = model.relationships[0].id, bc = model.relationships[1].id, cc = model.relationships[2].id,
           ac = model.relationships[3].id;
  append_connection(view, ab, Routing::Straight);
  RelationshipsDrawn drawn;
  // `drawn` is captured by reference and lives through all steps, so each call tests how it
  // catches up with the previous change.
  const auto agrees = [&](const char* step) {
    for (const Relationship& r : model.relationships)
      EXPECT_EQ(drawn.contains(view, r.id), find_connection(view, r.id) != nullptr) << step;
  };
  agrees("gathered");
  append_connection(view, bc, Routing::Straight);
  // Pushing straight onto the list bypasses append_connection, and the lookup must find this
  // connection too.
  view.connections.push_back(Connection{cc, Routing::Straight, {}});
  agrees("appended, with and without the index");
  remove_relationship_from_view(view, bc);
  agrees("removed before the last");
  remove_relationship_from_view(view, cc);
  // The view again has two connections, as at the previous check, but the last one differs: ab, cc
  // has become ab, ac.
  view.connections.push_back(Connection{ac, Routing::Straight, {}});
  agrees("the last removed and another appended");
  view.connections.clear();
  agrees("emptied");
}

TEST_F(ElementRelationships, AddedConnectionsAreFoundThroughTheIndex) {
  Diagram view = new_diagram("v");
  for (const Relationship& r : model.relationships) add_connection(view, r.id, Routing::Straight);
  // Another routing does not make it a new connection; the count stays at four.
  add_connection(view, model.relationships[0].id, Routing::Orthogonal);
  ASSERT_EQ(view.connections.size(), model.relationships.size()) << "a drawn relationship is not drawn twice";
  for (std::size_t i = 0; i < view.connections.size(); ++i)
    EXPECT_EQ(view.connection_index.cached(model.relationships[i].id), i);
}

}  // namespace
}  // namespace vel
