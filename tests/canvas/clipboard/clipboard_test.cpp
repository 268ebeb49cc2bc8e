/*
 * Checks copying part of a view and pasting it into the same or another view. A copy holds the
 * nodes, connections, notes and view references it needs, and a paste then decides for each
 * element whether to reuse it or to make a copy of it. That choice depends on whether the target
 * view already shows the element, and the notation of the target decides the shapes. Repeated
 * pastes must go through the same clipboard object, because it keeps count of them.
 */
#include "canvas/clipboard/clipboard.hpp"

#include <gtest/gtest.h>

#include "model/relationship_rules.hpp"
#include "model/view_builder.hpp"

namespace vel {
namespace {

using test::put_connection;
using test::put_node;
using test::put_relationship;

// Two views: "Bron" showing a Business Actor "Klant" serving a Process "Bestellen" (with a bent manual
// connection) and a note, and an empty "Doel".
class ClipboardTest : public ::testing::Test {
 protected:
  Document doc = new_document();
  Id klant, bestellen, serving;

  void SetUp() override {
    // A new document already has one view, so this one gets index 1, which target() relies on.
    doc.diagrams.push_back(new_diagram("Doel"));
    klant = add_element(doc.model, ElementType::BusinessActor, "Klant");
    bestellen = add_element(doc.model, ElementType::Process, "Bestellen");
    serving = put_relationship(doc.model, RelationshipKind::Serving, klant, bestellen);
    put_node(source(), klant, {{0, 0}, {120, 60}});
    put_node(source(), bestellen, {{200, 0}, {340, 60}});
    source().connections.push_back(Connection{serving, Routing::Manual, {{160, 100}}});
    source().notes.push_back(Note{{{0, 200}, {100, 250}}, "Let op"});
  }
  Diagram& source() { return doc.diagrams[0]; }
  Diagram& target() { return doc.diagrams[1]; }
  Clipboard copy_both() {
    const Id nodes[] = {klant, bestellen};
    return *copy_selection(doc, source(), nodes, {}, {});
  }
  // The clipboard is taken by reference so that its paste counts last from one call to the next;
  // passing a fresh copy each time would start the offsets over again. The offset is worked out
  // for this particular view before the paste.
  Clipboard paste_into(Diagram& view, Clipboard& clipboard, PasteResult* result = nullptr) {
    const Point offset = paste_offset(clipboard, doc, view);
    PasteResult r = paste_clipboard(doc, view, clipboard, false, Routing::Straight, offset);
    if (result) *result = r;
    return clipboard;
  }
  const Element& element(const Id& id) { return *find_element(doc.model, id); }
};

TEST_F(ClipboardTest, CopyTakesNodesTheirConnectionsAndTheTextOfNamesAndNotes) {
  const Id nodes[] = {klant, bestellen};
  const std::size_t notes[] = {0, 7};  // an index past the list is ignored
  const auto copied = copy_selection(doc, source(), nodes, notes, {});
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->nodes.size(), 2u);
  ASSERT_EQ(copied->relationships.size(), 1u);
  EXPECT_EQ(copied->connections.size(), 1u);
  EXPECT_EQ(copied->notes.size(), 1u);
  // The text holds the names in the order of the nodes, followed by the notes, with one entry per
  // line.
  EXPECT_EQ(copied->text, "Klant\nBestellen\nLet op");
  EXPECT_TRUE(copied->paste_counts.empty());
}

// When every id and index points to nothing, the result is absent rather than an empty clipboard,
// so callers have to test it before use.
TEST_F(ClipboardTest, NothingCopyableGivesNone) {
  const Id missing[] = {new_id()};
  const std::size_t past[] = {3};
  EXPECT_FALSE(copy_selection(doc, source(), missing, past, past));
}

TEST_F(ClipboardTest, PastesIntoTheSourceViewMakeCopiesFortyUnitsFurtherEachTime) {
  Clipboard clipboard = copy_both();
  // The source view already shows both elements, so each paste makes copies. The offset grows with
  // the count: the rectangle from (0, 0) to (120, 60) lands at (40, 40) and then at (80, 80).
  for (float step : {40.0f, 80.0f}) {
    PasteResult result;
    paste_into(source(), clipboard, &result);
    ASSERT_EQ(result.nodes.size(), 2u);
    EXPECT_EQ(element(result.nodes[0]).name, "Klant (kopie)");
    EXPECT_EQ(element(result.nodes[1]).name, "Bestellen (kopie)");
    EXPECT_EQ(find_node(source(), result.nodes[0])->rect, (Rect{{step, step}, {120 + step, 60 + step}}));
    // The connection between the copies is a new Serving with the routing and the moved bend point.
    const Connection& c = source().connections.back();
    const Relationship* r = find_relationship(doc.model, c.relationship);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->source, result.nodes[0]);
    // The helper passes Straight, yet the copied connection keeps its own Manual routing, and its
    // bend point moves along with the nodes.
    EXPECT_EQ(c.routing, Routing::Manual);
    EXPECT_EQ(c.bendpoints, (std::vector<Point>{{160 + step, 100 + step}}));
  }
  // Two originals plus two copies for each of the two pastes.
  EXPECT_EQ(doc.model.elements.size(), 6u);
}

TEST_F(ClipboardTest, PastesIntoAnotherViewReuseTheElementsInPlaceThenCopyThem) {
  Clipboard clipboard = copy_both();
  PasteResult first;
  // The target view does not show these elements yet, so the first paste reuses them without an
  // offset. The second paste finds them there and has to make copies, moved by 40.
  paste_into(target(), clipboard, &first);
  EXPECT_EQ(first.nodes, (std::vector<Id>{klant, bestellen}));
  EXPECT_EQ(find_node(target(), klant)->rect, (Rect{{0, 0}, {120, 60}}));
  ASSERT_EQ(target().connections.size(), 1u);
  EXPECT_EQ(target().connections[0].relationship, serving);  // reused, not a second relationship
  EXPECT_EQ(doc.model.relationships.size(), 1u);

  PasteResult second;
  paste_into(target(), clipboard, &second);
  EXPECT_EQ(element(second.nodes[0]).name, "Klant (kopie)");
  EXPECT_EQ(find_node(target(), second.nodes[0])->rect, (Rect{{40, 40}, {160, 100}}));
}

TEST_F(ClipboardTest, CutThenPasteIntoTheSameViewReusesTheElementsInPlace) {
  Clipboard clipboard = copy_both();
  // Cutting clears the view only. The elements stay in the model under their ids, and since the
  // view no longer shows them, the paste puts them back where they were.
  source().nodes.clear();
  source().connections.clear();
  PasteResult result;
  paste_into(source(), clipboard, &result);
  EXPECT_EQ(result.nodes, (std::vector<Id>{klant, bestellen}));
  EXPECT_EQ(find_node(source(), klant)->rect, (Rect{{0, 0}, {120, 60}}));
}

TEST_F(ClipboardTest, DuplicateAlwaysMakesNewElementsWithTheirFields) {
  find_element_mut(doc.model, klant)->documentation = "Onze klant";
  find_element_mut(doc.model, klant)->cost = 12.5;
  Clipboard clipboard = copy_both();
  // The flag forces new elements. The target view shows neither element, so an ordinary paste
  // would have reused them. The caller supplies the offset, and the paste is not counted.
  const PasteResult result = paste_clipboard(doc, target(), clipboard, true, Routing::Straight, {40, 40});
  ASSERT_EQ(result.nodes.size(), 2u);
  const Element& copy = element(result.nodes[0]);
  EXPECT_NE(copy.id, klant);
  EXPECT_EQ(copy.name, "Klant (kopie)");
  EXPECT_EQ(copy.documentation, "Onze klant");
  EXPECT_EQ(copy.cost, 12.5);
  EXPECT_TRUE(clipboard.paste_counts.empty());
}

TEST_F(ClipboardTest, ContainersKeepTheirContentsAndANestedNodeAloneIsTopLevel) {
  const Id group = add_element(doc.model, ElementType::Grouping, "Groep");
  const Id nesting = put_relationship(doc.model, RelationshipKind::Aggregation, group, klant);
  put_node(source(), group, {{-20, -20}, {400, 300}});
  // Containment is stored on the node, as its parent plus the relationship that justifies the
  // nesting. Position plays no part: "Bestellen" also lies within the rectangle of the group but
  // is not its child, so copying the group takes two nodes, not three.
  find_node_mut(source(), klant)->parent = group;
  find_node_mut(source(), klant)->nesting = nesting;
  put_connection(source(), nesting);

  const Id alone[] = {klant};
  const Clipboard nested_alone = *copy_selection(doc, source(), alone, {}, {});
  // The parent was not copied, so keeping the reference would leave the node pointing at a
  // container that is not on the clipboard.
  EXPECT_FALSE(nested_alone.nodes[0].parent);
  EXPECT_FALSE(nested_alone.nodes[0].nesting);

  const Id container[] = {group};
  Clipboard clipboard = *copy_selection(doc, source(), container, {}, {});
  EXPECT_EQ(clipboard.nodes.size(), 2u);
  PasteResult result;
  paste_into(source(), clipboard, &result);
  ASSERT_EQ(result.nodes.size(), 2u);
  const Node& pasted = *find_node(source(), result.nodes[1]);
  // The container comes before its contents in the result. The child must refer to the pasted
  // group, not the original one, and the copied pair needs an Aggregation of its own.
  EXPECT_EQ(pasted.parent, result.nodes[0]);
  ASSERT_TRUE(pasted.nesting);
  EXPECT_NE(*pasted.nesting, nesting);
  EXPECT_EQ(find_relationship(doc.model, *pasted.nesting)->kind.kind, RelationshipKind::Aggregation);
}

TEST_F(ClipboardTest, ShapesFollowTheTargetNotation) {
  Diagram& bpmn = target();
  bpmn.notation = Notation::Bpmn;
  // A Stakeholder has no BPMN kind to be drawn as, so it is skipped and counted, while the rest of
  // the selection is still pasted.
  const Id stakeholder = add_element(doc.model, ElementType::Stakeholder, "Directie");
  put_node(source(), stakeholder, {{400, 0}, {540, 60}});
  const Id nodes[] = {bestellen, stakeholder};
  Clipboard clipboard = *copy_selection(doc, source(), nodes, {}, {});
  PasteResult result;
  paste_into(bpmn, clipboard, &result);
  EXPECT_EQ(result.skipped, 1u);
  ASSERT_EQ(result.nodes, std::vector<Id>{bestellen});
  const Node& task = *find_node(bpmn, bestellen);
  EXPECT_EQ(task.bpmn, BpmnKind::Task);
  EXPECT_EQ(task.rect, (Rect{{210, -5}, {330, 65}}));  // 120 x 70 about the copied centre

  // Back into an ArchiMate view the task loses its kind and becomes 140 x 60.
  const Id tasks[] = {bestellen};
  Clipboard from_bpmn = *copy_selection(doc, bpmn, tasks, {}, {});
  // Adding a view can move the views already in the list, so the reference bpmn is not used after
  // this and plain is taken only after the addition.
  doc.diagrams.push_back(new_diagram("Plat"));
  Diagram& plain = doc.diagrams.back();
  paste_into(plain, from_bpmn);
  const Node& node = *find_node(plain, bestellen);
  EXPECT_FALSE(node.bpmn);
  // Resizing keeps the centre at (270, 30) in both directions, so the round trip through BPMN ends
  // at the rectangle it started from.
  EXPECT_EQ(node.rect, (Rect{{200, 0}, {340, 60}}));
}

TEST_F(ClipboardTest, AReusedElementBringsOnlyTheConnectionsItsNotationDraws) {
  Diagram& bpmn = target();
  bpmn.notation = Notation::Bpmn;
  const Id controleren = add_element(doc.model, ElementType::Process, "Controleren");
  const Id betalen = add_element(doc.model, ElementType::Process, "Betalen");
  // The source view does not show "Controleren", so this relationship cannot come from a copied
  // connection. The paste has to find it in the model, between the reused element and a node
  // already in the target view.
  const Id trigger = put_relationship(doc.model, RelationshipKind::Triggering, bestellen, controleren);
  put_relationship(doc.model, RelationshipKind::Serving, betalen, bestellen);  // no flow: not drawn
  bpmn.nodes.push_back(Node{controleren, {{400, 0}, {520, 70}}, {}, {}, BpmnKind::Task});
  bpmn.nodes.push_back(Node{betalen, {{400, 200}, {520, 270}}, {}, {}, BpmnKind::Task});
  const Id tasks[] = {bestellen};
  Clipboard clipboard = *copy_selection(doc, source(), tasks, {}, {});
  paste_into(bpmn, clipboard);
  ASSERT_EQ(bpmn.connections.size(), 1u);
  EXPECT_EQ(bpmn.connections[0].relationship, trigger);
  // The routing follows the BPMN notation of the view here, not the Straight that the helper
  // passes.
  EXPECT_EQ(bpmn.connections[0].routing, Routing::Orthogonal);
}

TEST_F(ClipboardTest, ReusedElementsDrawEachRelationshipBetweenThemOnce) {
  Diagram& bpmn = target();
  bpmn.notation = Notation::Bpmn;
  const Id controleren = add_element(doc.model, ElementType::Process, "Controleren");
  const Id flow =
      put_relationship(doc.model, RelationshipKind::Flow, klant, bestellen);  // not drawn in "Bron"
  const Id trigger = put_relationship(doc.model, RelationshipKind::Triggering, bestellen, controleren);
  find_element_mut(doc.model, klant)->kind = ElementType::Process;
  bpmn.nodes.push_back(Node{controleren, {{400, 0}, {520, 70}}, {}, {}, BpmnKind::Task});
  Clipboard clipboard = copy_both();
  paste_into(bpmn, clipboard);
  std::vector<Id> drawn;
  for (const Connection& c : bpmn.connections) drawn.push_back(c.relationship);
  // The Serving is drawn although BPMN has no flow for it, because its connection was copied. The
  // other two are added from the model afterwards. Both ends of the first two are reused, so a
  // search from each end would meet them twice, yet each appears once.
  EXPECT_EQ(drawn, (std::vector<Id>{serving, flow, trigger})) << "the copied connection first";
}

TEST_F(ClipboardTest, AViewReferenceToTheTargetViewIsLeftOut) {
  source().view_refs.push_back(ViewRef{target().id, {{0, 400}, {140, 460}}});
  source().view_refs.push_back(ViewRef{source().id, {{200, 400}, {340, 460}}});
  const std::size_t refs[] = {0, 1};
  Clipboard clipboard = *copy_selection(doc, source(), {}, {}, refs);
  PasteResult result;
  paste_into(target(), clipboard, &result);
  // The index counts in the target view, not on the clipboard: the reference that remains was the
  // second one copied and is now the first one there.
  ASSERT_EQ(result.view_refs, std::vector<std::size_t>{0});
  EXPECT_EQ(target().view_refs[0].view, source().id);
}

TEST_F(ClipboardTest, ARelationshipTheTableRefusesBetweenThePastedEndsIsLeftOutAndCounted) {
  Clipboard clipboard = copy_both();
  // Since the copy, the relationship left the model and the process became a Stakeholder, which a Business
  // Actor may not serve.
  doc.model.relationships.clear();
  // The clipboard still carries the Serving, so the paste has to recreate it between the elements
  // as they are now, and the new kind of the process makes that impossible.
  source().connections.clear();
  find_element_mut(doc.model, bestellen)->kind = ElementType::Stakeholder;
  // Guards the setup: if the rules ever allowed this pair, the test would stop here instead of
  // failing on the counts below for an unclear reason.
  ASSERT_FALSE(is_relationship_allowed(RelationshipType::of(RelationshipKind::Serving),
                                       ElementType::BusinessActor, ElementType::Stakeholder));
  PasteResult result;
  paste_into(target(), clipboard, &result);
  EXPECT_EQ(result.nodes.size(), 2u);
  EXPECT_EQ(result.refused, 1u);
  EXPECT_TRUE(doc.model.relationships.empty());
  EXPECT_TRUE(target().connections.empty());
}

}  // namespace
}  // namespace vel
