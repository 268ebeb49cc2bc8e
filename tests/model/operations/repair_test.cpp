/*
 * Builds documents with broken links, runs repair_document on them in place and checks what is
 * cleared and what is left alone. The links covered run from views and folders to folders, from
 * view references to views, and from nodes and connections to the model. One removal can cause
 * another: a connection that cannot be drawn also costs a node its nesting. The last test calls
 * the two pruning steps directly on a single view.
 */
#include "model/operations/repair.hpp"

#include <gtest/gtest.h>

#include "model/view_builder.hpp"

namespace vel::repair_test {
namespace {

using enum ElementType;
using test::put_connection;
using test::put_folder;
using test::put_node;

TEST(Repair, RepeatedAndNilViewIdsGetFreshOnes) {
  Document doc = new_document();
  Id shared = doc.diagrams[0].id;
  // Positions 0, 1 and 2 now share one id. The first holder keeps it, so links to that id still
  // lead to the same view; the other two need ids that also differ from each other.
  for (int i = 0; i < 2; ++i) {
    doc.diagrams.push_back(new_diagram("kopie"));
    doc.diagrams.back().id = shared;
  }
  doc.diagrams.push_back(new_diagram("nil"));
  doc.diagrams.back().id = Id{};
  repair_document(doc);
  EXPECT_EQ(doc.diagrams[0].id, shared);
  EXPECT_NE(doc.diagrams[1].id, shared);
  EXPECT_NE(doc.diagrams[2].id, shared);
  EXPECT_NE(doc.diagrams[1].id, doc.diagrams[2].id);
  EXPECT_FALSE(doc.diagrams[3].id.is_nil());
}

TEST(Repair, LinksToMissingFoldersAreCleared) {
  Document doc = new_document();
  Id kept = put_folder(doc, "A");
  // Folder B names a parent that does not exist. The repair clears the link but keeps the folder
  // and its id, which leaves B at the top level.
  Id orphan = put_folder(doc, "B", new_id());
  doc.diagrams[0].folder = new_id();
  doc.diagrams.push_back(new_diagram("in A"));
  doc.diagrams.back().folder = kept;
  repair_document(doc);
  EXPECT_FALSE(doc.diagrams[0].folder);
  EXPECT_EQ(doc.diagrams[1].folder, kept);
  EXPECT_FALSE(doc.folders[1].parent);
  EXPECT_EQ(doc.folders[1].id, orphan);
}

TEST(Repair, FolderCyclesAreCutAtTheirFirstFolder) {
  Document doc = new_document();
  Id a = put_folder(doc, "A");
  Id b = put_folder(doc, "B", a);
  // The parent is set afterwards because B did not exist when A was made. A comes first in the
  // list and loses its parent; that already breaks the loop, so B keeps A.
  doc.folders[0].parent = b;
  Id self = put_folder(doc, "Zelf");
  doc.folders[2].parent = self;
  // A three-folder cycle behind a folder that leads into it.
  Id c = put_folder(doc, "C");
  Id d = put_folder(doc, "D", c);
  Id e = put_folder(doc, "E", d);
  // This closes the loop from C to E to D and back to C. C, at position 3, comes first and is cut,
  // which leaves E under D and D under C.
  doc.folders[3].parent = e;
  put_folder(doc, "Ingang", c);
  repair_document(doc);
  EXPECT_FALSE(doc.folders[0].parent);
  EXPECT_EQ(doc.folders[1].parent, a);
  EXPECT_FALSE(doc.folders[2].parent);
  EXPECT_FALSE(doc.folders[3].parent);
  EXPECT_EQ(doc.folders[4].parent, c);
  EXPECT_EQ(doc.folders[5].parent, d);
  // Ingang leads into the loop but is not part of it, so its own parent link stays.
  EXPECT_EQ(doc.folders[6].parent, c);
}

TEST(Repair, ViewRefsToMissingViewsDisappear) {
  Document doc = new_document();
  doc.diagrams.push_back(new_diagram("doel"));
  Id target = doc.diagrams[1].id;
  add_view_ref(doc.diagrams[0], new_id(), {0, 0});
  add_view_ref(doc.diagrams[0], target, {200, 0});
  add_view_ref(doc.diagrams[0], doc.diagrams[0].id, {400, 0});  // to itself: stays
  repair_document(doc);
  ASSERT_EQ(doc.diagrams[0].view_refs.size(), 2u);
  // The first reference named a missing view and is gone, so the one to target has moved up from
  // position 1 to 0.
  EXPECT_EQ(doc.diagrams[0].view_refs[0].view, target);
}

TEST(Repair, NodesOfMissingElementsGoAndTheirContentStaysUnnested) {
  Document doc = new_document();
  Id kept = add_element(doc.model, Location, "blijft");
  Id gone = new_id();
  // The relationship is present in the model and only its source element is missing, so the
  // cleared nesting below cannot be put down to an unknown relationship id.
  Id nesting = test::put_relationship(doc.model, RelationshipKind::Composition, gone, kept);
  Rect rect{{10, 10}, {50, 40}};
  Diagram& view = doc.diagrams[0];
  // This node goes because its element is missing. The node nested in it keeps its place in the
  // view and its rectangle.
  put_node(view, gone);
  put_node(view, kept, rect, gone, nesting);
  repair_document(doc);
  ASSERT_EQ(view.nodes.size(), 1u);
  EXPECT_EQ(view.nodes[0].rect, rect);
  EXPECT_FALSE(view.nodes[0].parent);
  EXPECT_FALSE(view.nodes[0].nesting);
}

TEST(Repair, ConnectionsWithoutBothEndsInTheViewGoWithTheirNestings) {
  Document doc = new_document();
  Id a = add_element(doc.model, Location, "a");
  Id b = add_element(doc.model, Location, "b");
  Id hidden = add_element(doc.model, Location, "niet getoond");
  Id a_b = test::put_relationship(doc.model, RelationshipKind::Composition, a, b);
  Id a_hidden = test::put_relationship(doc.model, RelationshipKind::Composition, a, hidden);
  Diagram& view = doc.diagrams[0];
  put_node(view, a);
  put_node(view, b, {{10, 10}, {20, 20}}, a, a_hidden);  // nesting through a relationship it cannot draw
  put_connection(view, a_hidden);
  put_connection(view, a_b);
  put_connection(view, new_id());
  repair_document(doc);
  ASSERT_EQ(view.connections.size(), 1u);
  EXPECT_EQ(view.connections[0].relationship, a_b);
  // The nesting stood for a_hidden, whose connection is dropped because hidden has no node here.
  // The repair does not switch to a_b, although that relationship joins the same two nodes.
  EXPECT_FALSE(view.nodes[1].parent);
  EXPECT_FALSE(view.nodes[1].nesting);
}

// Of two relationships with one id the first decides the ends; each view is judged by what it shows itself.
TEST(Repair, TheFirstRelationshipWithAnIdDecidesWhetherItsConnectionsStay) {
  Document doc = new_document();
  Id a = add_element(doc.model, Location, "a");
  Id b = add_element(doc.model, Location, "b");
  Id c = add_element(doc.model, Location, "c");
  Id twice = test::put_relationship(doc.model, RelationshipKind::Composition, a, b);
  doc.model.relationships.push_back(doc.model.relationships[0]);
  // The second record now says a to c under the same id, while the first still says a to b. The
  // view of a and c would suit only the second record, so its connection must go.
  doc.model.relationships[1].target = c;
  Diagram& ab = doc.diagrams[0];
  put_node(ab, a);
  put_node(ab, b);
  put_connection(ab, twice);
  doc.diagrams.push_back(new_diagram("a en c"));
  Diagram& ac = doc.diagrams[1];
  put_node(ac, a);
  put_node(ac, c);
  put_node(ac, new_id());
  put_connection(ac, twice);
  repair_document(doc);
  // The views are looked up by position again, because adding the second view may have moved the
  // first and made the reference ab invalid.
  EXPECT_EQ(doc.diagrams[0].connections.size(), 1u);
  EXPECT_TRUE(doc.diagrams[1].connections.empty());
  EXPECT_EQ(doc.diagrams[1].nodes.size(), 2u);
}

TEST(Repair, NestingThroughAMissingRelationshipIsCleared) {
  Document doc = new_document();
  Id a = add_element(doc.model, Location, "a");
  Id b = add_element(doc.model, Location, "b");
  put_node(doc.diagrams[0], a);
  // Both nodes are present, so the parent itself could be found; the nesting is cleared only
  // because its relationship id is unknown.
  put_node(doc.diagrams[0], b, {}, a, new_id());
  repair_document(doc);
  EXPECT_FALSE(doc.diagrams[0].nodes[1].parent);
}

TEST(Repair, LeavesWhatIsNotItsBusinessAndIsIdempotent) {
  Document doc = new_document();
  Id a = add_element(doc.model, Location, "a");
  Id b = add_element(doc.model, Location, "b");
  doc.model.elements.push_back(doc.model.elements[0]);  // duplicate element id
  Id a_b = test::put_relationship(doc.model, RelationshipKind::Composition, a, b);
  test::put_relationship(doc.model, RelationshipKind::Association, a, new_id());  // missing end
  Id f = put_folder(doc, "map");
  put_folder(doc, "sub", f);
  Diagram& view = doc.diagrams[0];
  view.folder = f;
  // Unlike loops between folders, a loop between node parents is left as it is. Both nestings
  // stand for a_b, which exists and has both ends in the view.
  put_node(view, a, {}, b, a_b);  // a parent cycle between a and b
  put_node(view, b, {}, a, a_b);
  put_node(view, b);  // two nodes of one element
  put_connection(view, a_b);
  put_connection(view, a_b);
  add_view_ref(view, view.id, {0, 0});
  view.notes.push_back(Note{{}, "notitie"});

  // Comparing with a full copy catches any change at all, including new ids or a different order.
  // The second run shows that repairing again changes nothing either.
  Document before = doc;
  repair_document(doc);
  EXPECT_EQ(doc, before);
  repair_document(doc);
  EXPECT_EQ(doc, before);
}

TEST(Repair, PruneStepsRunOnOneView) {
  Model model = new_model("m", {}, {});
  Id a = add_element(model, Location, "a");
  Diagram view = new_diagram("v");
  put_node(view, a);
  put_node(view, new_id());
  put_connection(view, new_id());
  // Besides the node without an element, this step also drops the connection, whose relationship
  // id is unknown.
  prune_view_nodes(view, model);
  EXPECT_EQ(view.nodes.size(), 1u);
  EXPECT_TRUE(view.connections.empty());

  Id b = add_element(model, Location, "b");
  // Element b exists in the model but has no node in this view, so the connection has one visible
  // end and is removed.
  put_connection(view, test::put_relationship(model, RelationshipKind::Association, a, b));
  prune_view_connections(view, model);
  EXPECT_TRUE(view.connections.empty());
}

}  // namespace
}  // namespace vel::repair_test
