/*
 * Tests the walks over a view's node hierarchy: depth, drawing order, hit testing, descendants,
 * moving, removing, content bounds and growing the ancestors. Nodes form a flat list in which each
 * may name a parent element, so children are found through these links. The later tests feed in
 * missing parents, cycles and very deep nesting, where each walk must still end with a defined
 * answer.
 */
#include "model/operations/node_hierarchy.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "model/view_builder.hpp"

namespace vel {
namespace {

using test::put_node;
using Ids = std::vector<Id>;

// A (no parent), B in A, C (no parent), D in B, in that list order.
struct Hierarchy : ::testing::Test {
  Diagram view = new_diagram("v");
  Id a = new_id(), b = new_id(), c = new_id(), d = new_id();
  void SetUp() override {
    put_node(view, a, {{0, 0}, {300, 300}});
    put_node(view, b, {{10, 10}, {200, 200}}, a);
    put_node(view, c, {{250, 250}, {400, 400}});
    put_node(view, d, {{20, 20}, {60, 60}}, b);
  }
};

TEST_F(Hierarchy, DepthsAndDrawingOrder) {
  // Sorted by depth, with list order kept inside a depth: A and C at 0, B at 1, D at 2.
  EXPECT_EQ(node_ids_by_depth(view), (Ids{a, c, b, d}));
  EXPECT_EQ(node_depth(view, a), 0u);
  EXPECT_EQ(node_depth(view, b), 1u);
  EXPECT_EQ(node_depth(view, d), 2u);
  EXPECT_EQ(node_depth(view, new_id()), 0u);
}

TEST_F(Hierarchy, ParentWithoutANodeCountsOnce) {
  view.nodes[0].parent = new_id();
  // The missing parent counts as one level, so A, B and D each sink by one while C stays at 0 and
  // comes first.
  EXPECT_EQ(node_depth(view, a), 1u);
  EXPECT_EQ(node_depth(view, d), 3u);
  EXPECT_EQ(node_ids_by_depth(view), (Ids{c, a, b, d}));
}

TEST_F(Hierarchy, PointFindsTheDeepestAndThenTheLatest) {
  EXPECT_EQ(node_at_point(view, {100, 100}, {}), b);
  const Ids excluded{b};
  EXPECT_EQ(node_at_point(view, {100, 100}, excluded), a);
  EXPECT_EQ(node_at_point(view, {300, 50}, {}), a);   // on A's right border, outside B
  EXPECT_EQ(node_at_point(view, {275, 275}, {}), c);  // A and C overlap: C is later
  EXPECT_EQ(node_at_point(view, {500, 500}, {}), std::nullopt);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN lies in no rectangle, even though the other coordinate is within A and B.
  EXPECT_EQ(node_at_point(view, {nan, 100}, {}), std::nullopt);
  view.nodes[2].rect = {{100, 100}, {400, 400}};
  EXPECT_EQ(node_at_point(view, {150, 150}, {}), b);  // B lies deeper than the later C
}

TEST_F(Hierarchy, Descendants) {
  // The element itself comes first, even when, as with the stranger below, the view has no node
  // for it.
  EXPECT_EQ(node_descendants(view, a), (Ids{a, b, d}));
  EXPECT_EQ(node_descendants(view, c), (Ids{c}));
  Id stranger = new_id();
  EXPECT_EQ(node_descendants(view, stranger), (Ids{stranger}));
}

TEST_F(Hierarchy, MoveCarriesTheContent) {
  move_descendants(view, a, {20, 0});
  EXPECT_EQ(view.nodes[0].rect, (Rect{{20, 0}, {320, 300}}));
  EXPECT_EQ(view.nodes[1].rect, (Rect{{30, 10}, {220, 200}}));
  EXPECT_EQ(view.nodes[2].rect, (Rect{{250, 250}, {400, 400}}));
  EXPECT_EQ(view.nodes[3].rect, (Rect{{40, 20}, {80, 60}}));
}

TEST_F(Hierarchy, RemoveTakesTheContentAndKeepsTheRestInOrder) {
  Id e = new_id();
  put_node(view, e);
  // Stands for an unrelated connection: removing nodes must leave the connection list alone.
  test::put_connection(view, new_id());
  EXPECT_EQ(remove_descendants(view, b), (Ids{b, d}));
  ASSERT_EQ(view.nodes.size(), 3u);
  EXPECT_EQ(view.nodes[0].element, a);
  EXPECT_EQ(view.nodes[1].element, c);
  EXPECT_EQ(view.nodes[2].element, e);
  EXPECT_EQ(view.connections.size(), 1u);
}

TEST(ChildrenBounds, GrowsChildrenAndTakesLaneContent) {
  Diagram view = new_diagram("v");
  Id parent = new_id(), child = new_id(), pool = new_id(), lane = new_id(), task = new_id();
  put_node(view, parent);
  put_node(view, child, {{100, 100}, {200, 150}}, parent);
  // The child is grown by 10 on each side: 100 becomes 90, 200 becomes 210 and 150 becomes 160.
  EXPECT_EQ(children_bounds(view, parent), (Rect{{90, 90}, {210, 160}}));
  EXPECT_EQ(children_bounds(view, child), std::nullopt);

  put_node(view, pool).bpmn = BpmnKind::Pool;
  put_node(view, lane, {{0, 0}, {500, 100}}, pool).bpmn = BpmnKind::Lane;
  // An empty lane does not count with its own 500 by 100 rectangle; the result is 80 by 40. Once
  // it holds a task, the task's rectangle plus 10 on each side decides.
  EXPECT_EQ(children_bounds(view, pool), (Rect{{0, 0}, {80, 40}}));
  put_node(view, task, {{300, 20}, {400, 60}}, lane);
  EXPECT_EQ(children_bounds(view, pool), (Rect{{290, 10}, {410, 70}}));
}

TEST(ChildrenBounds, NanCoordinateOfAChildGivesWay) {
  Diagram view = new_diagram("v");
  Id parent = new_id();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  put_node(view, parent);
  put_node(view, new_id(), {{0, 0}, {10, 10}}, parent);
  put_node(view, new_id(), {{nan, -50}, {20, nan}}, parent);
  // With the margin the children span (-10, -10) to (20, 20) and (NaN, -60) to (30, NaN). Each NaN
  // side yields to the other child's number, while the valid sides -60 and 30 still count.
  EXPECT_EQ(children_bounds(view, parent), (Rect{{-10, -60}, {30, 20}}));
}

TEST(FitAncestors, GrowsWithMarginAndLanesWithout) {
  Diagram view = new_diagram("v");
  Id box = new_id(), task = new_id(), pool = new_id(), lane = new_id();
  put_node(view, box, {{0, 0}, {40, 40}});
  put_node(view, task, {{10, 10}, {50, 30}}, box);
  fit_ancestors_around_node(view, task);
  // The task's right edge needs 50 + 10 = 60, so the box widens; its bottom needs 30 + 10 = 40,
  // which already fits.
  EXPECT_EQ(view.nodes[0].rect, (Rect{{0, 0}, {60, 40}}));

  put_node(view, pool, {{0, 0}, {500, 100}}).bpmn = BpmnKind::Pool;
  put_node(view, lane, {{0, 0}, {600, 100}}, pool).bpmn = BpmnKind::Lane;
  fit_ancestors_around_node(view, lane);
  // The pool takes the lane's width of 600 exactly, without the margin of 10.
  EXPECT_EQ(view.nodes[2].rect, (Rect{{0, 0}, {600, 100}}));
}

TEST(FitAncestors, ReachesTheTopAndStopsAtAMissingParent) {
  Diagram view = new_diagram("v");
  Id top = new_id(), middle = new_id(), leaf = new_id();
  put_node(view, top, {{0, 0}, {10, 10}}, new_id());
  put_node(view, middle, {{0, 0}, {10, 10}}, top);
  put_node(view, leaf, {{0, 0}, {100, 10}}, middle);
  fit_ancestors_around_node(view, leaf);
  // The margin adds up per level: the leaf's right edge at 100 gives 110 for the middle and 120
  // for the top.
  EXPECT_EQ(view.nodes[1].rect, (Rect{{-10, -10}, {110, 20}}));
  EXPECT_EQ(view.nodes[0].rect, (Rect{{-20, -20}, {120, 30}}));
  fit_ancestors_around_node(view, new_id());
}

// Parent links that a file may bring: every walk must end. `cycle` holds the elements in the cycle, each the
// parent of the next and the last the parent of the first; `hanging` sits inside the first of them.
struct CycleCase {
  const char* name;
  std::size_t length;
  // GoogleTest finds this through the argument's type and then prints the name instead of raw
  // bytes.
  friend void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }
};

class ParentCycle : public ::testing::TestWithParam<CycleCase> {
 protected:
  Diagram view = new_diagram("v");
  std::vector<Id> cycle;
  Id hanging = new_id();
  Id outside = new_id();

  void SetUp() override {
    for (std::size_t i = 0; i < GetParam().length; ++i) cycle.push_back(new_id());
    for (std::size_t i = 0; i < cycle.size(); ++i) {
      // The size is added before subtracting because the index is unsigned: for i = 0 and three
      // nodes this gives 2, the last, instead of wrapping around.
      const Id& parent = cycle[(i + cycle.size() - 1) % cycle.size()];
      // The rectangles are 50 wide at steps of 100, so they do not overlap each other or the two
      // distant nodes below.
      float at = 100.0f * static_cast<float>(i);
      put_node(view, cycle[i], {{at, 0}, {at + 50, 50}}, parent).bpmn = BpmnKind::Lane;
    }
    put_node(view, hanging, {{1000, 1000}, {1010, 1010}}, cycle[0]);
    put_node(view, outside, {{5000, 5000}, {5010, 5010}});
  }
};

TEST_P(ParentCycle, DepthsEndAndAgree) {
  const std::size_t length = cycle.size();
  // Going up from a node in the cycle counts each member once, so all of them get the cycle's
  // length as depth, and a node hanging from one gets one more.
  for (const Id& id : cycle) EXPECT_EQ(node_depth(view, id), length);
  EXPECT_EQ(node_depth(view, hanging), length + 1);
  Ids order = node_ids_by_depth(view);
  ASSERT_EQ(order.size(), view.nodes.size());
  EXPECT_EQ(order.front(), outside);
  EXPECT_EQ(order.back(), hanging);
  EXPECT_EQ(node_at_point(view, {1005, 1005}, {}), hanging);
}

TEST_P(ParentCycle, DownwardWalksMeetEachElementOnce) {
  Ids expected = cycle;
  // The walk goes level by level: cycle[1] and `hanging` are both children of cycle[0], and
  // cycle[2], if present, is a level lower.
  expected.insert(expected.begin() + 2, hanging);  // after its elder sibling
  EXPECT_EQ(node_descendants(view, cycle[0]), expected);

  move_descendants(view, cycle[0], {1, 1});
  // Exactly one step of (1, 1); meeting the node again through the cycle would have moved it
  // twice.
  EXPECT_EQ(view.nodes[0].rect.min, (Point{1, 1}));
  EXPECT_EQ(view.nodes.back().rect.min, (Point{5000, 5000}));

  // Starting at another member still reaches the whole cycle and `hanging`, which leaves only
  // `outside`.
  EXPECT_EQ(remove_descendants(view, cycle[1]).size(), cycle.size() + 1);
  ASSERT_EQ(view.nodes.size(), 1u);
  EXPECT_EQ(view.nodes[0].element, outside);
}

TEST_P(ParentCycle, GrowingAndBoundsEnd) {
  fit_ancestors_around_node(view, hanging);
  // Growing around a cycle could go on without end, so the ancestor must stop at a finite size
  // that still covers the content.
  EXPECT_TRUE(std::isfinite(view.nodes[0].rect.max.x));
  EXPECT_GE(view.nodes[0].rect.max.x, 1010.0f);
  auto bounds = children_bounds(view, cycle[0]);
  ASSERT_TRUE(bounds);
  // `hanging` ends at 1010 and gets the margin of 10; the lanes' own rectangles do not count.
  EXPECT_EQ(bounds->max, (Point{1020, 1020}));
}

// The last argument makes the case name part of the test name, so a new case needs a unique name
// that is valid there.
INSTANTIATE_TEST_SUITE_P(Lengths, ParentCycle,
                         ::testing::Values(CycleCase{"TwoNodes", 2}, CycleCase{"ThreeNodes", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParentCycle, NodeThatIsItsOwnParent) {
  Diagram view = new_diagram("v");
  Id self = new_id();
  put_node(view, self, {{0, 0}, {10, 10}}, self).bpmn = BpmnKind::Lane;
  EXPECT_EQ(node_depth(view, self), 1u);
  EXPECT_EQ(node_descendants(view, self), (Ids{self}));
  fit_ancestors_around_node(view, self);
  EXPECT_EQ(view.nodes[0].rect, (Rect{{0, 0}, {10, 10}}));
  // Being its own child gives the lane no content, so it is treated like an empty lane.
  EXPECT_EQ(children_bounds(view, self), (Rect{{0, 0}, {80, 40}}));
}

TEST(ChildrenBounds, DeepLaneNestingNeedsNoDeepStack) {
  Diagram view = new_diagram("v");
  Id top = new_id();
  put_node(view, top);
  Id parent = top;
  // A chain of 200000 lanes, in which a walk that recursed once per level could exhaust the stack.
  for (std::uint32_t i = 1; i <= 200000; ++i) {
    Id lane;  // cheap distinct ids: random ones would dominate the run time
    std::memcpy(lane.bytes.data(), &i, sizeof i);
    put_node(view, lane, {{0, 0}, {10, 10}}, parent).bpmn = BpmnKind::Lane;
    parent = lane;
  }
  put_node(view, new_id(), {{5, 5}, {6, 6}}, parent);
  // Only the innermost node counts: 5 - 10 = -5 and 6 + 10 = 16. The lanes in between add no
  // margin, however many there are.
  EXPECT_EQ(children_bounds(view, top), (Rect{{-5, -5}, {16, 16}}));
}

}  // namespace
}  // namespace vel
