/*
 * Checks how a template becomes a diagram view and how a view becomes a template again. The apply
 * tests give a builtin or hand-built template to apply_template with a new document, then read the
 * outcome through the returned view index: nodes, connections, containment and the count of
 * refused relationships. Other tests pin the list functions, that is their order, fresh copies and
 * removal by name. The last two go the other way with template_from_view, one of them applying the
 * result once more to compare both views node by node.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/operations/relationship_operations.hpp"
#include "model/relationship_rules.hpp"
#include "settings/apply_template.hpp"
#include "settings/builtin_templates.hpp"

namespace vel {
namespace {

// The result refers into the caller's list, so that list must outlive its use, and the name must
// be in it. A temporary list passed inside a larger call lives until that whole expression ends,
// which is long enough for apply_template.
const Template& builtin_named(const std::vector<Template>& list, const std::string& name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Template& t) { return t.name == name; });
  EXPECT_NE(it, list.end()) << name;
  return *it;
}

// Counts a node only when it has both a container and the relationship that stands for the
// containment.
std::size_t nested_nodes(const Diagram& view) {
  return std::count_if(view.nodes.begin(), view.nodes.end(),
                       [](const Node& n) { return n.parent.has_value() && n.nesting.has_value(); });
}

// The numbers one builtin must add to a new document. The nested count is of contained nodes, not
// of containers: three nodes inside one container count as 3.
struct BuiltinCase {
  const char* name;
  std::size_t elements, relationships, nested;
};

class BuiltinTemplates : public ::testing::TestWithParam<BuiltinCase> {};

TEST_P(BuiltinTemplates, ApplyMakesEveryElementRelationshipAndContainment) {
  const BuiltinCase c = GetParam();
  Document doc = new_document();
  // Counted beforehand, so the expected numbers are what the template adds and not what a new
  // document starts with.
  const std::size_t elements_before = doc.model.elements.size();
  const std::size_t relationships_before = doc.model.relationships.size();
  AppliedTemplate applied = apply_template(builtin_named(builtin_templates(), c.name), doc, "Nieuw");
  // The new view goes at the end of the diagrams. The check must stop the test on failure, because
  // the index is used on the next line.
  ASSERT_EQ(applied.view, doc.diagrams.size() - 1);
  const Diagram& view = doc.diagrams[applied.view];
  EXPECT_EQ(view.name, "Nieuw");
  EXPECT_EQ(view.notation, Notation::ArchiMate);
  EXPECT_EQ(applied.refused, 0u);
  EXPECT_EQ(doc.model.elements.size() - elements_before, c.elements);
  EXPECT_EQ(doc.model.relationships.size() - relationships_before, c.relationships);
  // Each element gets a node and each relationship a connection, containments included: "Gelaagd
  // overzicht" gives 9 nodes and 11 connections while 6 of its nodes are nested.
  EXPECT_EQ(view.nodes.size(), c.elements);
  EXPECT_EQ(view.connections.size(), c.relationships);
  EXPECT_EQ(nested_nodes(view), c.nested);
  for (const Node& node : view.nodes) {
    if (!node.nesting) continue;
    // The nesting is the id of a relationship in the model. It must run from the container's
    // element to the node's own, so a reversed one fails here.
    const Relationship* r = find_relationship(doc.model, *node.nesting);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->source, *node.parent);
    EXPECT_EQ(r->target, node.element);
  }
}

// One row for each builtin, in the order elements, relationships, nested nodes. A change to a
// builtin's content needs its row changed too.
INSTANTIATE_TEST_SUITE_P(
    Each, BuiltinTemplates,
    ::testing::Values(BuiltinCase{"Lege view", 0, 0, 0}, BuiltinCase{"Gelaagd overzicht", 9, 11, 6},
                      BuiltinCase{"Bedrijfsproces", 6, 6, 0}, BuiltinCase{"Applicatie-integratie", 5, 4, 1},
                      BuiltinCase{"Motivatie", 7, 6, 0}, BuiltinCase{"Capabilities", 6, 5, 3},
                      BuiltinCase{"Migratie", 4, 3, 0}),
    [](const auto& info) {
      // GoogleTest takes no spaces or hyphens in a parameter name, so "Applicatie-integratie"
      // becomes "Applicatieintegratie". The names must still differ after this.
      std::string name = info.param.name;
      // The cast matters because isalnum is undefined for a negative char.
      std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return name;
    });

TEST(BuiltinTemplatesList, IsTheSevenInOrderAndFreshOnEveryCall) {
  std::vector<Template> first = builtin_templates();
  std::vector<std::string> names;
  for (const Template& t : first) names.push_back(t.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Lege view", "Gelaagd overzicht", "Bedrijfsproces",
                                      "Applicatie-integratie", "Motivatie", "Capabilities", "Migratie"}));
  // Spoils the caller's own copy. A list shared between calls would then show no elements below
  // instead of 9.
  first[1].elements.clear();
  EXPECT_EQ(builtin_templates()[1].elements.size(), 9u);
  // The counts alone would not notice a changed kind, so the access direction of this relationship
  // is pinned by itself.
  EXPECT_EQ(builtin_templates()[2].relationships[5].kind, RelationshipType::access_of(AccessKind::Write));
}

// Seven builtins and one user template make 8. Both entries called "Migratie" stay, and only their
// descriptions tell them apart: index 6 is the builtin, index 7 the user's.
TEST(AllTemplates, UserTemplatesFollowTheBuiltinsEvenUnderABuiltinName) {
  std::vector<Template> user{new_template("Migratie", "eigen")};
  std::vector<Template> list = all_templates(builtin_templates(), user);
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[6].name, "Migratie");
  EXPECT_EQ(list[6].description, "Van huidige naar gewenste situatie via een project.");
  EXPECT_EQ(list[7].description, "eigen");
}

// The descriptions serve as labels, since the names repeat. Entries 1 and 3 go; entry 4 stays
// because its small first letter makes it another name.
TEST(RemoveTemplatesNamed, RemovesEveryExactMatchAndKeepsTheOrder) {
  std::vector<Template> list{new_template("Proces", "1"), new_template("Ander", "2"),
                             new_template("Proces", "3"), new_template("proces", "4")};
  remove_templates_named(list, "Proces");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].description, "2");
  EXPECT_EQ(list[1].description, "4");
}

TEST(ApplyTemplate, TwiceGivesSeparateElementsAndLeavesTheFirstViewAlone) {
  Document doc = new_document();
  // Kept in a variable because the template reference below is used in two separate statements.
  const std::vector<Template> builtins = builtin_templates();
  const Template& t = builtin_named(builtins, "Gelaagd overzicht");
  std::size_t first = apply_template(t, doc, "A").view;
  // A copy and not a reference, which would compare the view with itself after the second call.
  Diagram before = doc.diagrams[first];
  std::size_t second = apply_template(t, doc, "B").view;
  EXPECT_EQ(doc.diagrams[first], before);
  // The second view must stand on elements of its own, so that editing one in this view cannot
  // alter the first.
  for (const Node& n : doc.diagrams[second].nodes)
    EXPECT_FALSE(contains_element(doc.diagrams[first], n.element));
}

TEST(ApplyTemplate, KeepsRectanglesAsStoredAndDropsContainmentsWithoutTheirRelationship) {
  Template t = new_template("t", "");
  t.elements.push_back({ElementType::Grouping, "G", {{0, 0}, {500, 500}}, std::nullopt});
  // P names element 0 as its container, but no relationship from G to P exists, so the containment
  // is dropped. P also lies far outside G, and its rectangle must still come through unmoved.
  t.elements.push_back({ElementType::Process, "P", {{1000, 1000}, {1140, 1060}}, 0});
  t.elements.push_back({ElementType::Process, "Q", {{10, 10}, {20, 20}}, 7});  // index out of range
  // Target 9 does not exist among three elements, so the relationship yields no connection.
  t.relationships.push_back(
      {RelationshipType::of(RelationshipKind::Serving), 0, 9, false, Routing::Straight, {}});
  Document doc = new_document();
  AppliedTemplate applied = apply_template(t, doc, "v");
  const Diagram& view = doc.diagrams[applied.view];
  ASSERT_EQ(view.nodes.size(), 3u);
  EXPECT_EQ(view.nodes[1].rect, (Rect{{1000, 1000}, {1140, 1060}}));
  for (const Node& n : view.nodes) EXPECT_FALSE(n.parent);
  EXPECT_TRUE(view.connections.empty());
  EXPECT_EQ(applied.refused, 0u);  // an index beyond the elements is no refusal
}

TEST(ApplyTemplate, ARefusedRelationshipIsLeftOutAndCounted) {
  // A pair and kind the allowed-relationship table refuses.
  std::optional<std::tuple<ElementType, ElementType, RelationshipKind>> refused;
  // Tries up to 43 × 11 combinations with Goal as the target and stops both loops at the first
  // refused one. Searching keeps the test free of any particular entry of the table.
  for (int s = 0; s < 43 && !refused; ++s)
    for (int k = 0; k < 11 && !refused; ++k) {
      auto source = static_cast<ElementType>(s);
      auto kind = static_cast<RelationshipKind>(k);
      if (!is_relationship_allowed(RelationshipType::of(kind), source, ElementType::Goal))
        refused = std::tuple{source, ElementType::Goal, kind};
    }
  // Without a refused combination there is nothing to test, and the dereference below needs a
  // value.
  ASSERT_TRUE(refused);
  auto [source, target, kind] = *refused;
  Template t = new_template("t", "");
  t.elements.push_back({source, "a", {{0, 0}, {200, 200}}, std::nullopt});
  // Lies inside the first element and names it as container, so only the refusal can be what costs
  // it its parent.
  t.elements.push_back({target, "b", {{20, 20}, {100, 80}}, 0});
  t.relationships.push_back({RelationshipType::of(kind), 0, 1, true, Routing::Straight, {}});
  Document doc = new_document();
  AppliedTemplate applied = apply_template(t, doc, "v");
  EXPECT_EQ(applied.refused, 1u);
  EXPECT_EQ(doc.model.elements.size(), 2u);
  EXPECT_TRUE(doc.model.relationships.empty());
  // The element and its node stay; only the containment goes, as the relationship behind it was
  // never made.
  EXPECT_FALSE(doc.diagrams[applied.view].nodes[1].parent);
}

TEST(ApplyTemplate, ParentCyclesOfAStoredTemplateAreCut) {
  Template t = new_template("kring", "");
  const auto aggregation = RelationshipType::of(RelationshipKind::Aggregation);
  for (const char* name : {"a", "b", "c", "zelf"})
    t.elements.push_back({ElementType::Grouping, name, {{0, 0}, {100, 100}}, std::nullopt});
  // Parents are indices into the template's elements: 0 sits in 2, 2 in 1 and 1 in 0, which closes
  // the ring.
  t.elements[0].parent = 2;  // a in c in b in a
  t.elements[1].parent = 0;
  t.elements[2].parent = 1;
  t.elements[3].parent = 3;  // its own container
  // Pairs of container and contained element. Each containment gets its aggregation, since one
  // without a relationship would be dropped anyway and the cycle would never be put to the test.
  for (auto [s, g] : {std::pair{2, 0}, {0, 1}, {1, 2}, {3, 3}})
    t.relationships.push_back({aggregation, std::size_t(s), std::size_t(g), true, Routing::Straight, {}});
  Document doc = new_document();
  const Diagram& view = doc.diagrams[apply_template(t, doc, "v").view];
  // Cutting a cycle removes nesting only. All four relationships are still drawn, the one from an
  // element to itself included.
  EXPECT_EQ(view.connections.size(), 4u);
  // Every walk up the parents ends.
  for (const Node& start : view.nodes) {
    const Node* at = &start;
    int steps = 0;
    // Four nodes without a cycle allow at most three steps up, so reaching the cap of 10 means the
    // walk goes round.
    while (at->parent && steps < 10) {
      at = find_node(view, *at->parent);
      ASSERT_NE(at, nullptr);
      ++steps;
    }
    EXPECT_LT(steps, 10);
  }
  EXPECT_EQ(nested_nodes(view), 2u);  // the three-cycle loses one link, the self-container its own
}

TEST(TemplateFromView, AppliedAgainGivesTheSameLayoutWithNewElements) {
  Document doc = new_document();
  std::size_t source = apply_template(builtin_named(builtin_templates(), "Capabilities"), doc, "Bron").view;
  // Gives one connection a manual route with two bendpoints, so the comparison below also shows
  // that routes survive the trip through a template.
  doc.diagrams[source].connections[3].routing = Routing::Manual;
  doc.diagrams[source].connections[3].bendpoints = {{70, 180}, {90, 200}};
  // Spaces, a tab and a newline around the texts check that both are trimmed at their ends.
  Template made = template_from_view(doc, doc.diagrams[source], "  Kaart \t", "\nmijn kaart ");
  EXPECT_EQ(made.name, "Kaart");
  EXPECT_EQ(made.description, "mijn kaart");
  std::size_t copy = apply_template(made, doc, "Kopie").view;
  // Both references are taken after the last apply, because adding a diagram may move the ones
  // already stored.
  const Diagram& a = doc.diagrams[source];
  const Diagram& b = doc.diagrams[copy];
  ASSERT_EQ(a.nodes.size(), b.nodes.size());
  // Nodes are matched by position, so the order must survive as well. Ids must differ while
  // rectangles and names agree.
  for (std::size_t i = 0; i < a.nodes.size(); ++i) {
    EXPECT_NE(a.nodes[i].element, b.nodes[i].element);
    EXPECT_EQ(a.nodes[i].rect, b.nodes[i].rect);
    EXPECT_EQ(a.nodes[i].parent.has_value(), b.nodes[i].parent.has_value());
    EXPECT_EQ(find_element(doc.model, a.nodes[i].element)->name,
              find_element(doc.model, b.nodes[i].element)->name);
  }
  ASSERT_EQ(a.connections.size(), b.connections.size());
  for (std::size_t i = 0; i < a.connections.size(); ++i) {
    EXPECT_EQ(a.connections[i].routing, b.connections[i].routing);
    EXPECT_EQ(a.connections[i].bendpoints, b.connections[i].bendpoints);
    EXPECT_EQ(find_relationship(doc.model, a.connections[i].relationship)->kind,
              find_relationship(doc.model, b.connections[i].relationship)->kind);
  }
  // The loop compares only whether a parent is present; this count adds that each nesting has its
  // relationship again.
  EXPECT_EQ(nested_nodes(b), 3u);
}

TEST(TemplateFromView, TakesOnlyDrawnRelationships) {
  Document doc = new_document();
  std::size_t v = apply_template(builtin_named(builtin_templates(), "Migratie"), doc, "v").view;
  const Id a = doc.diagrams[v].nodes[2].element, b = doc.diagrams[v].nodes[0].element;
  // Joins two elements that are both in the view, but only in the model and without a connection.
  // "Migratie" draws 3 relationships, so a template that took this one too would hold 4.
  ASSERT_TRUE(add_relationship(doc.model, RelationshipType::association(false), a, b));
  Template made = template_from_view(doc, doc.diagrams[v], "m", "");
  EXPECT_EQ(made.relationships.size(), 3u);
}

}  // namespace
}  // namespace vel
