/*
 * Exercises the operations that add, retype, check and delete relationships and elements, and the
 * parsers for criticality words and RACI letters. The first group starts from a model of four
 * elements without relationships and compares returned errors by value. The deletion group works
 * on a document whose nodes, nestings, connections and column references share a few ids, so that
 * one deletion must show up in several places. Broken states are built with put_relationship or by
 * editing the lists directly, because add_relationship would refuse them.
 */
#include "model/operations/relationship_operations.hpp"

#include <gtest/gtest.h>

#include "model/text/id_text.hpp"
#include "model/text/word_parsers.hpp"
#include "model/view_builder.hpp"

namespace vel::relationship_operations_test {
namespace {

using enum ElementType;
using test::put_connection;
using test::put_node;

TEST(ModelError, TextsUseDisplayNamesAndIdText) {
  // The text expected below spells out the whole id, so the test relies on legacy_id giving the
  // same id for the same prefix and number on every run.
  Id id = legacy_id("model", 7);
  EXPECT_EQ(format_model_error(ElementNotFound{id}),
            "element 661b0783-7850-5fec-9b54-bb83557ac7f7 bestaat niet");
  EXPECT_EQ(format_model_error(NotAllowed{Goal, Resource, RelationshipType::of(RelationshipKind::Serving)}),
            "Serving van Goal naar Resource is niet toegestaan");
  // The carried value is never part of the text.
  EXPECT_EQ(
      format_model_error(NotAllowed{CourseOfAction, BusinessActor, RelationshipType::association(true)}),
      "Association van Course of Action naar Business Actor is niet toegestaan");
}

// Members are initialised in declaration order, so model must stay above the ids that are made by
// adding to it. The order of the ids matters too: component, data, goal and resource take
// positions 0 to 3, and later tests erase and swap elements by position.
struct AddRelationshipTest : ::testing::Test {
  Model model = new_model("m", {}, {});
  Id component = add_element(model, ApplicationComponent, "CRM");
  Id data = add_element(model, DataObject, "Klant");
  Id goal = add_element(model, Goal, "Groei");
  Id resource = add_element(model, Resource, "Geld");
};

// Association is permitted between any two elements, so a refusal here can come only from a
// missing end. With both ends unknown the source a is named; with a known source the error moves
// on to b.
TEST_F(AddRelationshipTest, MissingEndsAreReportedSourceFirst) {
  Id a = new_id(), b = new_id();
  auto both = add_relationship(model, RelationshipType::association(false), a, b);
  ASSERT_FALSE(both);
  EXPECT_EQ(both.error(), ModelError(ElementNotFound{a}));
  auto target = add_relationship(model, RelationshipType::association(false), goal, b);
  ASSERT_FALSE(target);
  EXPECT_EQ(target.error(), ModelError(ElementNotFound{b}));
  EXPECT_TRUE(model.relationships.empty());
}

// Goal to Resource does not permit Serving. The error carries both element types and the type that
// was asked for, which is what the message text is built from.
TEST_F(AddRelationshipTest, RefusedKindLeavesTheListAsItWas) {
  auto serving = RelationshipType::of(RelationshipKind::Serving);
  auto refused = add_relationship(model, serving, goal, resource);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), ModelError(NotAllowed{Goal, Resource, serving}));
  EXPECT_TRUE(model.relationships.empty());
}

TEST_F(AddRelationshipTest, AssociationAlwaysAndCarriedValueIgnoredByTheCheck) {
  // Covers 16 ordered pairs, among them each element with itself. The list then holds 16
  // relationships, so the Write access added next lands at position 16.
  for (const Id& a : {component, data, goal, resource})
    for (const Id& b : {component, data, goal, resource})
      EXPECT_TRUE(add_relationship(model, RelationshipType::association(true), a, b));

  auto write = add_relationship(model, RelationshipType::access_of(AccessKind::Write), component, data);
  ASSERT_TRUE(write);
  const Relationship* r = find_relationship(model, *write);
  ASSERT_NE(r, nullptr);
  // The check passes over the Write value, but the record must still store it exactly as given.
  EXPECT_EQ(r->kind, RelationshipType::access_of(AccessKind::Write));
  EXPECT_EQ(r->source, component);
  EXPECT_EQ(r->target, data);
  EXPECT_TRUE(r->name.empty());
  EXPECT_FALSE(r->raci);
  EXPECT_FALSE(r->cardinality);
  // The cache knows the new position without a scan.
  EXPECT_EQ(model.relationship_index.cached(*write), model.relationships.size() - 1);
}

// Neither an equal kind between the same ends nor a link from an element to itself is refused; the
// two records differ by id.
TEST_F(AddRelationshipTest, RepeatsAreCreatedBesideTheFirst) {
  auto kind = RelationshipType::association(false);
  auto first = add_relationship(model, kind, goal, goal);
  auto second = add_relationship(model, kind, goal, goal);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(model.relationships.size(), 2u);
}

TEST_F(AddRelationshipTest, SetKindChecksThenKeepsEverythingElse) {
  // An unknown relationship id comes back as ElementNotFound, so its message has the same wording
  // as that for a missing element.
  Id missing = new_id();
  auto none = set_relationship_kind(model, missing, RelationshipType::association(false));
  ASSERT_FALSE(none);
  EXPECT_EQ(format_model_error(none.error()), "element " + id_text(missing) + " bestaat niet");

  Id r = *add_relationship(model, RelationshipType::association(false), goal, resource);
  // add_relationship leaves the name and the RACI letter empty, so they are filled in here to give
  // the change of kind something it could lose.
  find_relationship_mut(model, r)->name = "naam";
  find_relationship_mut(model, r)->raci = RaciLetter::Informed;
  auto serving = RelationshipType::of(RelationshipKind::Serving);
  auto refused = set_relationship_kind(model, r, serving);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), ModelError(NotAllowed{Goal, Resource, serving}));
  EXPECT_EQ(find_relationship(model, r)->kind, RelationshipType::association(false));

  // The old and new kind differ only in the value that the association carries, so the comparison
  // below also proves that this value is replaced.
  ASSERT_TRUE(set_relationship_kind(model, r, RelationshipType::association(true)));
  const Relationship* changed = find_relationship(model, r);
  EXPECT_EQ(changed->kind, RelationshipType::association(true));
  EXPECT_EQ(changed->name, "naam");
  EXPECT_EQ(changed->raci, RaciLetter::Informed);
}

TEST_F(AddRelationshipTest, SetKindReportsAMissingEnd) {
  Id r = *add_relationship(model, RelationshipType::association(false), goal, resource);
  // Erasing from the list directly leaves the relationship behind with a missing target;
  // delete_element would have removed it as well. Even an association, which suits any pair of
  // types, must then be refused.
  model.elements.erase(model.elements.begin() + 3);  // the resource
  auto refused = set_relationship_kind(model, r, RelationshipType::association(true));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), ModelError(ElementNotFound{resource}));
}

TEST_F(AddRelationshipTest, CheckRelationshipsAnswersTheFirstBreach) {
  EXPECT_TRUE(check_relationships(model));
  add_relationship(model, RelationshipType::association(false), goal, resource);
  EXPECT_TRUE(check_relationships(model));
  Id gone = new_id();
  // The list now holds a valid association at 0, a forbidden Serving at 1 and an association with
  // a missing target at 2. The check reports position 1; once that record is erased, the missing
  // end is the first breach left.
  test::put_relationship(model, RelationshipKind::Serving, goal, resource);
  test::put_relationship(model, RelationshipKind::Association, goal, gone);
  auto first = check_relationships(model);
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error(),
            ModelError(NotAllowed{Goal, Resource, RelationshipType::of(RelationshipKind::Serving)}));
  model.relationships.erase(model.relationships.begin() + 1);
  auto second = check_relationships(model);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error(), ModelError(ElementNotFound{gone}));
}

TEST_F(AddRelationshipTest, CheckRelationshipsFindsTheFirstBreachOfALongListThroughAStaleIndex) {
  for (int i = 0; i < 40; ++i) add_relationship(model, RelationshipType::association(false), goal, resource);
  // Component and resource trade positions 0 and 3, while goal stays at 2. The untouched
  // associations between goal and resource must still resolve, or the check would stop before
  // position 30.
  std::swap(model.elements.front(), model.elements.back());  // the cached positions no longer hold
  Id gone = new_id(), also_gone = new_id();
  // The earlier breach is at a target and the later one at a source. Reporting gone shows that
  // list order decides, and that sources are not checked for the whole list before targets.
  model.relationships[30].target = gone;
  model.relationships[35].source = also_gone;
  auto checked = check_relationships(model);
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.error(), ModelError(ElementNotFound{gone}));
}

// A container C holds X through a composition; X holds Y through another. X is also shown in a second view.
struct DeleteTest : ::testing::Test {
  // A new document already has one view, which SetUp fills as diagrams[0].
  Document doc = new_document();
  Id c = add_element(doc.model, Location, "C");
  Id x = add_element(doc.model, Location, "X");
  Id y = add_element(doc.model, Location, "Y");
  Id other = add_element(doc.model, Location, "Ander");
  Id c_x = test::put_relationship(doc.model, RelationshipKind::Composition, c, x);
  Id x_y = test::put_relationship(doc.model, RelationshipKind::Composition, x, y);
  Id c_y = test::put_relationship(doc.model, RelationshipKind::Association, c, y);
  Rect y_rect{{40, 40}, {80, 70}};

  void SetUp() override {
    // The second view is added before any reference into diagrams is taken, since growing the list
    // may move its entries and leave such a reference dangling.
    doc.diagrams.push_back(new_diagram("Tweede"));
    Diagram& first = doc.diagrams[0];
    put_node(first, c, {{0, 0}, {400, 300}});
    // A nested node names both the element it sits in and the relationship that the nesting stands
    // for. The deletion tests check that these two are cleared together.
    put_node(first, x, {{20, 20}, {200, 200}}, c, c_x);
    put_node(first, y, y_rect, x, x_y);
    put_connection(first, c_x);
    put_connection(first, x_y);
    put_connection(first, c_y);
    Diagram& second = doc.diagrams[1];
    put_node(second, x);
    put_node(second, other, {{300, 0}, {400, 60}});
    put_connection(second, x_y);  // dangling already: no node for y
    // One column refers to x and the other to nothing, so deleting x must change the element
    // "Ander" although no relationship joins the two.
    Column fk{"x_id", "int", false, false, false, x};
    Column plain{"naam", "text", false, false, false, std::nullopt};
    find_element_mut(doc.model, other)->columns = {fk, plain};
  }
};

TEST_F(DeleteTest, DeleteElementRemovesEverythingThatRefersToIt) {
  const DocumentChange change = delete_element(doc, x);
  EXPECT_TRUE(change.model && change.layout);
  EXPECT_FALSE(change.whole);
  EXPECT_EQ(change.elements, (std::vector<Id>{x, other}));  // the element, and the one whose column referred
  // Both relationships that end at x go with it, listed in the order they have in the model. c_y
  // joins c and y, so it survives.
  EXPECT_EQ(change.relationships, (std::vector<Id>{c_x, x_y}));
  EXPECT_FALSE(find_element(doc.model, x));
  ASSERT_EQ(doc.model.relationships.size(), 1u);
  EXPECT_EQ(doc.model.relationships[0].id, c_y);

  const Diagram& first = doc.diagrams[0];
  ASSERT_EQ(first.nodes.size(), 2u);
  EXPECT_EQ(first.nodes[0].element, c);
  EXPECT_EQ(first.nodes[1].element, y);
  // Node y moves up from position 2 to 1 and loses its parent, but its rectangle is not shifted
  // when the surrounding node disappears.
  EXPECT_EQ(first.nodes[1].rect, y_rect);
  EXPECT_FALSE(first.nodes[1].parent);
  EXPECT_FALSE(first.nodes[1].nesting);
  ASSERT_EQ(first.connections.size(), 1u);
  EXPECT_EQ(first.connections[0].relationship, c_y);

  const Diagram& second = doc.diagrams[1];
  ASSERT_EQ(second.nodes.size(), 1u);
  EXPECT_TRUE(second.connections.empty());

  const auto& columns = find_element(doc.model, other)->columns;
  ASSERT_EQ(columns.size(), 2u);
  // Only the reference is cleared; the column keeps its place and its name.
  EXPECT_FALSE(columns[0].references);
  EXPECT_EQ(columns[0].name, "x_id");
}

TEST_F(DeleteTest, DeletingManyAtOnceEqualsDeletingEachInTurn) {
  // This copy has the same ids as doc, so the two results can be compared as whole values.
  Document one_by_one = doc;
  delete_element(one_by_one, x);
  delete_element(one_by_one, other);
  // The unknown id stands in the middle to show that it does not stop the deletion of other. Of
  // the four elements, c and y remain.
  delete_elements(doc, {x, new_id(), other});
  EXPECT_EQ(doc, one_by_one);
  EXPECT_EQ(doc.model.elements.size(), 2u);
}

TEST_F(DeleteTest, DeleteRelationshipOfANestingLeavesTheNodeInPlaceUnnested) {
  EXPECT_EQ(delete_relationship(doc, x_y).relationships, std::vector<Id>{x_y});
  EXPECT_FALSE(delete_relationship(doc, new_id()).model) << "nothing to delete: no change";
  const Diagram& first = doc.diagrams[0];
  ASSERT_EQ(first.nodes.size(), 3u);
  // The node for y is still at position 2 with the same rectangle. Deleting the relationship
  // removes its connection and un-nests the node, but does not take the node out of the view.
  EXPECT_EQ(first.nodes[2].rect, y_rect);
  EXPECT_FALSE(first.nodes[2].parent);
  EXPECT_FALSE(first.nodes[2].nesting);
  EXPECT_EQ(first.nodes[1].parent, c);  // other nestings stay
  ASSERT_EQ(first.connections.size(), 2u);
  EXPECT_EQ(first.connections[0].relationship, c_x);
  EXPECT_EQ(first.connections[1].relationship, c_y);
}

TEST_F(DeleteTest, RemoveFromViewKeepsTheRelationshipInTheModel) {
  // The call receives the view and not the model. Node x loses its nesting in c, while y stays
  // inside x because that nesting stands for x_y.
  remove_relationship_from_view(doc.diagrams[0], c_x);
  EXPECT_TRUE(find_relationship(doc.model, c_x));
  const Diagram& first = doc.diagrams[0];
  EXPECT_FALSE(first.nodes[1].parent);
  EXPECT_FALSE(first.nodes[1].nesting);
  EXPECT_EQ(first.nodes[2].parent, x);
  ASSERT_EQ(first.connections.size(), 2u);
  EXPECT_EQ(first.connections[0].relationship, x_y);
}

TEST_F(DeleteTest, RemoveRecordLeavesTheViewsAlone) {
  // This is the bare removal from the model: the first view keeps its three connections and a
  // nesting that names a relationship no longer there. delete_relationship is the call that also
  // tidies the views.
  remove_relationship_record(doc.model, c_x);
  EXPECT_FALSE(find_relationship(doc.model, c_x));
  EXPECT_EQ(doc.diagrams[0].connections.size(), 3u);
  EXPECT_EQ(doc.diagrams[0].nodes[1].nesting, c_x);
}

TEST_F(DeleteTest, DeletingAnUnknownIdStillRepairs) {
  delete_element(doc, new_id());
  delete_relationship(doc, new_id());
  EXPECT_EQ(doc.model.elements.size(), 4u);
  EXPECT_EQ(doc.model.relationships.size(), 3u);
  // The second view drew x_y without a node for y. That connection disappears although neither id
  // matched anything, while the model keeps its four elements and three relationships.
  EXPECT_TRUE(doc.diagrams[1].connections.empty());  // the repair pass ran
}

// Case and surrounding blanks are ignored. The word "geen" is a real answer, Criticality::None,
// and must stay distinct from the empty optional that unknown or empty text gives.
TEST(WordParsers, CriticalityWords) {
  EXPECT_EQ(parse_criticality_word(" Hoog "), Criticality::High);
  EXPECT_EQ(parse_criticality_word("geen"), Criticality::None);
  // A no-break space takes more than one byte in UTF-8, so stripping ASCII blanks alone would
  // leave it in front of the word and the match would fail.
  EXPECT_EQ(parse_criticality_word("\u00a0EXTREEM\t"), Criticality::Extreme);
  EXPECT_EQ(parse_criticality_word("\vbeperkt\u0085"), Criticality::Limited);
  EXPECT_EQ(parse_criticality_word("onbekend"), std::nullopt);
  EXPECT_EQ(parse_criticality_word(""), std::nullopt);
}

// Both the single letter and the full word are accepted, in either case. Blanks are removed at the
// ends but not inside, so "r a" matches nothing.
TEST(WordParsers, RaciLetters) {
  EXPECT_EQ(parse_raci_letter("A"), RaciLetter::Accountable);
  EXPECT_EQ(parse_raci_letter("ACCOUNTABLE"), RaciLetter::Accountable);
  EXPECT_EQ(parse_raci_letter(" r "), RaciLetter::Responsible);
  EXPECT_EQ(parse_raci_letter("\u0085c\v"), RaciLetter::Consulted);
  EXPECT_EQ(parse_raci_letter("Consulted"), RaciLetter::Consulted);
  EXPECT_EQ(parse_raci_letter("i"), RaciLetter::Informed);
  EXPECT_EQ(parse_raci_letter("x"), std::nullopt);
  EXPECT_EQ(parse_raci_letter(""), std::nullopt);
  EXPECT_EQ(parse_raci_letter("r a"), std::nullopt);
}

}  // namespace
}  // namespace vel::relationship_operations_test
