/*
 * Tests merge_elements(doc, k, r), which folds element r into k and removes r. Relationships of r
 * are moved to k, and those that then become loops, repeats or disallowed are dropped. Views
 * follow: nodes and connections are redirected to what remains, or removed where the view already
 * shows it. The result reports the number of refused relationships and a change record. Each test
 * builds its model and views first, merges once or more, and then inspects the document.
 */
#include "model/operations/merge.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/operations/relationship_operations.hpp"
#include "model/relationship_rules.hpp"
#include "model/view_builder.hpp"

namespace vel::merge_test {
namespace {

using enum ElementType;
using test::put_connection;
using test::put_node;
using test::put_relationship;

// k is the element that stays and r the one merged into it. The first view, doc.diagrams[0], comes
// with new_document.
struct MergeTest : ::testing::Test {
  Document doc = new_document();
  Id k = add_element(doc.model, ApplicationComponent, "Kept");
  Id r = add_element(doc.model, ApplicationComponent, "Merged");
  Id c = add_element(doc.model, ApplicationComponent, "C");
  Id data = add_element(doc.model, DataObject, "Data");

  // Looked up anew at each call, because the merge removes an element and an older reference might
  // not survive that. Use merged() only before the merge.
  Element& kept() { return *find_element_mut(doc.model, k); }
  Element& merged() { return *find_element_mut(doc.model, r); }
  Id put_access(const Id& source, AccessKind access) {
    Id id = put_relationship(doc.model, RelationshipKind::Access, source, data);
    // put_relationship takes only the kind, so the access value is filled in afterwards.
    find_relationship_mut(doc.model, id)->kind = RelationshipType::access_of(access);
    return id;
  }
  // The reference is good until the next view is added.
  Diagram& add_view() {
    doc.diagrams.push_back(new_diagram("v"));
    return doc.diagrams.back();
  }
};

TEST_F(MergeTest, KeptTakesOnlyTheDetailsItLacks) {
  // U+0085 lies outside ASCII, so a blank test that knows only ASCII white space would fail here.
  kept().documentation = " \t\v\u0085";  // white space only: taken from the merged
  kept().owner = "Eigenaar K";
  kept().kind = BusinessActor;
  merged().documentation = "Order handling";
  merged().owner = "Eigenaar R";
  merged().criticality = Criticality::High;
  merged().cost = 100;
  merged().columns = {Column{"id", "int", true, true, true, std::nullopt}};
  merge_elements(doc, k, r);
  EXPECT_FALSE(find_element(doc.model, r));
  EXPECT_EQ(kept().documentation, "Order handling");
  EXPECT_EQ(kept().owner, "Eigenaar K");
  EXPECT_EQ(kept().name, "Kept");
  EXPECT_EQ(kept().kind, BusinessActor);
  EXPECT_EQ(kept().criticality, Criticality::High);
  EXPECT_EQ(kept().cost, 100);
  // Not everything missing is filled in: the kept element has no columns, yet those of the merged
  // one are not taken over.
  EXPECT_TRUE(kept().columns.empty());
}

TEST_F(MergeTest, KeptCriticalityAndCostStay) {
  kept().criticality = Criticality::Limited;
  // A cost of zero is a filled-in value, not a missing one, so the merged 100 must not replace it.
  kept().cost = 0;
  merged().criticality = Criticality::High;
  merged().cost = 100;
  merge_elements(doc, k, r);
  EXPECT_EQ(kept().criticality, Criticality::Limited);
  EXPECT_EQ(kept().cost, 0);
}

TEST_F(MergeTest, RepeatCollapsesIntoTheKeptRelationshipInEveryView) {
  // r_c stands before k_c in the list, yet k_c must survive: the kept element's own relationship
  // wins over list order.
  Id r_c = put_relationship(doc.model, RelationshipKind::Serving, r, c);
  Id k_c = put_relationship(doc.model, RelationshipKind::Serving, k, c);
  Diagram& only_r = doc.diagrams[0];
  put_node(only_r, r);
  put_node(only_r, c);
  put_connection(only_r, r_c);
  // Adding a view can move the others in memory, so only_r is completed before this point and not
  // used after it.
  Diagram& both = add_view();
  put_node(both, k);
  put_node(both, r);
  put_node(both, c);
  put_connection(both, k_c);
  put_connection(both, r_c);

  merge_elements(doc, k, r);
  ASSERT_EQ(doc.model.relationships.size(), 1u);
  EXPECT_EQ(doc.model.relationships[0].id, k_c);
  // The first view drew only r_c and must now draw k_c; the second drew both and must end with one
  // connection, not two.
  for (const Diagram& view : doc.diagrams) {
    ASSERT_EQ(view.connections.size(), 1u);
    EXPECT_EQ(view.connections[0].relationship, k_c);
  }
  EXPECT_EQ(doc.diagrams[0].nodes[0].element, k);
  EXPECT_EQ(doc.diagrams[1].nodes.size(), 2u);
}

TEST_F(MergeTest, CarriedValuesKeepRelationshipsApart) {
  Id read = put_access(r, AccessKind::Read);
  Id write = put_access(k, AccessKind::Write);
  Id undirected = put_relationship(doc.model, RelationshipKind::Association, r, c);
  Id directed = put_relationship(doc.model, RelationshipKind::Association, k, c);
  find_relationship_mut(doc.model, directed)->kind = RelationshipType::association(true);
  merge_elements(doc, k, r);
  // After the merge there are two accesses from k to data and two associations from k to c. They
  // differ in access value or direction, so none is a repeat.
  ASSERT_EQ(doc.model.relationships.size(), 4u);
  EXPECT_EQ(find_relationship(doc.model, read)->source, k);
  EXPECT_EQ(find_relationship(doc.model, write)->source, k);
  EXPECT_EQ(find_relationship(doc.model, undirected)->source, k);
}

TEST_F(MergeTest, TwoRelationshipsOfTheMergedCollapseIntoTheFirst) {
  Id first = put_relationship(doc.model, RelationshipKind::Serving, r, c);
  Id second = put_relationship(doc.model, RelationshipKind::Serving, r, c);
  find_relationship_mut(doc.model, first)->name = "eerste";
  Diagram& view = doc.diagrams[0];
  put_node(view, r);
  put_node(view, c);
  // Nested in c on the strength of `second`, the relationship that disappears, so the nesting must
  // switch to `first` while the parent stays.
  put_node(view, data, {{10, 10}, {20, 20}}, c, second);
  // Drawn in the reverse of the model's order, to show that the model's list decides which one
  // stays.
  put_connection(view, second);
  put_connection(view, first);
  merge_elements(doc, k, r);
  ASSERT_EQ(doc.model.relationships.size(), 1u);
  EXPECT_EQ(doc.model.relationships[0].id, first);
  EXPECT_EQ(doc.model.relationships[0].name, "eerste");
  ASSERT_EQ(view.connections.size(), 1u);
  EXPECT_EQ(view.connections[0].relationship, first);
  EXPECT_EQ(view.nodes[2].nesting, first);
  EXPECT_EQ(view.nodes[2].parent, c);
}

TEST_F(MergeTest, RelationshipBetweenTheTwoBecomesALoopAndGoes) {
  // Once r becomes k, both k→r and r→r run from k to k, and both are dropped.
  Id k_r = put_relationship(doc.model, RelationshipKind::Composition, k, r);
  Id r_r = put_relationship(doc.model, RelationshipKind::Association, r, r);
  Diagram& view = doc.diagrams[0];
  put_node(view, k, {{0, 0}, {300, 300}});
  put_node(view, r, {{10, 10}, {100, 100}}, k, k_r);
  put_node(view, c, {{20, 20}, {50, 50}}, r, std::nullopt);
  put_connection(view, k_r);
  put_connection(view, r_r);
  merge_elements(doc, k, r);
  EXPECT_TRUE(doc.model.relationships.empty());
  ASSERT_EQ(view.nodes.size(), 2u);
  EXPECT_EQ(view.nodes[0].element, k);
  EXPECT_EQ(view.nodes[1].element, c);
  // c was nested in r, which was nested in k. It goes to the top level and is not handed on to k.
  EXPECT_FALSE(view.nodes[1].parent);
  EXPECT_TRUE(view.connections.empty());
}

TEST_F(MergeTest, ViewWithoutTheKeptShowsItInTheMergedPlace) {
  Id r_c = put_relationship(doc.model, RelationshipKind::Composition, r, c);
  Diagram& view = doc.diagrams[0];
  Rect place{{40, 40}, {240, 200}};
  // The node's place and BPMN kind belong to the view, so they must outlast the change of element.
  put_node(view, r, place).bpmn = BpmnKind::Pool;
  put_node(view, c, {{50, 50}, {90, 90}}, r, r_c);
  put_connection(view, r_c);
  merge_elements(doc, k, r);
  ASSERT_EQ(view.nodes.size(), 2u);
  EXPECT_EQ(view.nodes[0].element, k);
  EXPECT_EQ(view.nodes[0].rect, place);
  EXPECT_EQ(view.nodes[0].bpmn, BpmnKind::Pool);
  // Here r's node turns into k's, so its content stays nested, unlike in a view that already shows
  // k.
  EXPECT_EQ(view.nodes[1].parent, k);
  EXPECT_EQ(view.nodes[1].nesting, r_c);
  EXPECT_EQ(find_relationship(doc.model, r_c)->source, k);
  ASSERT_EQ(view.connections.size(), 1u);
}

TEST_F(MergeTest, ViewWithBothDropsTheMergedNodeAndUnnestsItsContent) {
  Rect inner{{50, 50}, {90, 90}};
  Diagram& view = doc.diagrams[0];
  put_node(view, k);
  put_node(view, r, {{200, 0}, {400, 200}});
  put_node(view, c, inner, r, std::nullopt);
  merge_elements(doc, k, r);
  ASSERT_EQ(view.nodes.size(), 2u);
  EXPECT_EQ(view.nodes[1].element, c);
  // Only the nesting is lost; the content stays where it was drawn.
  EXPECT_EQ(view.nodes[1].rect, inner);
  EXPECT_FALSE(view.nodes[1].parent);
  EXPECT_FALSE(view.nodes[1].nesting);
}

TEST_F(MergeTest, ColumnReferencesToTheMergedAreCleared) {
  find_element_mut(doc.model, c)->columns = {Column{"fk", "int", false, false, false, r}};
  merge_elements(doc, k, r);
  // The reference is emptied, not redirected to the kept element.
  EXPECT_FALSE(find_element(doc.model, c)->columns[0].references);
}

// The kept element's kind may refuse what the merged one's allowed: such relationships go, and are counted.
TEST_F(MergeTest, RelationshipsTheKeptKindRefusesAreRemovedAndCounted) {
  kept().kind = Goal;
  // Guards the premise: if the rules came to allow Serving from a Goal, the rest of the test would
  // prove nothing.
  ASSERT_FALSE(
      is_relationship_allowed(RelationshipType::of(RelationshipKind::Serving), Goal, ApplicationComponent));
  const Id serving = put_relationship(doc.model, RelationshipKind::Serving, r, c);
  const Id association = put_relationship(doc.model, RelationshipKind::Association, r, c);
  Diagram& view = add_view();
  put_node(view, r);
  put_node(view, c);
  put_connection(view, serving);
  EXPECT_EQ(merge_elements(doc, k, r).refused, 1u);
  EXPECT_FALSE(find_relationship(doc.model, serving));
  // An association from a Goal is still allowed, so this one moves to k and is not counted as
  // refused.
  EXPECT_EQ(find_relationship(doc.model, association)->source, k);
  EXPECT_TRUE(view.connections.empty());
  EXPECT_TRUE(check_relationships(doc.model));
}

// The change lists both elements, the elements whose columns referred to the merged one and every
// relationship that touched it, whether moved, dropped as a loop or a repeat, or refused; nothing else.
TEST_F(MergeTest, ChangeListsWhatTheMergeTouched) {
  // Already runs from k to c, so it survives as the match for `repeat` and must not appear in the
  // change. `moved` has the same ends but is a Flow, so it is no repeat.
  const Id elsewhere = put_relationship(doc.model, RelationshipKind::Serving, k, c);
  const Id moved = put_relationship(doc.model, RelationshipKind::Flow, r, c);
  const Id loop = put_relationship(doc.model, RelationshipKind::Flow, k, r);
  const Id repeat = put_relationship(doc.model, RelationshipKind::Serving, r, c);
  const Id table = add_element(doc.model, DataObject, "Tabel");
  find_element_mut(doc.model, table)->columns = {Column{"r", "int", false, false, false, r}};
  DocumentChange change = merge_elements(doc, k, r).change;
  // Sorting both sides leaves the order of the lists free, while a missing, extra or doubled id
  // still fails.
  std::sort(change.elements.begin(), change.elements.end());
  std::sort(change.relationships.begin(), change.relationships.end());
  std::vector<Id> elements{k, r, table}, relationships{moved, loop, repeat};
  std::sort(elements.begin(), elements.end());
  std::sort(relationships.begin(), relationships.end());
  EXPECT_EQ(change.elements, elements);
  EXPECT_EQ(change.relationships, relationships);
  EXPECT_TRUE(change.model && change.layout && !change.whole);
  EXPECT_TRUE(find_relationship(doc.model, elsewhere));
  // Merging an element with itself reports no change to the model.
  EXPECT_FALSE(merge_elements(doc, k, k).change.model);
}

TEST_F(MergeTest, SelfOrMissingKeptChangesNothing) {
  put_relationship(doc.model, RelationshipKind::Serving, r, c);
  put_node(doc.diagrams[0], r);
  // A full copy, so that any difference in model or views shows up in the comparison.
  Document before = doc;
  merge_elements(doc, r, r);
  EXPECT_EQ(doc, before);
  merge_elements(doc, new_id(), r);
  EXPECT_EQ(doc, before);
}

TEST_F(MergeTest, MissingMergedStillMovesWhatRefersToIt) {
  // No element has this id, but a relationship and a column still refer to it. The merge must
  // handle them as if the element had existed.
  Id gone = new_id();
  Id dangling = put_relationship(doc.model, RelationshipKind::Serving, gone, c);
  find_element_mut(doc.model, c)->columns = {Column{"fk", "int", false, false, false, gone}};
  merge_elements(doc, k, gone);
  EXPECT_EQ(find_relationship(doc.model, dangling)->source, k);
  EXPECT_FALSE(find_element(doc.model, c)->columns[0].references);
}

}  // namespace
}  // namespace vel::merge_test
