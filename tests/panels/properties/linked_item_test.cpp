/*
 * Checks how the link between a subject element and a chosen one is found, made, moved and
 * removed. A block names the subject, the type of the other element, the relationship kind and the
 * direction; link_chosen_item changes the document to match a choice, and find_item_link reads the
 * link back. The tests compare the returned outcome with the relationships in the model, because
 * the outcome must tell what is linked afterwards even when the change was refused. The order of
 * the relationships counts: the first match is the link that is shown.
 */
#include "panels/properties/linked_item.hpp"

#include <gtest/gtest.h>

#include "model/model_error.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel {
namespace {

using T = ElementType;

// A task that realises services, with three services and a product.
class LinkedItem : public ::testing::Test {
 protected:
  Document doc = new_document();
  // Refers into doc and must be declared after it; the elements below are added through it as the
  // members are initialised in order.
  Model& model = doc.model;
  Id task = add_element(model, T::Process, "Bestellen");
  Id first = add_element(model, T::Service, "Eerste");
  Id second = add_element(model, T::Service, "Tweede");
  Id third = add_element(model, T::Service, "Derde");
  // The true makes the relationship run from the task to the service; with false it runs towards
  // the task.
  LinkedItemBlock block{task, T::Service, RelationshipKind::Realization, true, "Realiseert service"};

  // Dereferences the result unchecked, so it is only for pairs the relationship table allows.
  Id realize(const Id& source, const Id& target) {
    return *add_relationship(model, RelationshipType::of(RelationshipKind::Realization), source, target);
  }
  // The far ends of the relationships from the task, in model order.
  std::vector<Id> realized() const {
    std::vector<Id> ends;
    for (const Relationship& r : model.relationships)
      if (r.source == task) ends.push_back(r.target);
    return ends;
  }
};

TEST_F(LinkedItem, TheFirstLinkInModelOrderFromTheSubjectToAnElementOfTheKind) {
  EXPECT_FALSE(find_item_link(model, block));
  // An aggregation to a service that does not start at the task must not be taken for its link.
  const Id product = add_element(model, T::Product, "Pakket");
  add_relationship(model, RelationshipType::of(RelationshipKind::Aggregation), product, first);
  // The subject at the other end, built directly since the table refuses it.
  model.relationships.push_back(
      Relationship{new_id(), RelationshipType::of(RelationshipKind::Realization), second, task});
  // The third service is linked before the first, so the expected answer follows the order of the
  // relationships and not that of the elements.
  const Id link = realize(task, third);
  realize(task, first);
  EXPECT_EQ(find_item_link(model, block), (ItemLink{link, third}));
}

TEST_F(LinkedItem, ChoosingAnotherElementMovesTheLinkAndLeavesTheOthers) {
  const Id managed = realize(task, first);
  realize(task, second);
  const Id drawn_view = doc.diagrams[0].id;
  doc.diagrams[0].nodes = {Node{task, {{0, 0}, {100, 50}}}, Node{first, {{0, 100}, {100, 150}}}};
  // The link about to be replaced is drawn in a view, to see that its connection disappears with
  // it.
  doc.diagrams[0].connections = {Connection{managed}};

  const LinkOutcome moved = link_chosen_item(doc, block, third);
  EXPECT_EQ(moved.linked, third);
  EXPECT_FALSE(moved.refusal);
  // The new link takes the old one's place, so the block shows the choice and not the untouched link.
  EXPECT_EQ(realized(), (std::vector<Id>{third, second}));
  EXPECT_EQ(find_item_link(model, block)->element, third);
  EXPECT_FALSE(find_relationship(model, managed));
  EXPECT_TRUE(find_diagram(doc, drawn_view)->connections.empty());

  // An element already linked is reused, not linked twice.
  EXPECT_EQ(link_chosen_item(doc, block, second).linked, second);
  EXPECT_EQ(realized(), (std::vector<Id>{second}));
}

TEST_F(LinkedItem, NoneUnlinksAndAFirstChoiceLinks) {
  // Choosing none while nothing is linked is no error and changes nothing.
  EXPECT_EQ(link_chosen_item(doc, block, std::nullopt).linked, std::nullopt);
  EXPECT_TRUE(model.relationships.empty());
  EXPECT_EQ(link_chosen_item(doc, block, first).linked, first);
  ASSERT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(model.relationships[0].kind, RelationshipType::of(RelationshipKind::Realization));
  EXPECT_EQ(model.relationships[0].source, task);
  EXPECT_TRUE(doc.diagrams[0].connections.empty());  // the repository only
  // Choosing the element already linked adds no second relationship.
  EXPECT_EQ(link_chosen_item(doc, block, first).linked, first);
  EXPECT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(link_chosen_item(doc, block, std::nullopt).linked, std::nullopt);
  EXPECT_TRUE(model.relationships.empty());
}

TEST_F(LinkedItem, ALinkTowardsTheSubjectRunsFromTheChosenElement) {
  const LinkedItemBlock performed{task, T::ApplicationComponent, RelationshipKind::Assignment, false,
                                  "Uitgevoerd door applicatie"};
  const Id app = add_element(model, T::ApplicationComponent, "Kassa");
  EXPECT_EQ(link_chosen_item(doc, performed, app).linked, app);
  ASSERT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(model.relationships[0].source, app);
  EXPECT_EQ(model.relationships[0].target, task);
  EXPECT_EQ(find_item_link(model, performed)->element, app);
}

TEST_F(LinkedItem, ARefusedMoveKeepsTheOldLink) {
  const Id managed = realize(task, first);
  // An id that no element has.
  const Id gone = new_id();
  const LinkOutcome missing = link_chosen_item(doc, block, gone);
  // After a refusal the outcome names the element that is still linked, not the one asked for.
  EXPECT_EQ(missing.linked, first);
  EXPECT_EQ(missing.refusal, format_model_error(ElementNotFound{gone}));
  ASSERT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(model.relationships[0].id, managed);

  // A link of a kind the table refuses, built directly, is not replaced by another refused one.
  const LinkedItemBlock goals{task, T::Goal, RelationshipKind::Assignment, true, "Doel"};
  const Id goal = add_element(model, T::Goal, "Snel");
  const Id other_goal = add_element(model, T::Goal, "Goedkoop");
  const Id odd = new_id();
  model.relationships.push_back(
      Relationship{odd, RelationshipType::of(RelationshipKind::Assignment), task, goal});
  const LinkOutcome refused = link_chosen_item(doc, goals, other_goal);
  EXPECT_EQ(refused.linked, goal);
  EXPECT_EQ(refused.refusal, format_model_error(NotAllowed{
                                 T::Process, T::Goal, RelationshipType::of(RelationshipKind::Assignment)}));
  // The old relationship keeps its own id, so it was not removed and made again.
  EXPECT_EQ(find_item_link(model, goals), (ItemLink{odd, goal}));
}

}  // namespace
}  // namespace vel
