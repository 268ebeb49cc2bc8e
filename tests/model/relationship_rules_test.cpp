/*
 * Checks the table that says which relationship kinds may join two element types, and the rules
 * for nesting derived from it. Cells are read as strings with one letter per kind or as lists of
 * types.
 */
#include "model/relationship_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/records.hpp"

namespace vel::relationship_rules_test {
namespace {

using enum ElementType;
using enum RelationshipKind;

std::vector<RelationshipKind> kinds(const std::vector<RelationshipType>& types) {
  std::vector<RelationshipKind> out;
  for (auto t : types) out.push_back(t.kind);
  return out;
}

TEST(RelationshipRules, EveryCellAllowsAssociationAndUsesKnownLettersInOrder) {
  std::set<std::string> distinct;
  // Walks every ordered pair of element types. The count of 55 distinct cells at the end also
  // notices an edit that keeps each cell well formed.
  for (auto s : all_element_types())
    for (auto t : all_element_types()) {
      std::string cell(allowed_relationship_letters(s, t));
      ASSERT_FALSE(cell.empty());
      EXPECT_NE(cell.find('o'), std::string::npos);
      EXPECT_TRUE(std::is_sorted(cell.begin(), cell.end())) << cell;
      EXPECT_EQ(cell.find_first_not_of(relationship_letters), std::string::npos);
      distinct.insert(cell);
    }
  EXPECT_EQ(distinct.size(), 55u);
}

TEST(RelationshipRules, SpotCells) {
  EXPECT_EQ(allowed_relationship_letters(Junction, Junction), "acfginorstv");
  EXPECT_EQ(allowed_relationship_letters(Resource, Process), "o");
  EXPECT_EQ(allowed_relationship_letters(Grouping, BusinessObject), "acgors");
  EXPECT_EQ(allowed_relationship_letters(Plateau, Plateau), "cfgost");
  // The order is part of the result, since the lists are compared element by element.
  EXPECT_EQ(kinds(allowed_relationship_types(BusinessActor, Role)),
            (std::vector{Assignment, Serving, Triggering, Flow, Association}));
  EXPECT_TRUE(is_relationship_allowed(RelationshipType::access_of(AccessKind::Write), ApplicationComponent,
                                      DataObject));
  EXPECT_FALSE(is_relationship_allowed(RelationshipType::of(Serving), Resource, Process));
}

TEST(RelationshipRules, NestingKinds) {
  EXPECT_EQ(kinds(nesting_relationship_types(Grouping, Process)),
            (std::vector{Aggregation, Composition, Assignment, Realization, Specialization}));
  // Composition comes first here, whereas Grouping above starts with Aggregation.
  EXPECT_EQ(kinds(nesting_relationship_types(Process, Process)),
            (std::vector{Composition, Aggregation, Realization, Specialization}));
  EXPECT_TRUE(nesting_relationship_types(Resource, Process).empty());
  auto access = nesting_relationship_types(ApplicationComponent, DataObject);
  // Access is offered for nesting without a direction, as the plain AccessKind::Access.
  ASSERT_EQ(access.size(), 1u);
  EXPECT_EQ(access[0], RelationshipType::access_of(AccessKind::Access));
}

TEST(RelationshipRules, NestingRelationship) {
  const Id a = new_id(), d = new_id();
  const Relationship serving{new_id(), RelationshipType::of(Serving), a, d};
  const Relationship access{new_id(), RelationshipType::access_of(AccessKind::Write), a, d};
  // Kind and ends match, yet Serving does not count as nesting. Access does, even with Write
  // against Read, but not with its ends swapped.
  EXPECT_FALSE(is_nesting_relationship(serving, a, d, RelationshipType::of(Serving)));
  EXPECT_TRUE(is_nesting_relationship(access, a, d, RelationshipType::access_of(AccessKind::Read)));
  EXPECT_FALSE(is_nesting_relationship(access, d, a, RelationshipType::access_of(AccessKind::Read)));
}

}  // namespace
}  // namespace vel::relationship_rules_test
