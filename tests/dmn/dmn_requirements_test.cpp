/*
 * Checks how requirements drawn in a decision requirements diagram are stored as ArchiMate
 * relationships. dmn_requirement_mapping turns a requirement and the kinds of its two ends into a
 * relationship type and a flag for reversing it, or into a refusal; connect_dmn_requirement
 * applies that to elements in a model, reusing a relationship that already fits. drd_input_names
 * goes the other way and reads the inputs of a decision back from the relationships.
 */
#include "dmn/dmn_requirements.hpp"

#include <gtest/gtest.h>

#include "model/operations/relationship_operations.hpp"
#include "model/records.hpp"

namespace vel::dmn_requirements_test {
namespace {

using enum ElementType;
using enum DmnRequirement;

// Holds a model for one test. Elements are made through add, whose default name serves the tests
// in which names play no part.
struct Drd {
  Model model = new_model("", {}, {});
  Id add(ElementType kind, std::string name = "e") { return add_element(model, kind, std::move(name)); }
  // Dereferences the lookup directly, so the id must belong to a relationship in the model. The
  // reference points into the model and should not be kept across a change to its relationships.
  const Relationship& relationship(const Id& id) { return *find_relationship(model, id); }
};

TEST(DmnRequirements, InformationReadsInputDataOrFlowsBetweenDecisions) {
  Drd d;
  Id data = d.add(BusinessObject);
  Id decision = d.add(Process);
  Result<Id> read = connect_dmn_requirement(d.model, InformationRequirement, data, decision);
  ASSERT_TRUE(read) << read.error();
  // The requirement is drawn from data to decision, but the access is stored from decision to
  // data, because it is the decision that reads.
  EXPECT_EQ(d.relationship(*read).kind, RelationshipType::access_of(AccessKind::Read));
  EXPECT_EQ(d.relationship(*read).source, decision);
  EXPECT_EQ(d.relationship(*read).target, data);
  // Connecting the same pair again gives the existing id, so drawing a requirement twice does not
  // double the relationship.
  EXPECT_EQ(connect_dmn_requirement(d.model, InformationRequirement, data, decision).value(), *read);
  EXPECT_EQ(d.model.relationships.size(), 1u);

  Id other = d.add(Process);
  // Between two decisions the requirement becomes a flow, which keeps the drawn direction: source
  // and target are not exchanged as they are for an access.
  Result<Id> flow = connect_dmn_requirement(d.model, InformationRequirement, decision, other);
  ASSERT_TRUE(flow);
  EXPECT_EQ(d.relationship(*flow).kind, RelationshipType::of(RelationshipKind::Flow));
  EXPECT_EQ(d.relationship(*flow).source, decision);
  // Reusing a flow leaves it as it is.
  EXPECT_EQ(connect_dmn_requirement(d.model, InformationRequirement, decision, other).value(), *flow);
  EXPECT_EQ(d.relationship(*flow).kind, RelationshipType::of(RelationshipKind::Flow));

  const std::string information =
      "Een information requirement loopt van input data of een decision naar een decision";
  // Input data cannot depend on a decision, so the drawn direction matters even though the same
  // pair is accepted the other way round.
  EXPECT_EQ(connect_dmn_requirement(d.model, InformationRequirement, decision, data).error(), information);
  EXPECT_EQ(connect_dmn_requirement(d.model, InformationRequirement, d.add(Requirement), decision).error(),
            information);
  EXPECT_EQ(connect_dmn_requirement(d.model, InformationRequirement, data, new_id()).error(),
            "element bestaat niet");
  // One access and one flow: none of the three refused connections left anything behind in the
  // model.
  EXPECT_EQ(d.model.relationships.size(), 2u);
}

// An access that lacks reading is widened in place, keeping its id and what it already allowed:
// Write becomes ReadWrite, while Access, which says nothing about direction, becomes Read. The two
// kinds that already read stay as they are.
TEST(DmnRequirements, AnExistingAccessGainsReading) {
  Drd d;
  Id data = d.add(DataObject);
  Id decision = d.add(Function);
  struct Case {
    AccessKind before;
    AccessKind after;
  };
  for (Case c :
       {Case{AccessKind::Write, AccessKind::ReadWrite}, Case{AccessKind::Access, AccessKind::Read},
        Case{AccessKind::Read, AccessKind::Read}, Case{AccessKind::ReadWrite, AccessKind::ReadWrite}}) {
    // Each case starts without relationships; otherwise the access of the previous case would be
    // there to be reused and the count of one would fail.
    d.model.relationships.clear();
    Id existing = add_relationship(d.model, RelationshipType::access_of(c.before), decision, data).value();
    Result<Id> connected = connect_dmn_requirement(d.model, InformationRequirement, data, decision);
    ASSERT_TRUE(connected);
    EXPECT_EQ(*connected, existing);
    EXPECT_EQ(d.relationship(existing).kind.access, c.after);
    EXPECT_EQ(d.model.relationships.size(), 1u);
  }
}

TEST(DmnRequirements, KnowledgeAuthorityAndAssociationMapByTheirTable) {
  struct Case {
    DmnRequirement requirement;
    ElementType from;
    ElementType to;
    // Either the mapping expected or, when empty, a sign that the refusal text in the next field
    // applies.
    std::optional<RequirementMapping> mapping;
    std::string refusal;
  };
  const std::string knowledge =
      "Een knowledge requirement loopt van een kennismodel of decision service naar een decision of "
      "kennismodel";
  const std::string authority =
      "Een authority requirement loopt vanuit een knowledge source (naar een decision, kennismodel, input "
      "data of "
      "bron)";
  // The flag tells whether source and target are exchanged when the relationship is stored.
  auto of = [](RelationshipKind k, bool reversed) {
    return RequirementMapping{RelationshipType::of(k), reversed};
  };
  // A requirement can be refused on two grounds. Most refusals here come from the kinds of the
  // ends and quote the general rule. Requirement to Stakeholder has a fitting start, but the
  // Realization it would need is not allowed in ArchiMate; its message names Stakeholder first
  // because the relationship would be stored reversed. Between two knowledge sources the result is
  // an Influence in the drawn direction instead.
  const std::vector<Case> cases = {
      {KnowledgeRequirement, Function, Process, of(RelationshipKind::Serving, false), ""},
      {KnowledgeRequirement, Service, Function, of(RelationshipKind::Serving, false), ""},
      {KnowledgeRequirement, Process, Process, std::nullopt, knowledge},
      {KnowledgeRequirement, Function, BusinessObject, std::nullopt, knowledge},
      {AuthorityRequirement, Requirement, Process, of(RelationshipKind::Realization, true), ""},
      {AuthorityRequirement, Principle, BusinessObject, of(RelationshipKind::Realization, true), ""},
      {AuthorityRequirement, Requirement, Principle, of(RelationshipKind::Influence, false), ""},
      {AuthorityRequirement, Process, Requirement, std::nullopt, authority},
      {AuthorityRequirement, Requirement, Stakeholder, std::nullopt,
       "Authority requirement: een Realization van Stakeholder naar Requirement mag niet in ArchiMate"},
      {Association, Stakeholder, Junction, RequirementMapping{RelationshipType::association(false), false},
       ""},
  };
  for (const Case& c : cases) {
    Result<RequirementMapping> mapping = dmn_requirement_mapping(c.requirement, c.from, c.to);
    if (c.mapping) {
      ASSERT_TRUE(mapping) << mapping.error();
      EXPECT_EQ(*mapping, *c.mapping);
    } else {
      ASSERT_FALSE(mapping);
      EXPECT_EQ(mapping.error(), c.refusal);
    }
    // The yes-or-no question must agree with the mapping for accepted and refused cases alike.
    EXPECT_EQ(dmn_requirement_allowed(c.requirement, c.from, c.to), c.mapping.has_value());
  }

  Drd d;
  Id source = d.add(Requirement);
  Id decision = d.add(Process);
  // The realization is stored from decision to source, reversed as the table says. The association
  // over the same pair is a relationship of its own and keeps the drawn direction.
  Result<Id> realization = connect_dmn_requirement(d.model, AuthorityRequirement, source, decision);
  ASSERT_TRUE(realization);
  EXPECT_EQ(d.relationship(*realization).source, decision);
  EXPECT_EQ(d.relationship(*realization).target, source);
  Result<Id> association = connect_dmn_requirement(d.model, Association, source, decision);
  ASSERT_TRUE(association);
  EXPECT_EQ(d.relationship(*association).kind, RelationshipType::association(false));
  EXPECT_EQ(d.relationship(*association).source, source);
}

TEST(DmnRequirements, EveryAssociationIsAllowed) {
  // Goes through the full square of element kinds, both orders and equal ends included, so a newly
  // added kind is covered too.
  for (ElementType from : all_element_types())
    for (ElementType to : all_element_types()) EXPECT_TRUE(dmn_requirement_allowed(Association, from, to));
}

TEST(DmnRequirements, DrdInputsAreWhatTheDecisionReadsAndWhatFlowsIntoIt) {
  Drd d;
  Id decision = d.add(Process, "Korting");
  Id age = d.add(DataObject, "Leeftijd");
  Id type = d.add(BusinessObject, "Klanttype");
  Id earlier = d.add(Function, "Segment");
  Id twin = d.add(BusinessObject, "Leeftijd");
  Id written = d.add(DataObject, "Verslag");
  Id later = d.add(Process, "Factuur");
  Id goal = d.add(Goal, "Doel");
  auto rel = [&](RelationshipType kind, const Id& s, const Id& t) {
    // A fatal assertion needs a function returning void and leaves only this lambda, not the test.
    ASSERT_TRUE(add_relationship(d.model, kind, s, t));
  };
  rel(RelationshipType::access_of(AccessKind::Read), decision, age);
  rel(RelationshipType::of(RelationshipKind::Flow), earlier, decision);
  // A second access to the same element must not list Leeftijd twice.
  rel(RelationshipType::access_of(AccessKind::Access), decision, age);
  rel(RelationshipType::access_of(AccessKind::ReadWrite), decision, type);
  rel(RelationshipType::access_of(AccessKind::Write), decision, written);
  rel(RelationshipType::of(RelationshipKind::Flow), decision, later);
  // A different element with the same name: names are listed once, even when two elements carry
  // them.
  rel(RelationshipType::access_of(AccessKind::Read), decision, twin);
  rel(RelationshipType::of(RelationshipKind::Realization), decision, goal);
  rel(RelationshipType::access_of(AccessKind::Read), later, type);
  // The order follows the relationships, not the elements: Segment comes before Klanttype although
  // its element was added later. What the decision writes, flows out of it or is read by another
  // decision is left out.
  EXPECT_EQ(drd_input_names(d.model, decision),
            (std::vector<std::string>{"Leeftijd", "Segment", "Klanttype"}));
  EXPECT_TRUE(drd_input_names(d.model, new_id()).empty());
}

TEST(DmnRequirements, ShapesPlaceTheirElementKindAndName) {
  EXPECT_EQ(dmn_placement(DmnKind::Decision)->kind, Process);
  EXPECT_EQ(dmn_placement(DmnKind::Decision)->name, "Beslissing");
  EXPECT_EQ(dmn_placement(DmnKind::KnowledgeSource)->kind, Requirement);
  EXPECT_EQ(dmn_placement(DmnKind::Group)->name, "Groep");
  // An annotation has no element behind it, so there is no placement to give.
  EXPECT_FALSE(dmn_placement(DmnKind::Annotation));
}

}  // namespace
}  // namespace vel::dmn_requirements_test
