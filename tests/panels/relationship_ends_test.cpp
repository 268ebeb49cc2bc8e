#include "panels/relationship_ends.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/impact.hpp"
#include "panels/properties/element_properties.hpp"
#include "panels/random_document_edits.hpp"

namespace vel::relationship_ends_test {
namespace {

using random_document_edits::RandomEdits;

// The relationships at one of the ends, found by looking at every relationship.
std::vector<const Relationship*> scanned(const Model& model, std::span<const Id> ends) {
  std::vector<const Relationship*> found;
  for (const Relationship& relationship : model.relationships)
    if (contains_id(ends, relationship.source) || contains_id(ends, relationship.target))
      found.push_back(&relationship);
  return found;
}

// After every random edit, the kept index answers what a scan of the model answers, for single ends and for
// several at once, whether it scans or is built; and the criticality traced over the relationships near an
// element is the one traced over the whole model.
TEST(RelationshipEnds, AnswersWhatAScanOfTheModelAnswersAfterRandomEdits) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    RandomEdits edits(seed);
    RelationshipEnds kept;
    RelationshipEnds for_criticality;
    int built = 0, scanning = 0;
    for (int i = 0; i < 400; ++i) {
      const std::string what = edits.step();
      const Model& model = edits.document.model;
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(i) + ": " + what;
      for (int k = 0; k < 4; ++k) {
        const Id one[] = {edits.some_end()};
        EXPECT_EQ(kept.at(model, one, edits.revision), scanned(model, one)) << where;
        (kept.built() ? built : scanning) += 1;
      }
      const Id several[] = {edits.some_end(), edits.some_end(), edits.some_end(),
                            edits.some_end(), edits.some_end(), edits.some_end()};
      EXPECT_EQ(kept.at(model, several, edits.revision), scanned(model, several)) << where;
      if (model.relationships.empty()) continue;
      // An end that is a relationship.
      const Id relationship[] = {model.relationships[edits.pick(model.relationships.size())].id};
      EXPECT_EQ(kept.at(model, relationship, edits.revision), scanned(model, relationship)) << where;
      const Id element = edits.some_end();
      EXPECT_EQ(inherited_criticality_near(model, for_criticality, element, edits.revision),
                inherited_criticality(model, element, default_impact_filter()))
          << where;
    }
    EXPECT_GT(built, 100) << "the index was built and followed the changes";
    EXPECT_GT(scanning, 20) << "the first lookups after a whole change scanned";
  }
}

// A chain of serving relationships deeper than the trace, with the highest criticality at each distance:
// the criticality near an element is the one over the whole model, also where the trace stops early.
TEST(RelationshipEnds, TheCriticalityNearAnElementFollowsTheTraceStepByStep) {
  struct Case {
    const char* what;
    std::vector<std::optional<Criticality>> chain;  // criticalities along the chain, from the start
  };
  const std::vector<Case> cases = {
      {"none downstream", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {"the highest one step away", {std::nullopt, Criticality::Extreme, Criticality::High}},
      {"higher further away",
       {Criticality::Limited, Criticality::Medium, Criticality::High, Criticality::Extreme}},
      {"the highest beyond the depth",
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, Criticality::Extreme}},
      {"the start already the highest", {Criticality::Extreme, Criticality::Extreme}},
      {"equal ones on two steps", {std::nullopt, Criticality::High, Criticality::High}},
  };
  for (const Case& c : cases) {
    Document document = new_document();
    std::vector<Id> chain;
    for (const std::optional<Criticality>& criticality : c.chain) {
      chain.push_back(add_element(document.model, ElementType::ApplicationComponent, "a"));
      find_element_mut(document.model, chain.back())->criticality = criticality;
    }
    // Each serves the one before it: what the start affects lies along the chain.
    for (std::size_t i = 1; i < chain.size(); ++i)
      ASSERT_TRUE(add_relationship(document.model, RelationshipType::of(RelationshipKind::Serving), chain[i],
                                   chain[i - 1]));
    DocumentRevision revision;
    RelationshipEnds ends;
    const auto near = inherited_criticality_near(document.model, ends, chain.front(), revision);
    EXPECT_EQ(near, inherited_criticality(document.model, chain.front(), default_impact_filter())) << c.what;
  }
}

}  // namespace
}  // namespace vel::relationship_ends_test
