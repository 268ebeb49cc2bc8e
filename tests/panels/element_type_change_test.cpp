/*
 * Changes the kind of an element and checks that its relationships can forbid it. The process
 * under test stands in an access, a flow and a specialization, added in that order, and a refusal
 * names the first of them, in model order, that the new kind would break. A refused change leaves
 * the kind as it was.
 */
#include "panels/element_type_change.hpp"

#include <gtest/gtest.h>

#include "model/operations/relationship_operations.hpp"

namespace vel {
namespace {

TEST(ElementTypeChange, RefusedByTheFirstRelationshipThatWouldNoLongerBeAllowed) {
  Model model = new_model("", {}, {});
  Id decision = add_element(model, ElementType::Process, "Besluit");
  Id data = add_element(model, ElementType::BusinessObject, "Invoer");
  Id other = add_element(model, ElementType::Process, "Ander");
  Id parent = add_element(model, ElementType::Process, "Algemeen");
  ASSERT_TRUE(add_relationship(model, RelationshipType::access_of(AccessKind::Read), decision, data));
  ASSERT_TRUE(add_relationship(model, RelationshipType::of(RelationshipKind::Flow), other, decision));
  auto specialization =
      add_relationship(model, RelationshipType::of(RelationshipKind::Specialization), decision, parent);
  ASSERT_TRUE(specialization);
  // A relationship whose other end is gone is passed over.
  model.relationships.push_back(
      Relationship{new_id(), RelationshipType::of(RelationshipKind::Composition), new_id(), decision});

  // Access and flow both still allow a Function, so the refusal comes from the third relationship.
  Status refused = change_element_type(model, decision, ElementType::Function);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Kan geen Function worden: de Specialization-relatie mag dan niet meer");
  EXPECT_EQ(find_element(model, decision)->kind, ElementType::Process);

  Status first = change_element_type(model, decision, ElementType::DataObject);
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error(), "Kan geen Data Object worden: de Access-relatie mag dan niet meer");

  // With the specialization gone the same change succeeds, although the composition with a missing
  // end is still in the model.
  remove_relationship_record(model, *specialization);
  EXPECT_TRUE(change_element_type(model, decision, ElementType::Function));
  EXPECT_EQ(find_element(model, decision)->kind, ElementType::Function);
  EXPECT_TRUE(change_element_type(model, data, ElementType::DataObject));
  EXPECT_EQ(find_element(model, data)->kind, ElementType::DataObject);
}

}  // namespace
}  // namespace vel
