/*
 * Follows a relationship from the chooser that offers it, through its creation in the model, to
 * the connection drawn for it in the view. Opening the chooser fills state with the allowed
 * candidates, and creating one adds the relationship and its connection and selects it. The last
 * two tests go the other way: relationships already exist in the model, an element is placed on a
 * BPMN or DMN view, and only the fitting ones become connections. Those tests compare ids in
 * order, so the sequence of connections matters as well as their presence.
 */
#include "canvas/connections/relationship_creation.hpp"

#include <gtest/gtest.h>

#include "canvas/canvas_view_fixture.hpp"
#include "model/relationship_rules.hpp"

namespace vel::relationship_creation_test {
namespace {

using enum ElementType;
using enum RelationshipKind;
using test::put_node;

struct RelationshipCreation : test::CanvasViewFixture {
  Id add(ElementType type, const char* name) { return add_shown(type, name); }
  // Gives relationship ids in the order the view stores its connections, so comparing against a
  // vector also catches a wrong order or a duplicate.
  std::vector<Id> connected() const {
    std::vector<Id> out;
    for (const auto& c : view.connections) out.push_back(c.relationship);
    return out;
  }
};

// Keeps only the kind and drops the access and directed values, so it suits checks on order but
// cannot tell two access variants apart.
std::vector<RelationshipKind> kinds_of(const std::vector<RelationshipType>& types) {
  std::vector<RelationshipKind> out;
  for (const auto& t : types) out.push_back(t.kind);
  return out;
}

TEST_F(RelationshipCreation, ChooserOffersTheAllowedKindsInItsOwnOrderAndTheChoiceIsMade) {
  const Id actor = add(BusinessActor, "Klant");
  const Id role = add(Role, "Koper");
  // A leftover status is planted so that the later check proves that opening the chooser clears
  // it. The default routing is set to show up in the connection made further down.
  state.status = "oud";
  state.default_routing = Routing::Orthogonal;
  open_relationship_chooser(state, doc.model, actor, role, Point{300, 200});
  ASSERT_TRUE(state.relationship_chooser);
  // This refers into the optional held by state, so it is valid only as long as the chooser is
  // neither reset nor replaced.
  const RelationshipChooser& chooser = *state.relationship_chooser;
  EXPECT_EQ(kinds_of(chooser.candidates),
            (std::vector<RelationshipKind>{Assignment, Serving, Triggering, Flow, Association}));
  EXPECT_EQ(chooser.source, actor);
  EXPECT_EQ(chooser.target, role);
  EXPECT_EQ(chooser.position, (Point{300, 200}));
  EXPECT_EQ(chooser.frames, 0);
  EXPECT_FALSE(state.status);

  state.multi_selection = {actor, role};
  // Index 1 is Serving, the second kind in the list checked above. The multi-selection was filled
  // just before so that its clearing can be observed; the new relationship takes over as the
  // single selection.
  ASSERT_TRUE(create_connection_relationship(state, doc.model, view, chooser.candidates[1], actor, role));
  ASSERT_EQ(doc.model.relationships.size(), 1u);
  const Relationship& made = doc.model.relationships[0];
  EXPECT_EQ(made.kind, RelationshipType::of(Serving));
  EXPECT_EQ(made.source, actor);
  ASSERT_EQ(view.connections.size(), 1u);
  EXPECT_EQ(view.connections[0], (Connection{made.id, Routing::Orthogonal, {}}));
  EXPECT_EQ(state.selection, Selection::relationship(made.id));
  EXPECT_TRUE(state.multi_selection.empty());
}

TEST_F(RelationshipCreation, CandidatesCarryOnlyTheirPlainSubValues) {
  // Each candidate carries the plain access kind and no direction, whatever its relationship kind,
  // so a choice never brings in a variant such as Read, Write or a directed association.
  for (const RelationshipType& t : relationship_chooser_candidates) {
    EXPECT_EQ(t.access, AccessKind::Access);
    EXPECT_FALSE(t.directed);
  }
  const Id process = add(Process, "Bestellen");
  const Id data = add(BusinessObject, "Order");
  // Without a position the chooser still opens and falls back to (0, 0).
  open_relationship_chooser(state, doc.model, process, data, std::nullopt);
  ASSERT_TRUE(state.relationship_chooser);
  EXPECT_EQ(state.relationship_chooser->position, (Point{0, 0}));
  const auto& offered = state.relationship_chooser->candidates;
  EXPECT_NE(std::find(offered.begin(), offered.end(), RelationshipType::access_of(AccessKind::Access)),
            offered.end());
}

TEST_F(RelationshipCreation, ChooserStaysShutForAMissingEndAndAnOpenOneIsReplaced) {
  const Id actor = add(BusinessActor, "Klant");
  const Id role = add(Role, "Koper");
  // A fresh id belongs to no element. Each end is tried as the missing one, since a check on only
  // the source or only the target would pass one of these calls.
  open_relationship_chooser(state, doc.model, actor, new_id(), Point{1, 1});
  open_relationship_chooser(state, doc.model, new_id(), role, Point{1, 1});
  EXPECT_FALSE(state.relationship_chooser);

  open_relationship_chooser(state, doc.model, actor, role, Point{1, 1});
  // A count of 9 must not survive the replacement. Had it done so, the press protection that
  // depends on a count of 0 would be missing for the newly opened chooser.
  state.relationship_chooser->frames = 9;
  open_relationship_chooser(state, doc.model, role, actor, Point{5, 5});
  EXPECT_EQ(state.relationship_chooser->source, role);
  EXPECT_EQ(state.relationship_chooser->frames, 0);
}

TEST(RelationshipChooser, EveryPairOfTypesOffersSomethingAndTheRefusalNamesBothTypes) {
  const std::vector<RelationshipType> all(relationship_chooser_candidates.begin(),
                                          relationship_chooser_candidates.end());
  // Walks every ordered pair, including a type with itself, because the rules depend on direction.
  // If a pair had no candidate, the chooser would have nothing to offer for it.
  for (ElementType s : all_element_types())
    for (ElementType t : all_element_types())
      EXPECT_FALSE(filter_allowed_relationship_types(all, s, t).empty()) << static_cast<int>(s);
  EXPECT_EQ(no_allowed_relationship_text(BusinessObject, Junction),
            "Geen relatie toegestaan van Business Object naar Junction");
}

TEST_F(RelationshipCreation, ARefusedDrawingSaysWhyAndChangesNothing) {
  const Id data = add(BusinessObject, "Order");
  const Id actor = add(BusinessActor, "Klant");
  // Selecting the actor first makes the later comparison meaningful: a refusal must leave an
  // existing selection alone, not merely leave it empty.
  state.selection = Selection::element(actor);
  EXPECT_FALSE(
      create_connection_relationship(state, doc.model, view, RelationshipType::of(Composition), data, actor));
  EXPECT_EQ(state.status, "Composition van Business Object naar Business Actor is niet toegestaan");
  EXPECT_EQ(state.selection, Selection::element(actor));
  EXPECT_TRUE(doc.model.relationships.empty());
  EXPECT_TRUE(view.connections.empty());

  EXPECT_FALSE(
      create_connection_relationship(state, doc.model, view, RelationshipType::of(Serving), actor, new_id()));
  // The id in the middle of the message is generated on each run, so only the text around it can
  // be compared.
  EXPECT_TRUE(state.status->starts_with("element ") && state.status->ends_with(" bestaat niet"));
}

TEST_F(RelationshipCreation, DrawingTwiceMakesTwoRelationships) {
  const Id actor = add(BusinessActor, "Klant");
  const Id role = add(Role, "Koper");
  // Creation does not look for an equal relationship: the same kind between the same ends gives a
  // second relationship with its own connection.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(create_connection_relationship(state, doc.model, view, RelationshipType::of(Assignment),
                                               actor, role));
  EXPECT_EQ(doc.model.relationships.size(), 2u);
  EXPECT_EQ(view.connections.size(), 2u);
}

TEST_F(RelationshipCreation, AFlowElementArrivingOnABpmnViewBringsItsFlowsToWhatTheViewShows) {
  view.notation = Notation::Bpmn;
  // Added to the model only, so its relationships can be set up before it arrives on the view. The
  // element named absent stays off the view for the whole test.
  const Id task = add_element(doc.model, Process, "Taak");
  const Id data = add(BusinessObject, "Order");
  const Id start = add(Event, "Start");
  const Id lane = add(Role, "Rol");
  const Id absent = add_element(doc.model, Process, "Elders");
  const Id writes = relate(RelationshipType::access_of(AccessKind::Write), task, data);
  // Neither this nor the next relationship may be drawn: an assignment is not a flow, and the
  // triggering one leads to an element without a node.
  relate(RelationshipType::of(Assignment), lane, task);
  relate(RelationshipType::of(Triggering), task, absent);
  const Id starts = relate(RelationshipType::of(Triggering), start, task);
  const Id loop = relate(RelationshipType::of(Flow), task, task);
  put_node(view, task);
  add_connection(view, starts, Routing::Straight);

  PlacementLookups lookups(view, std::span<const Id>(&task, 1));
  add_flow_connections(doc.model, view, task, Routing::Orthogonal, lookups);
  // The connection that was there comes first and is not added twice; the new ones follow in the
  // order they were related. The loop has the task at both ends and still appears once.
  EXPECT_EQ(connected(), (std::vector<Id>{starts, writes, loop}));
  EXPECT_EQ(view.connections[1].routing, Routing::Orthogonal);
  EXPECT_EQ(view.connections[0].routing, Routing::Straight);  // an existing connection stays as it was
}

TEST_F(RelationshipCreation, AnElementArrivingOnADmnViewBringsOnlyItsRequirements) {
  view.notation = Notation::Dmn;
  const Id decision = add_element(doc.model, Process, "Beslissing");
  const Id input = add(BusinessObject, "Invoer");
  const Id output = add(DataObject, "Uitvoer");
  const Id knowledge = add(Function, "Kennismodel");
  const Id source = add(Requirement, "Bron");
  const Id junction = add(Junction, "");
  const Id group = add(Grouping, "Groep");
  const Id reads = relate(RelationshipType::access_of(AccessKind::Read), decision, input);
  relate(RelationshipType::access_of(AccessKind::Write), decision, output);
  const Id serves = relate(RelationshipType::of(Serving), knowledge, decision);
  const Id realizes = relate(RelationshipType::of(Realization), decision, source);
  relate(RelationshipType::of(Composition), decision, knowledge);
  relate(RelationshipType::of(Triggering), decision, junction);
  const Id associated = relate(RelationshipType::association(true), junction, decision);
  const Id grouped = relate(RelationshipType::association(false), group, decision);
  // The grouping is recorded as this node's nesting, and it is expected to get no line of its own.
  put_node(view, decision).nesting = grouped;
  const Id ghost = new_id();
  put_node(view, ghost);
  // The ghost has a node on the view but no element in the model, so the relationship is put
  // straight into the vector. Having a node at each end is not enough to get a connection.
  Relationship dangling{new_id(), RelationshipType::association(false), decision, ghost, "", {}, {}};
  doc.model.relationships.push_back(dangling);

  PlacementLookups lookups(view, std::span<const Id>(&decision, 1));
  add_connections_for_element(doc.model, view, decision, Routing::Straight, lookups);
  // Of the nine relationships four remain: the read access, the serving, the realization and the
  // association from the junction. The write access, composition and triggering are left out
  // although their other ends are shown.
  EXPECT_EQ(connected(), (std::vector<Id>{reads, serves, realizes, associated}));
  EXPECT_EQ(view.connections[0].routing, Routing::Straight);
}

}  // namespace
}  // namespace vel::relationship_creation_test
