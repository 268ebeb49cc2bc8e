/*
 * Runs the resize, drag, drop and layout code on small hand-built views and compares the outcome
 * with worked-out numbers. Drag tests put a starting rectangle and a delta in the canvas state,
 * and the drag code writes the new positions into the view. Drops turn positions into parents and,
 * in a BPMN view, also update the relationships behind a nesting. The layouts return whether they
 * changed anything, so running one again on its own result must give false.
 */
#include "canvas/gestures/node_moves.hpp"

#include <gtest/gtest.h>

#include "canvas/placement/auto_layout.hpp"
#include "model/operations/node_hierarchy.hpp"
#include "model/view_builder.hpp"

namespace vel::node_moves_test {
namespace {

using enum ElementType;
using test::put_node;
using K = BpmnKind;

// With snapping, a delta of {33, 9} counts as {40, 0}: the right edge goes from 300 to 340 and the
// bottom stays at 200. The smallest result is 40 by 30, so a corner dragged too far stops at 300 -
// 40 = 260 and 200 - 30 = 170. Without snapping, edges still land on whole units: 110.4 gives 110
// and 200.6 gives 201.
TEST(Resize, CornerMovesBySnappedDeltaWithinTheMinimum) {
  const Rect r{{100, 100}, {300, 200}};
  struct Case {
    Corner corner;
    Point delta;
    bool snap;
    Rect expected;
  };
  const Case cases[] = {
      {Corner::BottomRight, {33, 9}, true, {{100, 100}, {340, 200}}},
      {Corner::TopRight, {-1000, 0}, true, {{100, 100}, {140, 200}}},
      {Corner::TopLeft, {500, 500}, true, {{260, 170}, {300, 200}}},  // past the opposite corner
      {Corner::BottomLeft, {10.4f, 0.6f}, false, {{110, 100}, {300, 201}}},
  };
  for (const auto& c : cases) EXPECT_EQ(resized_rect(r, c.corner, c.delta, c.snap, std::nullopt), c.expected);
  // Shrinking a container stops at its content.
  EXPECT_EQ(resized_rect(r, Corner::BottomRight, {-180, -90}, true, Rect{{110, 110}, {250, 160}}),
            (Rect{{100, 100}, {250, 160}}));
}

struct MoveTest : ::testing::Test {
  Document doc = new_document();
  // Refers into doc, so doc has to stay declared before it.
  Diagram& view = doc.diagrams.front();
  CanvasState state;
  Id put(Rect rect, std::optional<Id> parent = std::nullopt) {
    Id id = add_element(doc.model, Grouping, "g");
    put_node(view, id, rect, parent);
    return id;
  }
  Rect rect(const Id& id) { return find_node(view, id)->rect; }
  // Plays one frame of a drag. The delta is the whole distance from the rectangle at the start,
  // not a step since the last frame, so one call gives the final position.
  void drag(const Id& id, Point delta) {
    state.drag_origin = rect(id);
    state.drag_delta = delta;
    drag_nodes(state, doc, view, id);
  }
};

TEST_F(MoveTest, FirstFrameSnapsTheCorner) {
  Id a = put({{13, 7}, {113, 67}});
  drag(a, {0, 0});
  EXPECT_EQ(rect(a).min, (Point{20, 0}));
  state.snap_to_grid = false;
  Id b = put({{13, 7}, {113, 67}});
  drag(b, {0.4f, 0});
  EXPECT_EQ(rect(b).min, (Point{13, 7}));
}

// Inner is selected and also lies in the selected outer, so moving it for both reasons would put
// it at {220, 100} instead of {120, 60}. A bend point moves only when both ends of its connection
// do: {300, 500} becomes {400, 540}, while the connection to the unselected outside keeps {800,
// 800}.
TEST_F(MoveTest, MultiSelectionMovesNestedNodesOnceAndBendPointsBetweenMovedNodes) {
  Id outer = put({{0, 0}, {400, 300}});
  Id inner = put({{20, 20}, {120, 80}}, outer);
  Id loose = put({{600, 0}, {700, 60}});
  Id outside = put({{1000, 1000}, {1100, 1060}});
  Model& m = doc.model;
  Id between = test::put_relationship(m, RelationshipKind::Association, inner, loose);
  Id out = test::put_relationship(m, RelationshipKind::Association, loose, outside);
  view.connections.push_back({between, Routing::Manual, {{300, 500}}});
  view.connections.push_back({out, Routing::Manual, {{800, 800}}});
  state.multi_selection = {inner, outer, loose};
  drag(loose, {100, 40});
  EXPECT_EQ(rect(outer).min, (Point{100, 40}));
  EXPECT_EQ(rect(inner).min, (Point{120, 60}));
  EXPECT_EQ(rect(loose).min, (Point{700, 40}));
  EXPECT_EQ(find_connection(view, between)->bendpoints[0], (Point{400, 540}));
  EXPECT_EQ(find_connection(view, out)->bendpoints[0], (Point{800, 800}));
  EXPECT_EQ(top_level_selected_nodes(state.multi_selection, view), (std::vector<Id>{outer, loose}));
}

// The dragged node takes its container from the pointer, the other selected nodes from their own
// centres: {250, 250} lies in left, and {550, 50}, the centre of b, in right.
TEST_F(MoveTest, DroppedNodesNestUnderThePointerAndTheirCentres) {
  Id left = put({{0, 0}, {300, 300}});
  Id right = put({{500, 0}, {800, 300}});
  Id a = put({{20, 20}, {80, 80}});
  Id b = put({{520, 20}, {580, 80}});
  state.multi_selection = {a, b};
  nest_dropped_nodes(state, doc, view, a, {250, 250}, {});
  EXPECT_EQ(find_node(view, a)->parent, left);
  EXPECT_EQ(find_node(view, b)->parent, right);
  EXPECT_EQ(state.status, std::nullopt);
  state.status = "oud";
  // Node a still lies over left, so it is the pointer alone that takes it out.
  nest_dropped_nodes(state, doc, view, a, {2000, 2000}, {});  // on empty canvas: out of its container
  EXPECT_EQ(find_node(view, a)->parent, std::nullopt);
  EXPECT_EQ(state.status, std::nullopt);
}

// Tasks dropped together out of a pool give the document that dropping them one by one gives: a nesting
// another view draws stays in the model, every record with the id of a nesting that ends leaves it, and a
// task moved into another pool takes the assignment it already has.
TEST(DropOutOfContainer, TogetherAsOneByOne) {
  Document doc = new_document();
  Model& m = doc.model;
  Diagram& view = doc.diagrams.front();
  view.notation = Notation::Bpmn;
  const Id pool = add_element(m, BusinessActor, "P"), other = add_element(m, BusinessActor, "Q");
  put_node(view, pool, {{0, 0}, {400, 200}}).bpmn = K::Pool;
  put_node(view, other, {{0, 400}, {400, 600}}).bpmn = K::Pool;
  std::vector<Id> tasks;
  // The first two places are outside both pools. The third is inside Q although its task starts as
  // a child of P, so that task changes pools.
  const Rect places[] = {{{600, 20}, {700, 80}}, {{800, 20}, {900, 80}}, {{100, 420}, {200, 480}}};
  for (const Rect& place : places) {
    const Id task = add_element(m, Process, "t");
    const Id nesting = test::put_relationship(m, RelationshipKind::Assignment, pool, task);
    vel::Node& placed = put_node(view, task, place, pool);
    placed.bpmn = K::Task;
    placed.nesting = nesting;
    view.connections.push_back({nesting});
    tasks.push_back(task);
  }
  const Id drawn_elsewhere = find_node(view, tasks[1])->nesting.value();
  // Third from the end is the first task's nesting, as the loop added one relationship per task.
  // The copy keeps its id but gets another source, so ending that nesting has to remove two
  // records.
  Relationship duplicate = m.relationships[m.relationships.size() - 3];
  duplicate.source = other;
  m.relationships.insert(m.relationships.begin(), duplicate);  // shares the first task's nesting id
  test::put_relationship(m, RelationshipKind::Assignment, other, tasks[2]);

  Document together = doc, one_by_one = doc;
  CanvasState state;
  state.multi_selection = tasks;
  // {650, 50} is the centre of the first task, the same point the run below passes for it, so both
  // runs get equal input.
  nest_dropped_nodes(state, together, together.diagrams.front(), tasks[0], {650, 50},
                     std::span(&drawn_elsewhere, 1));
  for (const Id& task : tasks) {
    CanvasState alone;
    Diagram& v = one_by_one.diagrams.front();
    nest_dropped_nodes(alone, one_by_one, v, task, find_node(v, task)->rect.center(),
                       std::span(&drawn_elsewhere, 1));
  }
  EXPECT_EQ(together, one_by_one);
  // Five relationships become two. The first nesting goes together with its duplicate, and the
  // third goes when its task moves to Q; the second, drawn elsewhere, and the assignment from Q
  // stay.
  EXPECT_EQ(together.model.relationships.size(), doc.model.relationships.size() - 3);
  EXPECT_TRUE(find_relationship(together.model, drawn_elsewhere));
  EXPECT_EQ(find_node(together.diagrams.front(), tasks[2])->parent, other);
}

TEST_F(MoveTest, CyclicParentLinksDoNotHangTheSelectionWalk) {
  Id a = put({{0, 0}, {10, 10}});
  Id b = put({{0, 0}, {10, 10}}, a);
  // Now a and b are each other's parent. With both selected, each has a selected ancestor and
  // neither is top level. With only a selected, the walk comes back to a itself, which does not
  // count as an ancestor.
  find_node_mut(view, a)->parent = b;
  EXPECT_EQ(top_level_selected_nodes(IndexedIds({a, b}), view), (std::vector<Id>{}));
  EXPECT_EQ(top_level_selected_nodes(IndexedIds({a}), view), (std::vector<Id>{a}));
}

TEST_F(MoveTest, ASelectionOfMoreElementsThanTheViewHasNodesKeepsItsOrder) {
  Id outer = put({{0, 0}, {400, 300}});
  Id inner = put({{20, 20}, {120, 80}}, outer);
  Id loose = put({{600, 0}, {700, 60}});
  std::vector<Id> selection{loose};
  for (int i = 0; i < 5; ++i) selection.push_back(new_id());  // elements without a node here
  selection.push_back(inner);
  selection.push_back(outer);
  EXPECT_EQ(top_level_selected_nodes(IndexedIds(selection), view), (std::vector<Id>{loose, outer}));
}

// The lanes are 110 high each and fill the pool's 220 exactly, so the view starts out laid out and
// a change comes only from what a test alters.
struct BpmnLayoutTest : ::testing::Test {
  Diagram view = new_diagram("Proces");
  Id pool = new_id();
  Id lane1 = new_id();
  Id lane2 = new_id();
  Id task = new_id();
  void SetUp() override {
    view.notation = Notation::Bpmn;
    put_node(view, pool, {{0, 0}, {640, 220}}).bpmn = K::Pool;
    put_node(view, lane1, {{30, 0}, {640, 110}}, pool).bpmn = K::Lane;
    put_node(view, lane2, {{30, 110}, {640, 220}}, pool).bpmn = K::Lane;
    put_node(view, task, {{100, 20}, {220, 90}}, lane1).bpmn = K::Task;
  }
  Rect rect(const Id& id) { return find_node(view, id)->rect; }
};

TEST_F(BpmnLayoutTest, LaidOutViewStaysAsItIs) {
  EXPECT_FALSE(layout_bpmn_view(view, Selection::none()));
}

TEST_F(BpmnLayoutTest, APoolMovedBy100TakesItsLanesAlong) {
  move_descendants(view, pool, {100, 100});
  EXPECT_FALSE(layout_bpmn_view(view, Selection::none()));
  EXPECT_EQ(rect(lane1).min, (Point{130, 100}));
  EXPECT_EQ(rect(task).min, (Point{200, 120}));
}

// The last lane takes up the difference: with the pool's bottom at 320 it becomes 210 high. A
// bottom at 120 would leave it 10, under the floor of 60, so the pool ends at 110 + 60 = 170
// instead.
TEST_F(BpmnLayoutTest, ATallerPoolGrowsItsLastLaneNeverBelowItsFloor) {
  find_node_mut(view, pool)->rect.max.y = 320;
  EXPECT_TRUE(layout_bpmn_view(view, Selection::element(pool)));
  EXPECT_EQ(rect(lane2), (Rect{{30, 110}, {640, 320}}));
  EXPECT_EQ(rect(pool).max.y, 320);
  find_node_mut(view, pool)->rect.max.y = 120;
  layout_bpmn_view(view, Selection::element(pool));
  EXPECT_EQ(rect(lane2).height(), 60);
  EXPECT_EQ(rect(pool).max.y, 170);
}

// The other pool overlaps the first, which ends at 220, so it moves down to 220 + 40 = 260 and
// keeps its height of 200.
TEST_F(BpmnLayoutTest, AWiderLaneWidensEveryPoolAndPoolsStack40Apart) {
  Id other = new_id();
  put_node(view, other, {{0, 100}, {500, 300}}).bpmn = K::Pool;
  find_node_mut(view, lane1)->rect.max.x = 800;
  EXPECT_TRUE(layout_bpmn_view(view, Selection::element(lane1)));
  EXPECT_EQ(rect(pool).max.x, 800);
  EXPECT_EQ(rect(lane2).max.x, 800);
  EXPECT_EQ(rect(other), (Rect{{0, 260}, {800, 460}}));
  EXPECT_FALSE(layout_bpmn_view(view, Selection::element(lane1)));
}

TEST(AutoLayouts, OnlyBpmnAndErdViewsAreLaidOut) {
  Document doc = new_document();
  Id table = add_element(doc.model, Artifact, "t");
  put_node(doc.diagrams.front(), table, {{0, 0}, {80, 80}});
  EXPECT_FALSE(run_automatic_layouts(doc));  // an ArchiMate view
  doc.diagrams.front().notation = Notation::Erd;
  EXPECT_TRUE(run_automatic_layouts(doc));
  EXPECT_EQ(find_node(doc.diagrams.front(), table)->rect, (Rect{{0, 0}, {120, 51}}));
  EXPECT_FALSE(run_automatic_layouts(doc));
}

}  // namespace
}  // namespace vel::node_moves_test
