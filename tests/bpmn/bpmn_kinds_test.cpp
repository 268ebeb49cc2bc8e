/*
 * Checks the BPMN kinds from lookup to drawing. The first tests read the fixed table of kinds and
 * its defaults. The placement tests then turn a kind into a model element plus a node in a view,
 * with a fresh model and view for each case. The flow tests connect elements of a shared fixture
 * and compare the returned ids, which is how they tell a reused relationship from a new one.
 */
#include "bpmn/bpmn_kinds.hpp"

#include <gtest/gtest.h>

#include "model/model_error.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel::bpmn_kinds_test {
namespace {

using enum ElementType;
using K = BpmnKind;

// Flattening the groups and comparing each value with its position shows that the values 0 to 19
// each occur once and that the enum and the groups run in the same order. A kind added to one of
// them must go to the matching place in the other, and the count of 20 must follow.
TEST(BpmnKinds, GroupsHoldEveryKindOnceInOrder) {
  std::vector<BpmnKind> walked;
  for (const auto& g : BPMN_KIND_GROUPS) walked.insert(walked.end(), g.kinds.begin(), g.kinds.end());
  ASSERT_EQ(walked.size(), 20u);
  for (std::size_t i = 0; i < walked.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(walked[i]), i);
  EXPECT_EQ(BPMN_KIND_GROUPS[0].title, "Deelnemers");
  EXPECT_EQ(BPMN_KIND_GROUPS[5].title, "Overig");
}

TEST(BpmnKinds, KindsOfAnElementTypeFollowGroupOrder) {
  struct Case {
    ElementType type;
    std::vector<BpmnKind> kinds;
  };
  // Bare names are element types and K:: names are kinds, and the two overlap: the kind DataObject
  // belongs to a BusinessObject, while the element type DataObject carries the kind DataStore. An
  // element type without a kind gives an empty list.
  const Case cases[] = {
      {Process,
       {K::Task, K::UserTask, K::ManualTask, K::ServiceTask, K::ScriptTask, K::SubProcess, K::CallActivity}},
      {Event, {K::StartEvent, K::IntermediateEvent, K::EndEvent}},
      {Junction, {K::ExclusiveGateway, K::ParallelGateway, K::InclusiveGateway}},
      {BusinessObject, {K::DataObject, K::Message}},
      {DataObject, {K::DataStore}},
      {BusinessActor, {K::Pool}},
      {Grouping, {K::Group}},
      {Artifact, {}},
      {BusinessInterface, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bpmn_kinds_for_element_type(c.type), c.kinds) << element_type_display_name(c.type);
}

// The default is not simply the first entry of the list for the type. Artifact has an empty list
// yet defaults to DataStore, and Event defaults to IntermediateEvent although StartEvent comes
// first in its list.
TEST(BpmnKinds, DefaultKindOfAnExistingElement) {
  EXPECT_EQ(default_bpmn_kind(Artifact), K::DataStore);
  EXPECT_EQ(default_bpmn_kind(Junction), K::ExclusiveGateway);
  EXPECT_EQ(default_bpmn_kind(Event), K::IntermediateEvent);
  EXPECT_EQ(default_bpmn_kind(BusinessInterface), std::nullopt);
  EXPECT_EQ(bpmn_kind_element_type(K::Annotation), std::nullopt);
  EXPECT_EQ(bpmn_kind_display_name(K::InclusiveGateway), "Inclusive gateway (OR)");
  EXPECT_EQ(bpmn_kind_hint(K::ScriptTask), "Process; toe te wijzen aan een Application Component");
}

TEST(BpmnPlacement, PlacingCreatesTheElementOfTheKind) {
  struct Case {
    BpmnKind kind;
    ElementType type;
    std::string name;
    bool or_junction;
  };
  // Exclusive and inclusive gateways both become a Junction with or_junction set, so the element
  // alone cannot tell them apart; the kind kept on the node does. Events and gateways start with
  // an empty name.
  const Case cases[] = {
      {K::Pool, BusinessActor, "Deelnemer", false},
      {K::Lane, Role, "Rol", false},
      {K::UserTask, Process, "Taak", false},
      {K::CallActivity, Process, "Proces", false},
      {K::EndEvent, Event, "", false},
      {K::ParallelGateway, Junction, "", false},
      {K::ExclusiveGateway, Junction, "", true},
      {K::InclusiveGateway, Junction, "", true},
      {K::DataStore, DataObject, "Gegevensopslag", false},
      {K::Group, Grouping, "Groep", false},
  };
  for (const auto& c : cases) {
    Model model;
    Diagram view = new_diagram("p");
    Rect rect{{10, 20}, {130, 90}};
    std::optional<Id> id = place_bpmn_shape(model, view, c.kind, rect);
    ASSERT_TRUE(id);
    const Element* e = find_element(model, *id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, c.type);
    EXPECT_EQ(e->name, c.name);
    EXPECT_EQ(e->or_junction, c.or_junction);
    const vel::Node* node = find_node(view, *id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->bpmn, c.kind);
    EXPECT_EQ(node->rect, rect);
  }
}

// The missing id is the normal outcome here, not a failure: an annotation has no element type, so
// there is no element to return, but a note with a default text is still added to the view.
TEST(BpmnPlacement, AnnotationIsANoteOnly) {
  Model model;
  Diagram view = new_diagram("p");
  EXPECT_EQ(place_bpmn_shape(model, view, K::Annotation, {{0, 0}, {100, 40}}), std::nullopt);
  EXPECT_TRUE(model.elements.empty());
  EXPECT_TRUE(view.nodes.empty());
  ASSERT_EQ(view.notes.size(), 1u);
  EXPECT_EQ(view.notes[0].text, "Toelichting");
}

// Members are initialised in the order they are declared, so model has to stay above the ids that
// are made by adding elements to it.
struct BpmnFlowTest : ::testing::Test {
  Model model;
  Id task = add_element(model, Process, "Taak");
  Id other = add_element(model, Process, "Andere");
  Id pool = add_element(model, BusinessActor, "Klant");
  Id data = add_element(model, BusinessObject, "Order");
  Id artifact = add_element(model, Artifact, "Bestand");

  Result<Id> draw(BpmnFlowTool tool, const Id& a, const Id& b) {
    return connect_bpmn_flow(model, tool, a, b);
  }
  // The id must belong to a relationship in the model, because the lookup result is dereferenced
  // straight away.
  AccessKind access_of(const Id& r) { return find_relationship(model, r)->kind.access; }
};

TEST_F(BpmnFlowTest, DataAssociationBothWaysBecomesOneReadWriteAccess) {
  auto write = draw(BpmnFlowTool::DataAssociation, task, data);
  ASSERT_TRUE(write);
  EXPECT_EQ(access_of(*write), AccessKind::Write);
  // Drawing the same direction again returns the existing id and leaves the access at Write.
  EXPECT_EQ(*draw(BpmnFlowTool::DataAssociation, task, data), *write);
  EXPECT_EQ(access_of(*write), AccessKind::Write);

  // The opposite direction means Read, which merges with the existing Write into ReadWrite. The
  // relationship keeps running from the activity to the data, whichever way the flow was drawn.
  auto read = draw(BpmnFlowTool::DataAssociation, data, task);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, *write);
  EXPECT_EQ(access_of(*write), AccessKind::ReadWrite);
  ASSERT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(model.relationships[0].source, task);
  EXPECT_EQ(model.relationships[0].target, data);
}

TEST_F(BpmnFlowTest, DataAssociationTakesOverAnUnspecifiedAccess) {
  // A plain Access says nothing about direction, so the drawn direction replaces it: the result is
  // Read, not a merge into ReadWrite.
  Id plain = *add_relationship(model, RelationshipType::access_of(AccessKind::Access), task, data);
  EXPECT_EQ(*draw(BpmnFlowTool::DataAssociation, data, task), plain);
  EXPECT_EQ(access_of(plain), AccessKind::Read);
}

TEST_F(BpmnFlowTest, RefusalsChangeNothing) {
  const std::string pair_refusal =
      "Een data-associatie loopt tussen een activiteit of event en een data-object";
  struct Case {
    BpmnFlowTool tool;
    Id a;
    Id b;
    std::string message;
  };
  // The cases cover a wrong partner for the data, two data-like ends without an activity, an id
  // that was never added to the model, and a pair for which Triggering is not allowed. The last
  // message is the name of the tool followed by the formatted model error.
  const Case cases[] = {
      {BpmnFlowTool::DataAssociation, task, pool, pair_refusal},
      {BpmnFlowTool::DataAssociation, data, artifact, pair_refusal},
      {BpmnFlowTool::SequenceFlow, task, new_id(), "element bestaat niet"},
      {BpmnFlowTool::SequenceFlow, data, task,
       "Sequence flow: " + format_model_error(NotAllowed{
                               BusinessObject, Process, RelationshipType::of(RelationshipKind::Triggering)})},
  };
  for (const auto& c : cases) {
    auto r = draw(c.tool, c.a, c.b);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.message);
    EXPECT_TRUE(model.relationships.empty());
  }
}

// Reuse needs the same kind, source and target. The five relationships at the end are the two
// sequence flows, the message flow, the directed association and the undirected one.
TEST_F(BpmnFlowTest, FlowsReuseTheSameDirectionOnly) {
  Id first = *draw(BpmnFlowTool::SequenceFlow, task, other);
  EXPECT_EQ(*draw(BpmnFlowTool::SequenceFlow, task, other), first);
  Id back = *draw(BpmnFlowTool::SequenceFlow, other, task);
  EXPECT_NE(back, first);
  EXPECT_EQ(find_relationship(model, first)->kind, RelationshipType::of(RelationshipKind::Triggering));

  // The pair already has a Triggering, but a message flow is stored as a Flow and therefore gets a
  // relationship of its own.
  Id message = *draw(BpmnFlowTool::MessageFlow, task, other);
  EXPECT_EQ(find_relationship(model, message)->kind.kind, RelationshipKind::Flow);

  // The association tool accepts an existing directed association in the drawn direction, while
  // drawing the other way creates a new, undirected one.
  Id directed = *add_relationship(model, RelationshipType::association(true), task, pool);
  EXPECT_EQ(*draw(BpmnFlowTool::Association, task, pool), directed);
  Id undirected = *draw(BpmnFlowTool::Association, pool, task);
  EXPECT_FALSE(find_relationship(model, undirected)->kind.directed);
  EXPECT_EQ(model.relationships.size(), 5u);
}

}  // namespace
}  // namespace vel::bpmn_kinds_test
