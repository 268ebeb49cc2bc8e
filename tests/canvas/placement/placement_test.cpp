/*
 * Checks how a new element is made and put into a view from each notation's tools. The mode
 * decides kind, default name and size; the node is centred on the click, snapped, and nested or
 * hung under what lies there if the notation allows it. The new element is then selected and its
 * name opened in a rename editor kept in the canvas state. That editor links one placement to the
 * next: placing again first commits the name still being typed.
 */
#include "canvas/placement/placement.hpp"

#include <gtest/gtest.h>

#include "canvas/gestures/rename.hpp"
#include "model/view_builder.hpp"

namespace vel::placement_test {
namespace {

using enum ElementType;
using K = BpmnKind;

struct PlacementTest : ::testing::Test {
  Document doc = new_document();
  CanvasState state;
  Diagram& view(Notation notation) {
    doc.diagrams.front().notation = notation;
    return doc.diagrams.front();
  }
  const Element& element(const Id& id) { return *find_element(doc.model, id); }
  // Relies on placement adding its node at the end of the list, and needs at least one node in the
  // view.
  const vel::Node& last_node() { return doc.diagrams.front().nodes.back(); }
};

// Centring comes first: 200 - 35 = 165 snaps to 160. Without the grid, positions still round to
// whole units, so 200.6 - 35 = 165.6 becomes 166. Width and height stay as given, because the far
// corner is derived from the rounded one.
TEST(Placement, RectangleIsCentredOnThePointBeforeSnapping) {
  EXPECT_EQ(placement_rect({300, 200}, 120, 70, true), (Rect{{240, 160}, {360, 230}}));
  EXPECT_EQ(placement_rect({300.4f, 200.6f}, 120, 70, false), (Rect{{240, 166}, {360, 236}}));
}

// Events and gateways start with an empty name, while the other shapes get a default. A plain
// ArchiMate element takes the display name of its kind.
TEST_F(PlacementTest, EveryNotationGivesItsKindNameAndSize) {
  struct Case {
    Notation notation;
    CanvasMode mode;
    ElementType type;
    std::string name;
    float width;
    float height;
  };
  const Case cases[] = {
      {Notation::Bpmn, mode::PlaceBpmnNode{K::Pool}, BusinessActor, "Deelnemer", 640, 220},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::Lane}, Role, "Rol", 600, 110},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::ScriptTask}, Process, "Taak", 120, 70},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::SubProcess}, Process, "Subproces", 220, 140},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::CallActivity}, Process, "Proces", 120, 70},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::StartEvent}, Event, "", 40, 40},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::InclusiveGateway}, Junction, "", 50, 50},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::DataObject}, BusinessObject, "Gegevens", 40, 52},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::DataStore}, DataObject, "Gegevensopslag", 54, 50},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::Message}, BusinessObject, "Bericht", 46, 32},
      {Notation::Bpmn, mode::PlaceBpmnNode{K::Group}, Grouping, "Groep", 240, 160},
      {Notation::Dmn, mode::PlaceDmnNode{DmnKind::Decision}, Process, "Beslissing", 140, 60},
      {Notation::Dmn, mode::PlaceDmnNode{DmnKind::InputData}, BusinessObject, "Invoer", 130, 46},
      {Notation::Dmn, mode::PlaceDmnNode{DmnKind::KnowledgeModel}, Function, "Kennismodel", 140, 60},
      {Notation::Dmn, mode::PlaceDmnNode{DmnKind::KnowledgeSource}, Requirement, "Bron", 130, 64},
      {Notation::Dmn, mode::PlaceDmnNode{DmnKind::DecisionService}, Service, "Beslisservice", 260, 200},
      {Notation::Erd, mode::PlaceErdNode{ErdNodeKind::Database}, DataObject, "Database", 420, 260},
      {Notation::Erd, mode::PlaceErdNode{ErdNodeKind::Table}, Artifact, "tabel", 200, 51},
      {Notation::Organigram, mode::PlaceOrgNode{OrgNodeKind::Department}, BusinessActor, "Afdeling", 160, 60},
      {Notation::Organigram, mode::PlaceOrgNode{OrgNodeKind::JobFunction}, Role, "Functie", 140, 40},
      {Notation::ArchiMate, mode::PlaceElement{CourseOfAction}, CourseOfAction, "Course of Action", 140, 60},
  };
  for (const auto& c : cases) {
    doc = new_document();
    // Reset together with the document: placement commits an open rename editor first, and one
    // left from the last case belongs to an element of the old document.
    state = CanvasState{};
    Diagram& v = view(c.notation);
    // Far apart from anything placed before, and on the grid, so nothing nests or moves.
    ASSERT_TRUE(place_by_mode(state, doc, v, c.mode, {}, {1000, 1000}));
    const Element& e = element(last_node().element);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(e.kind, c.type);
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(last_node().rect.width(), c.width);
    EXPECT_EQ(last_node().rect.height(), c.height);
    EXPECT_EQ(state.selection, Selection::element(e.id));
    ASSERT_TRUE(state.rename_editor);
    EXPECT_EQ(state.rename_editor->text, c.name);
    // With the whole default name selected, typing replaces it at once.
    EXPECT_TRUE(state.rename_editor->select_all);
  }
}

// The shape alone does not tell the model what a gateway means, so the junction element carries it
// as well: a parallel gateway is an and-junction, an exclusive one an or-junction.
TEST_F(PlacementTest, ShapeKindsJunctionsAndTheFirstColumn) {
  Diagram& v = view(Notation::Bpmn);
  place_bpmn_node(state, doc, v, K::ParallelGateway, {}, {0, 0});
  EXPECT_FALSE(element(last_node().element).or_junction);
  EXPECT_EQ(last_node().bpmn, K::ParallelGateway);
  place_bpmn_node(state, doc, v, K::ExclusiveGateway, {}, {500, 500});
  EXPECT_TRUE(element(last_node().element).or_junction);

  Diagram& erd = view(Notation::Erd);
  // The gateways are still in this diagram, so the table goes far away from them.
  place_erd_node(state, doc, erd, ErdNodeKind::Table, {}, {2000, 2000});
  const Element& table = element(last_node().element);
  ASSERT_EQ(table.columns.size(), 1u);
  EXPECT_EQ(table.columns[0].name, "id");
  // The default height of 51 already includes the row for the first column.
  EXPECT_EQ(last_node().rect.height(), 51);
}

// An annotation lives in the view as a note and adds no element to the model. There is no element
// name to edit, so no rename editor opens and the status points to the properties panel instead.
TEST_F(PlacementTest, AnnotationIsASelectedNote) {
  Diagram& v = view(Notation::Dmn);
  const std::size_t elements = doc.model.elements.size();
  place_dmn_node(state, doc, v, DmnKind::Annotation, {}, {100, 100});
  EXPECT_EQ(doc.model.elements.size(), elements);
  ASSERT_EQ(v.notes.size(), 1u);
  EXPECT_EQ(v.notes[0].text, "Toelichting");
  EXPECT_EQ(v.notes[0].rect.width(), 140);
  EXPECT_EQ(state.selection, Selection::note(0));
  EXPECT_EQ(state.status, "Pas de tekst van de notitie aan in Eigenschappen");
  EXPECT_FALSE(state.rename_editor);
}

// A new pool takes the left edge of the pools already there and the width of the widest. If it
// would overlap one, it also moves down to 40 below it; a pool on a pool does not nest.
TEST_F(PlacementTest, PoolsFormOneColumn) {
  Diagram& v = view(Notation::Bpmn);
  place_bpmn_node(state, doc, v, K::Pool, {}, {400, 200});
  const Rect first = last_node().rect;
  EXPECT_EQ(first, (Rect{{80, 100}, {720, 320}}));          // 90 rounds away from zero to 100
  find_node_mut(v, last_node().element)->rect.max.x = 800;  // the widest pool
  place_bpmn_node(state, doc, v, K::Pool, {}, {500, 250});  // inside the first
  // The widened first pool runs from 80 to 800 and ends at 320, so the new one starts at 320 + 40
  // = 360 and ends at 360 + 220 = 580.
  EXPECT_EQ(last_node().rect, (Rect{{80, 360}, {800, 580}}));
  EXPECT_EQ(last_node().parent, std::nullopt);
  place_bpmn_node(state, doc, v, K::Pool, {}, {300, 2000});  // far below: only left edge and width
  // The top is 2000 - 110 = 1890, which rounds to 1900, since nothing is in the way there.
  EXPECT_EQ(last_node().rect, (Rect{{80, 1900}, {800, 2120}}));
}

TEST_F(PlacementTest, NewTaskNestsInTheLaneClickedOn) {
  Diagram& v = view(Notation::Bpmn);
  place_bpmn_node(state, doc, v, K::Pool, {}, {320, 110});
  const Id pool = last_node().element;
  place_bpmn_node(state, doc, v, K::Lane, {}, {330, 110});
  const Id lane = last_node().element;
  EXPECT_EQ(last_node().parent, pool);
  // The point lies in the pool as well as in the lane, and the innermost of the two becomes the
  // parent.
  place_bpmn_node(state, doc, v, K::Task, {}, {200, 100});
  EXPECT_EQ(last_node().parent, lane);
  // Nesting also makes a relationship in the model, here an assignment from the lane's role to the
  // task's process.
  EXPECT_EQ(find_relationship(doc.model, *last_node().nesting)->kind.kind, RelationshipKind::Assignment);
  EXPECT_EQ(state.status, std::nullopt);
}

// A refused nesting does not undo the placement: the node stays at the top level of the view and
// the status tells why.
TEST_F(PlacementTest, ArchiMateRefusedNestingLeavesTheNodeWithAMessage) {
  Diagram& v = view(Notation::ArchiMate);
  place_new_element(state, doc, v, BusinessObject, {200, 200});
  place_new_element(state, doc, v, BusinessActor, {200, 200});
  EXPECT_EQ(state.status,
            "Business Actor kan niet in Business Object genest worden: geen toegestane relatie");
  EXPECT_EQ(v.nodes.size(), 2u);
  EXPECT_EQ(last_node().parent, std::nullopt);
}

TEST_F(PlacementTest, OrgFunctionClickedOnADepartmentHangsUnderIt) {
  Diagram& v = view(Notation::Organigram);
  place_org_node(state, doc, v, OrgNodeKind::Department, {}, {100, 100});
  const Id department = last_node().element;
  EXPECT_EQ(state.status, std::nullopt);
  place_org_node(state, doc, v, OrgNodeKind::JobFunction, {}, {100, 100});
  EXPECT_EQ(state.status, std::nullopt);
  EXPECT_EQ(v.connections.size(), 1u);
  // The function does not stay where it was clicked: it is laid out 10 below the department it now
  // hangs under.
  EXPECT_EQ(last_node().rect.min.y, find_node(v, department)->rect.max.y + 10);

  const Id function = v.nodes[1].element;
  // This time the link is refused, so the department keeps its snapped place over the function and
  // no connection is added.
  place_org_node(state, doc, v, OrgNodeKind::Department, {}, find_node(v, function)->rect.center());
  EXPECT_EQ(state.status, "Een Afdeling kan niet onder een Functie hangen");
  EXPECT_EQ(last_node().rect, placement_rect(find_node(v, function)->rect.center(), 160, 60, true));
  EXPECT_EQ(v.connections.size(), 1u);
}

// An element with the same name already exists. Committing the untouched default must not offer a
// merge with it, or each accepted default could fold a new element into an old one.
TEST_F(PlacementTest, AFreshArchiMateNodeKeepsItsNameWhenLeftUnchanged) {
  Diagram& v = view(Notation::ArchiMate);
  const Id existing = add_element(doc.model, BusinessActor, "Business Actor");
  place_new_element(state, doc, v, BusinessActor, {500, 500});
  const Id fresh = last_node().element;
  const RenameOutcome outcome = commit_rename(doc.model, *state.rename_editor);
  EXPECT_EQ(outcome.merge_into, std::nullopt);
  EXPECT_EQ(element(fresh).name, "Business Actor");
  EXPECT_NE(find_element(doc.model, existing), nullptr);
}

TEST_F(PlacementTest, BulkPlacementNamesThePreviousItemFirst) {
  Diagram& v = view(Notation::Bpmn);
  place_bpmn_node(state, doc, v, K::Task, {}, {100, 100});
  // Taken before the next placement, after which last_node() is a different one.
  const Id first = last_node().element;
  state.rename_editor->text = "  Bestellen ";
  place_bpmn_node(state, doc, v, K::Task, {}, {400, 100});
  EXPECT_EQ(element(first).name, "Bestellen");
  // Blank text counts as no name, so the default stays.
  state.rename_editor->text = "   ";
  const Id second = last_node().element;
  place_bpmn_node(state, doc, v, K::Task, {}, {700, 100});
  EXPECT_EQ(element(second).name, "Taak");
}

}  // namespace
}  // namespace vel::placement_test
