/*
 * Checks what happens when a node is dropped on another node or on empty canvas, for each notation
 * the view can have here. A drop may set the node's parent, pick or create the relationship that
 * stands for the nesting, and add, keep or remove the connection for it. reparent_node returns a
 * message when it refuses and nothing otherwise, but a drop without a message may still leave the
 * parent unset. The tests therefore check the node, the model and the connections separately.
 */
#include "canvas/gestures/containers.hpp"

#include <gtest/gtest.h>

#include "model/operations/relationship_operations.hpp"
#include "model/view_builder.hpp"

namespace vel::containers_test {
namespace {

using enum ElementType;
using K = BpmnKind;
using test::put_node;

struct ContainerTest : ::testing::Test {
  Document doc = new_document();
  Diagram& view = doc.diagrams.front();

  // Creates an element and its node together, then sets the BPMN or DMN kind on the node, since
  // that kind belongs to the shape in this view and not to the element.
  Id put(ElementType type, Rect rect = {{0, 0}, {100, 60}}, std::optional<BpmnKind> bpmn = std::nullopt,
         std::optional<DmnKind> dmn = std::nullopt) {
    Id id = add_element(doc.model, type, "x");
    vel::Node& n = put_node(view, id, rect);
    n.bpmn = bpmn;
    n.dmn = dmn;
    return id;
  }
  // Passes Manual as the default routing, a value the BPMN, DMN and ERD tests do not expect back,
  // so they show that those notations choose their own. The keep list names relationships that
  // must survive in the model.
  std::optional<std::string> drop(const Id& e, std::optional<Id> target, std::vector<Id> keep = {}) {
    return reparent_node(Routing::Manual, doc, view, e, target, keep);
  }
  const vel::Node& node(const Id& id) { return *find_node(view, id); }
  // Gives null when the node has no nesting. The pointer leads into the model, so use it before
  // the next drop, which may add or remove relationships.
  const Relationship* nesting(const Id& id) {
    return node(id).nesting ? find_relationship(doc.model, *node(id).nesting) : nullptr;
  }
};

TEST_F(ContainerTest, ArchiMateNestsByTheFirstAllowedKind) {
  Id actor = put(BusinessActor);
  Id object = put(BusinessObject);
  Id group = put(Grouping);
  Id process = put(Process);
  EXPECT_EQ(drop(actor, object),
            "Business Actor kan niet in Business Object genest worden: geen toegestane relatie");
  EXPECT_EQ(node(actor).parent, std::nullopt);

  ASSERT_EQ(drop(process, group), std::nullopt);
  EXPECT_EQ(node(process).parent, group);
  EXPECT_EQ(nesting(process)->kind.kind, RelationshipKind::Aggregation);
  // The nesting relationship has a connection in the view even while the node lies inside its
  // container.
  EXPECT_EQ(find_connection(view, nesting(process)->id)->routing, Routing::Manual);

  Id assignment =
      *add_relationship(doc.model, RelationshipType::of(RelationshipKind::Assignment), actor, process);
  // An assignment from actor to process already exists, so the move from the group to the actor
  // takes it up as the nesting instead of making another relationship.
  ASSERT_EQ(drop(process, actor), std::nullopt);
  EXPECT_EQ(node(process).nesting, assignment);

  // Out onto empty canvas: the nesting shows as a line and stays in the model.
  ASSERT_EQ(drop(process, std::nullopt), std::nullopt);
  EXPECT_EQ(node(process).parent, std::nullopt);
  EXPECT_NE(find_relationship(doc.model, assignment), nullptr);
  EXPECT_NE(find_connection(view, assignment), nullptr);
}

TEST_F(ContainerTest, DroppingOnTheSameContainerChangesNothing) {
  Id group = put(Grouping);
  Id process = put(Process);
  drop(process, group);
  // Copies the whole document so that the comparison catches any side effect, such as a second
  // relationship, a changed rectangle or a reordered node.
  const Document before = doc;
  EXPECT_EQ(drop(process, group), std::nullopt);
  EXPECT_EQ(doc, before);
}

TEST_F(ContainerTest, BpmnTaskLeavingItsLaneLosesTheAssignmentUnlessDrawnElsewhere) {
  view.notation = Notation::Bpmn;
  Id pool = put(BusinessActor, {{0, 0}, {640, 220}}, K::Pool);
  Id lane = put(Role, {{30, 0}, {640, 110}}, K::Lane);
  Id other_lane = put(Role, {{30, 110}, {640, 220}}, K::Lane);
  Id task = put(Process, {{100, 20}, {220, 90}}, K::Task);
  ASSERT_EQ(drop(lane, pool), std::nullopt);
  // The lane was put down with a bottom edge of 110 and is stretched to the pool's 220.
  EXPECT_EQ(node(lane).rect.max.y, 220);  // the first lane fills the pool
  ASSERT_EQ(drop(other_lane, lane), std::nullopt);
  EXPECT_EQ(node(other_lane).parent, pool);  // a lane dropped on a lane joins its pool
  EXPECT_EQ(node(other_lane).rect.max.y, 220);

  ASSERT_EQ(drop(task, lane), std::nullopt);
  // Held as a copy of the id, because the next drop replaces the node's nesting and deletes this
  // relationship from the model.
  Id first = *node(task).nesting;
  EXPECT_EQ(nesting(task)->kind.kind, RelationshipKind::Assignment);
  EXPECT_EQ(find_connection(view, first)->routing, Routing::Orthogonal);
  ASSERT_EQ(drop(task, other_lane), std::nullopt);
  EXPECT_EQ(find_relationship(doc.model, first), nullptr);
  EXPECT_EQ(nesting(task)->source, other_lane);

  Id second = *node(task).nesting;
  // The kept assignment stays in the model but gets no connection in this view. That differs from
  // the ArchiMate case, where leaving the container shows the relationship as a line.
  ASSERT_EQ(drop(task, std::nullopt, {second}), std::nullopt);
  EXPECT_NE(find_relationship(doc.model, second), nullptr);
  EXPECT_EQ(find_connection(view, second), nullptr);
}

TEST_F(ContainerTest, BpmnShapesWithoutAFittingRelationshipNestSilently) {
  view.notation = Notation::Bpmn;
  Id pool = put(BusinessActor, {{0, 0}, {640, 220}}, K::Pool);
  Id other_pool = put(BusinessActor, {{0, 0}, {640, 220}}, K::Pool);
  Id event = put(Event, {{0, 0}, {40, 40}}, K::StartEvent);
  Id task = put(Process, {{0, 0}, {120, 70}}, K::Task);
  Id lane = put(Role, {{0, 0}, {600, 110}}, K::Lane);
  // Three outcomes without a message: a pool stays outside another pool, a task gets the event as
  // its parent but no nesting relationship, and a lane stays outside a task. None of them may
  // create a relationship.
  EXPECT_EQ(drop(other_pool, pool), std::nullopt);
  EXPECT_EQ(node(other_pool).parent, std::nullopt);
  EXPECT_EQ(drop(task, event), std::nullopt);
  EXPECT_EQ(node(task).parent, event);
  EXPECT_EQ(node(task).nesting, std::nullopt);
  EXPECT_EQ(drop(lane, task), std::nullopt);
  EXPECT_EQ(node(lane).parent, std::nullopt);
  EXPECT_TRUE(doc.model.relationships.empty());
}

TEST_F(ContainerTest, DmnDecisionServiceRealizedByItsDecisions) {
  view.notation = Notation::Dmn;
  Id service = put(Service, {{0, 0}, {260, 200}}, std::nullopt, DmnKind::DecisionService);
  Id decision = put(Process, {{10, 10}, {150, 70}}, std::nullopt, DmnKind::Decision);
  Id input = put(BusinessObject, {{10, 100}, {140, 146}}, std::nullopt, DmnKind::InputData);
  // Input data may lie inside the service, but no relationship is made for it; only the parent is
  // set.
  ASSERT_EQ(drop(input, service), std::nullopt);
  EXPECT_EQ(node(input).parent, service);
  EXPECT_EQ(node(input).nesting, std::nullopt);
  ASSERT_EQ(drop(decision, service), std::nullopt);
  EXPECT_EQ(nesting(decision)->kind.kind, RelationshipKind::Realization);
  // The contained decision is the source here, whereas in a BPMN lane the container is the source
  // of the assignment.
  EXPECT_EQ(nesting(decision)->source, decision);
  EXPECT_EQ(find_connection(view, nesting(decision)->id)->routing, Routing::Straight);
  EXPECT_EQ(drop(service, decision), std::nullopt);  // a decision service lies in nothing
  EXPECT_EQ(node(service).parent, std::nullopt);
}

TEST_F(ContainerTest, OrgChartDropHangsUnderTheDepartment) {
  view.notation = Notation::Organigram;
  Id d = put(BusinessActor, {{0, 0}, {160, 60}});
  Id f = put(Role, {{500, 500}, {640, 540}});
  ASSERT_EQ(drop(f, d), std::nullopt);
  EXPECT_EQ(node(f).parent, std::nullopt);  // org charts keep the hierarchy in connections only
  // The size of 140 by 40 is kept. The new top, 70, is 10 below the department's bottom edge at
  // 60, and the new left, 92, is 12 to the right of its centre at 80.
  EXPECT_EQ(node(f).rect, (Rect{{92, 70}, {232, 110}}));
  EXPECT_EQ(drop(f, std::nullopt), std::nullopt);  // empty canvas: it keeps its department
  EXPECT_EQ(view.connections.size(), 1u);
  // The hierarchy runs one way: a function can hang under a department, but the reverse is refused
  // with a message.
  EXPECT_EQ(drop(d, f), "Een Afdeling kan niet onder een Functie hangen");
}

TEST_F(ContainerTest, ErdTableIntoItsDatabase) {
  view.notation = Notation::Erd;
  Id db = put(DataObject, {{0, 0}, {420, 260}});
  Id table = put(Artifact, {{20, 40}, {220, 91}});
  ASSERT_EQ(drop(table, db), std::nullopt);
  EXPECT_EQ(node(table).parent, db);
  // The table gets both a parent and a drawn connection, with orthogonal routing in place of the
  // Manual default passed in.
  EXPECT_EQ(find_connection(view, *node(table).nesting)->routing, Routing::Orthogonal);
}

TEST(PoolLanes, OrderedByTopEdge) {
  Id pool = new_id();
  std::vector<vel::Node> nodes;
  Id low = new_id();
  Id high = new_id();
  Id same = new_id();
  nodes.push_back({low, {{0, 200}, {1, 300}}, pool, {}, K::Lane, {}});
  // Lies in the same pool and has the highest top edge, 0, yet must not appear in the result
  // because it is not a lane.
  nodes.push_back({new_id(), {{0, 0}, {1, 1}}, pool, {}, K::Task, {}});
  nodes.push_back({high, {{0, 100}, {1, 200}}, pool, {}, K::Lane, {}});
  nodes.push_back({same, {{0, 100}, {1, 200}}, pool, {}, K::Lane, {}});
  // The top edges are 100, 100 and 200. The two lanes at 100 keep their order in the vector, so
  // equal positions give a stable result.
  EXPECT_EQ(pool_lane_ids(nodes, pool), (std::vector<Id>{high, same, low}));
}

}  // namespace
}  // namespace vel::containers_test
