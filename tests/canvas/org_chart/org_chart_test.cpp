#include "canvas/org_chart/org_chart.hpp"

#include <gtest/gtest.h>

#include "model/operations/relationship_operations.hpp"
#include "model/view_builder.hpp"

namespace vel::org_chart_test {
namespace {

using enum ElementType;
using test::put_node;

struct OrgChartTest : ::testing::Test {
  Model model;
  Diagram view = new_diagram("Organigram");

  Id department(const char* name, Rect rect = {{0, 0}, {160, 60}}) {
    Id id = add_element(model, BusinessActor, name);
    put_node(view, id, rect);
    return id;
  }
  Id function(const char* name, Rect rect = {{0, 0}, {140, 40}}) {
    Id id = add_element(model, Role, name);
    put_node(view, id, rect);
    return id;
  }
  std::optional<std::string> hang(const Id& e, std::optional<Id> d, std::vector<Id> keep = {}) {
    return hang_under_department(model, view, e, d, keep);
  }
  Rect rect(const Id& id) { return find_node(view, id)->rect; }
};

TEST_F(OrgChartTest, RefusalsNameTheKinds) {
  Id a = department("A");
  Id b = department("B");
  Id f = function("F");
  Id object = add_element(model, BusinessObject, "Order");
  put_node(view, object);
  ASSERT_EQ(hang(b, a), std::nullopt);
  struct Case {
    Id element;
    Id department;
    std::string message;
  };
  const Case cases[] = {
      {a, a, "Een afdeling kan niet onder zichzelf hangen"},
      {f, f, "Een Functie kan niet onder een Functie hangen"},
      {a, b, "Een afdeling kan niet onder zichzelf hangen"},  // b hangs under a
      {object, a, "Een Business Object kan niet onder een Afdeling hangen"},
      {a, f, "Een Afdeling kan niet onder een Functie hangen"},
      {a, new_id(), "element bestaat niet"},
  };
  for (const auto& c : cases) EXPECT_EQ(hang(c.element, c.department), c.message);
  EXPECT_EQ(model.relationships.size(), 1u);
}

TEST_F(OrgChartTest, HangingTwiceOrMovingKeepsOneLink) {
  Id a = department("A");
  Id b = department("B");
  Id f = function("F");
  ASSERT_EQ(hang(f, a), std::nullopt);
  ASSERT_EQ(hang(f, a), std::nullopt);
  ASSERT_EQ(model.relationships.size(), 1u);
  ASSERT_EQ(view.connections.size(), 1u);
  Id to_a = model.relationships[0].id;
  EXPECT_EQ(model.relationships[0].kind.kind, RelationshipKind::Assignment);

  ASSERT_EQ(hang(f, b, {to_a}), std::nullopt);  // another view draws the old link: it stays in the model
  EXPECT_NE(find_relationship(model, to_a), nullptr);
  EXPECT_EQ(find_connection(view, to_a), nullptr);
  EXPECT_EQ(find_org_parent_connection(model, view, f)->second, b);

  ASSERT_EQ(hang(f, a), std::nullopt);  // the old link to b is nowhere else: it goes
  EXPECT_EQ(model.relationships.size(), 1u);
  EXPECT_EQ(find_org_parent_connection(model, view, f)->first, to_a);
  EXPECT_EQ(hang(f, std::nullopt), std::nullopt);
  EXPECT_EQ(find_org_parent_connection(model, view, f), std::nullopt);
}

TEST_F(OrgChartTest, ExistingCompositionIsReusedWithAStraightConnection) {
  Id a = department("A");
  Id b = department("B");
  Id existing = *add_relationship(model, RelationshipType::of(RelationshipKind::Composition), b, a);
  ASSERT_EQ(hang(a, b), std::nullopt);
  EXPECT_EQ(model.relationships.size(), 1u);
  ASSERT_NE(find_connection(view, existing), nullptr);
  EXPECT_EQ(find_connection(view, existing)->routing, Routing::Straight);
}

TEST_F(OrgChartTest, FunctionsHangInAColumnRightOfTheDepartmentsCentre) {
  Id d = department("D", {{100, 100}, {260, 160}});
  std::vector<Id> functions;
  for (int i = 0; i < 3; ++i) {
    functions.push_back(function("F", {{float(500 + 200 * i), 0}, {float(640 + 200 * i), 40}}));
    hang(functions.back(), d);
  }
  arrange_org_chart(model, view);
  // Column 160 / 2 + 12 + 140 = 232 wide: the department sits at the start, its functions 92 right of it.
  EXPECT_EQ(rect(d), (Rect{{100, 100}, {260, 160}}));
  float top = 160;
  for (const Id& f : functions) {
    EXPECT_EQ(rect(f), (Rect{{192, top + 10}, {332, top + 50}}));
    top += 50;
  }
}

TEST_F(OrgChartTest, SiblingSubtreesShareTheRowUnderTheirDepartment) {
  Id top = department("Top", {{0, 0}, {530, 60}});
  Id left = department("L", {{0, 200}, {200, 260}});
  Id right = department("R", {{400, 200}, {700, 260}});
  hang(left, top);
  hang(right, top);
  arrange_org_chart(model, view);
  EXPECT_EQ(rect(top), (Rect{{0, 0}, {530, 60}}));
  EXPECT_EQ(rect(left), (Rect{{0, 110}, {200, 170}}));  // 50 below the department's column
  EXPECT_EQ(rect(right), (Rect{{230, 110}, {530, 170}}));
}

TEST_F(OrgChartTest, ArrangingTwiceChangesNothing) {
  Id top = department("Top", {{50, 40}, {210, 100}});
  Id a = department("A", {{0, 300}, {160, 360}});
  Id b = department("B", {{300, 300}, {460, 360}});
  Id c = department("C", {{600, 300}, {760, 360}});
  Id loose = function("Los", {{900, 100}, {1040, 140}});
  Id f = function("F", {{0, 500}, {140, 540}});
  hang(a, top);
  hang(b, top);
  hang(c, a);
  hang(f, b);
  arrange_org_chart(model, view);
  EXPECT_EQ(rect(top).min.y, 40);
  EXPECT_LT(rect(top).max.x, rect(loose).min.x);  // the loose function is a root tree of its own
  const Diagram first = view;
  arrange_org_chart(model, view);
  EXPECT_EQ(view, first);
}

TEST_F(OrgChartTest, AChainThousandsDeepHangsEachDepartmentUnderTheOneAbove) {
  // The chain is linked as hanging links it; each hanging reads the whole chart, so hanging every
  // department one by one would make the set-up alone grow with the square of the depth.
  const auto composition = RelationshipType::of(RelationshipKind::Composition);
  std::vector<Id> chain{department("0", {{500, 900}, {660, 960}})};
  for (int i = 1; i < 3000; ++i) {
    chain.push_back(
        department("d", {{static_cast<float>(i % 7) * 10, 0}, {static_cast<float>(i % 7) * 10 + 160, 60}}));
    add_connection(view, *add_relationship(model, composition, chain[chain.size() - 2], chain.back()),
                   Routing::Straight);
  }
  // Looking for a cycle walks the whole depth.
  EXPECT_EQ(hang(chain.front(), chain.back()), "Een afdeling kan niet onder zichzelf hangen");
  ASSERT_EQ(hang(chain.back(), chain[chain.size() - 2]), std::nullopt);
  const Id f = function("F");
  ASSERT_EQ(hang(f, chain.back()), std::nullopt);
  arrange_org_chart(model, view);
  // Every subtree is as wide as the last department's column with its function: 80 + 12 + 140.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i)
    ASSERT_EQ(rect(chain[i]), rect_from_min_size({500, 900 + 110 * static_cast<float>(i)}, 160, 60)) << i;
  EXPECT_EQ(rect(chain.back()).min, (Point{464, 900 + 110 * 2999}));
  EXPECT_EQ(rect(f).min, (Point{556, 900 + 110 * 2999 + 70}));
}

// A department that two departments draw as a child is placed once, under the first; a cycle below a root
// counts 0 where it meets its own path.
TEST_F(OrgChartTest, SharedChildrenAndCyclesBelowARootArePlacedOnce) {
  const Id top = department("Top", {{0, 0}, {160, 60}});
  const Id a = department("A", {{0, 200}, {160, 260}});
  const Id b = department("B", {{300, 200}, {460, 260}});
  const Id shared = department("S", {{0, 400}, {100, 460}});
  const auto composition = RelationshipType::of(RelationshipKind::Composition);
  for (auto [from, to] : {std::pair{top, a}, {top, b}, {a, shared}, {b, shared}, {shared, a}})
    view.connections.push_back({*add_relationship(model, composition, from, to)});
  arrange_org_chart(model, view);
  EXPECT_EQ(rect(top), (Rect{{0, 0}, {160, 60}}));
  EXPECT_EQ(rect(a), (Rect{{-95, 110}, {65, 170}}));
  EXPECT_EQ(rect(b), (Rect{{95, 110}, {255, 170}}));
  // Placed from A's row, whose width counts it 100 wide (A is on its path), in its own width of 160.
  EXPECT_EQ(rect(shared), (Rect{{-35, 220}, {65, 280}}));
}

TEST_F(OrgChartTest, CyclesAndEmptyViewsLeaveTheChartAlone) {
  arrange_org_chart(model, view);
  Id a = department("A", {{0, 0}, {160, 60}});
  Id b = department("B", {{300, 300}, {460, 360}});
  view.connections.push_back(
      {*add_relationship(model, RelationshipType::of(RelationshipKind::Composition), a, b)});
  view.connections.push_back(
      {*add_relationship(model, RelationshipType::of(RelationshipKind::Composition), b, a)});
  const Diagram before = view;
  arrange_org_chart(model, view);
  EXPECT_EQ(view, before);
}

}  // namespace
}  // namespace vel::org_chart_test
