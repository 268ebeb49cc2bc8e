/*
 * Checks how elements that already exist in the model are put into a view, one at a time or as a
 * list. The notation first gives the element a shape and size or refuses it with a message; a
 * placed element then gets its parent, and the relationships it has with elements already shown
 * are drawn as connections. A list is laid out on a grid and must end up the same as placing its
 * elements one by one at the points of that grid. Results come back through the document, the
 * selection and the status message of the canvas state.
 */
#include "canvas/placement/existing_placement.hpp"

#include <gtest/gtest.h>

#include "canvas/org_chart/org_chart.hpp"
#include "model/decision_table.hpp"
#include "model/view_builder.hpp"

namespace vel::existing_placement_test {
namespace {

using enum ElementType;
using test::put_node;
using test::put_relationship;

struct ExistingPlacement : ::testing::Test {
  Document doc = new_document();
  CanvasState state;
  // Changes the notation of the same first diagram on each call. References handed out earlier
  // therefore see the new notation, and nodes and connections from an earlier notation stay until
  // a test clears them.
  Diagram& view(Notation notation) {
    doc.diagrams.front().notation = notation;
    return doc.diagrams.front();
  }
  Id element(ElementType kind, const char* name = "x") { return add_element(doc.model, kind, name); }
  // The element must have a node in the view, since the result of the lookup is dereferenced
  // without a check.
  Rect rect_of(const Id& id) { return find_node(doc.diagrams.front(), id)->rect; }
  static Point centre(const Rect& r) { return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2}; }
};

// Shape and size follow from notation and kind together: a Process is a Task of 120 by 70 in BPMN
// but a Decision of 140 by 60 in DMN. Kinds without a shape in the notation are refused with a
// message that names the kind.
TEST_F(ExistingPlacement, EachNotationGivesTheKindItsShapeOrRefusesIt) {
  struct Case {
    Notation notation;
    ElementType kind;
    // Both shape fields stay empty for ERD, organigram and ArchiMate, where the cases differ in
    // size alone.
    std::optional<BpmnKind> bpmn;
    std::optional<DmnKind> dmn;
    float width, height;
  };
  const Case shown[] = {
      {Notation::Bpmn, Process, BpmnKind::Task, {}, 120, 70},
      {Notation::Bpmn, Event, BpmnKind::IntermediateEvent, {}, 40, 40},
      {Notation::Bpmn, Role, BpmnKind::Lane, {}, 600, 110},
      {Notation::Bpmn, BusinessActor, BpmnKind::Pool, {}, 640, 220},
      {Notation::Bpmn, BusinessObject, BpmnKind::DataObject, {}, 40, 52},
      {Notation::Bpmn, Artifact, BpmnKind::DataStore, {}, 54, 50},
      {Notation::Bpmn, Junction, BpmnKind::ExclusiveGateway, {}, 50, 50},
      {Notation::Dmn, Process, {}, DmnKind::Decision, 140, 60},
      {Notation::Dmn, Function, {}, DmnKind::KnowledgeModel, 140, 60},
      {Notation::Dmn, Service, {}, DmnKind::DecisionService, 260, 200},
      {Notation::Dmn, DataObject, {}, DmnKind::InputData, 130, 46},
      {Notation::Dmn, Requirement, {}, DmnKind::KnowledgeSource, 130, 64},
      {Notation::Erd, Artifact, {}, {}, 200, 51},
      {Notation::Erd, DataObject, {}, {}, 420, 260},
      {Notation::Organigram, BusinessActor, {}, {}, 160, 60},
      {Notation::Organigram, Role, {}, {}, 140, 40},
      {Notation::ArchiMate, Plateau, {}, {}, 140, 60},
  };
  for (const Case& c : shown) {
    Element e;
    e.kind = c.kind;
    EXPECT_EQ(existing_element_shape(c.notation, e), (ExistingShape{c.bpmn, c.dmn, c.width, c.height}))
        << element_type_display_name(c.kind);
  }
  Element with_table;
  with_table.kind = Function;
  // A decision table outweighs the kind: a Function is a KnowledgeModel without one and a Decision
  // with one, even when the table is empty.
  with_table.decision_table = DecisionTable{};
  EXPECT_EQ(existing_element_shape(Notation::Dmn, with_table)->dmn, DmnKind::Decision);

  struct Refusal {
    Notation notation;
    ElementType kind;
    const char* message;
  };
  const Refusal refused[] = {
      {Notation::Bpmn, Node, "Een Node heeft geen BPMN-vorm"},
      {Notation::Dmn, ApplicationComponent, "Een Application Component heeft geen DMN-vorm"},
      {Notation::Erd, BusinessActor,
       "Een Business Actor is geen database of tabel; alleen Data Objects en Artifacts horen in een ERD"},
      {Notation::Organigram, Process,
       "Een Process hoort niet in een organigram (alleen Business Actors en Roles)"},
  };
  for (const Refusal& c : refused) {
    Diagram& v = view(c.notation);
    const Id id = element(c.kind);
    // A marker that placement would replace on success, so a refusal that touched the selection
    // would show up here.
    state.selection = Selection::note(0);
    place_existing_element(state, doc, v, id, {}, {100, 100});
    EXPECT_EQ(state.status, c.message);
    EXPECT_TRUE(v.nodes.empty());
    EXPECT_EQ(state.selection, Selection::note(0)) << "a refusal leaves the selection";
  }
  // An id that is not in the model takes the same path as a refused kind, with "?" where the
  // kind's name would stand.
  place_existing_element(state, doc, view(Notation::Bpmn), new_id(), {}, {100, 100});
  EXPECT_EQ(state.status, "Een ? heeft geen BPMN-vorm");
}

TEST_F(ExistingPlacement, APoolLandsAtTheDropPointAndAShownElementIsSelectedAndReported) {
  Diagram& v = view(Notation::Bpmn);
  const Id first = element(BusinessActor), second = element(BusinessActor);
  place_existing_element(state, doc, v, first, {}, {400, 200});
  // The box of 640 by 220 around (420, 260) starts at (100, 150), and 150 rounds up to 160. The
  // two pools overlap, which is accepted: an existing pool keeps to the drop point and does not
  // join a column as a new one does.
  place_existing_element(state, doc, v, second, {}, {420, 260});
  EXPECT_EQ(rect_of(second), (Rect{{100, 160}, {740, 380}})) << "not aligned under the other pool";
  EXPECT_EQ(state.selection, Selection::element(second));
  EXPECT_FALSE(state.status);

  // Filled beforehand to show that placing an element already in the view selects that element
  // alone. The group selection must go, or two selections would hold at once; no second node is
  // added.
  state.multi_selection = {first, second};
  place_existing_element(state, doc, v, first, {}, {0, 0});
  EXPECT_EQ(state.status, "Dit element staat al in deze view");
  EXPECT_EQ(state.selection, Selection::element(first));
  EXPECT_TRUE(state.multi_selection.empty());
  EXPECT_EQ(v.nodes.size(), 2u);
}

TEST_F(ExistingPlacement, SixDroppedElementsFillAGridOfFourARow) {
  Diagram& v = view(Notation::ArchiMate);
  // Without snapping the centres fall exactly on the grid points. With it, the first left edge,
  // 100 - 70 = 30, would move to 40 and every centre in that column with it.
  state.snap_to_grid = false;
  state.status = "oud";
  std::vector<Id> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(element(ApplicationComponent));
  place_element_list(state, doc, v, ids, {}, {100, 100});
  // Columns are 180 apart and rows 100. Index 5 is column 5 % 4 = 1 in row 5 / 4 = 1, which gives
  // (100 + 180, 100 + 100) = (280, 200).
  const Point expected[] = {{100, 100}, {280, 100}, {460, 100}, {640, 100}, {100, 200}, {280, 200}};
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(centre(rect_of(ids[i])), expected[i]) << i;
  EXPECT_EQ(state.multi_selection, ids);
  EXPECT_TRUE(state.selection.is_none());
  EXPECT_FALSE(state.status);
}

// The two reasons for not placing an element count differently. One already in the view takes no
// cell of the grid, while a refused one does, so a refusal leaves a gap in the layout.
TEST_F(ExistingPlacement, ListSummariesCountWhatWasNotPlaced) {
  state.snap_to_grid = false;
  Diagram& v = view(Notation::ArchiMate);
  const Id a = element(Goal), b = element(Goal), c = element(Goal);
  put_node(v, a);
  place_element_list(state, doc, v, std::vector<Id>{a, b}, {}, {300, 300});
  EXPECT_EQ(state.status, "1 element stond al in deze view");
  EXPECT_EQ(state.selection, Selection::element(b)) << "one placed element is selected alone";
  place_element_list(state, doc, v, std::vector<Id>{a, b, c}, {}, {500, 300});
  EXPECT_EQ(state.status, "2 elementen stonden al in deze view");
  EXPECT_EQ(centre(rect_of(c)), (Point{500, 300})) << "the first placed element takes the drop point";
  // With nothing left to place, the selection ends up empty and does not fall back on the elements
  // that were already there.
  place_element_list(state, doc, v, std::vector<Id>{a, b}, {}, {0, 0});
  EXPECT_TRUE(state.selection.is_none());
  EXPECT_TRUE(state.multi_selection.empty());

  Diagram& bpmn = view(Notation::Bpmn);
  // This is the same diagram under another notation, so the ArchiMate nodes have to go before the
  // BPMN part starts.
  bpmn.nodes.clear();
  const Id n1 = element(Node, "n1"), n2 = element(Node, "n2"), p = element(Process);
  // A single refusal shows its own message in full. From two on, the status gives the count with
  // one message as an example.
  place_element_list(state, doc, bpmn, std::vector<Id>{n1}, {}, {0, 0});
  EXPECT_EQ(state.status, "Een Node heeft geen BPMN-vorm");
  // The refused n1 and n2 take cells 0 and 1, so p lands in cell 2, at 2 * 180 = 360.
  place_element_list(state, doc, bpmn, std::vector<Id>{n1, n2, p}, {}, {0, 0});
  EXPECT_EQ(state.status, "2 elementen niet geplaatst; o.a.: Een Node heeft geen BPMN-vorm");
  EXPECT_EQ(centre(rect_of(p)), (Point{360, 0})) << "each message takes a cell of the grid";
}

// A connection is drawn when the other end is already shown and the notation has a form for that
// relationship. It refers to the relationship in the model; no new one is made for it.
TEST_F(ExistingPlacement, ArrivingElementsBringTheConnectionsTheNotationDraws) {
  Diagram& archimate = view(Notation::ArchiMate);
  const Id shown = element(ApplicationComponent), placed = element(Service);
  const Id serving = put_relationship(doc.model, RelationshipKind::Serving, placed, shown);
  put_node(archimate, shown);
  place_existing_element(state, doc, archimate, placed, {}, {400, 400});
  ASSERT_EQ(archimate.connections.size(), 1u);
  EXPECT_EQ(archimate.connections[0].relationship, serving);

  Diagram& bpmn = view(Notation::Bpmn);
  // Nodes and connections are cleared by hand because the diagram is shared, while the model keeps
  // its elements and relationships throughout.
  bpmn.nodes.clear();
  bpmn.connections.clear();
  const Id task = element(Process), next = element(Process), server = element(Process);
  const Id flow = put_relationship(doc.model, RelationshipKind::Flow, task, next);
  // Both neighbours are shown when the task arrives, so the missing serving connection is due to
  // the notation and not to an absent end.
  put_relationship(doc.model, RelationshipKind::Serving, server, task);
  put_node(bpmn, next, {{0, 0}, {120, 70}});
  put_node(bpmn, server, {{0, 200}, {120, 270}});
  place_existing_element(state, doc, bpmn, task, {}, {500, 100});
  ASSERT_EQ(bpmn.connections.size(), 1u) << "a BPMN view draws the flow, not the serving";
  EXPECT_EQ(bpmn.connections[0].relationship, flow);
  EXPECT_EQ(bpmn.connections[0].routing, Routing::Orthogonal);

  Diagram& erd = view(Notation::Erd);
  erd.nodes.clear();
  erd.connections.clear();
  const Id orders = element(Artifact, "orders"), customers = element(Artifact, "customers");
  const Id reference = put_relationship(doc.model, RelationshipKind::Association, orders, customers);
  put_node(erd, orders, {{0, 0}, {200, 51}});
  place_existing_element(state, doc, erd, customers, {}, {600, 100});
  ASSERT_EQ(erd.connections.size(), 1u);
  EXPECT_EQ(erd.connections[0].relationship, reference);
}

// The function is shown first without a parent. When its department arrives, the assignment
// between them is drawn and makes the department its parent in the chart, which is then laid out
// again.
TEST_F(ExistingPlacement, ADepartmentTakesUpTheFunctionsShownThatHangNowhere) {
  Diagram& v = view(Notation::Organigram);
  const Id department = element(BusinessActor, "Afdeling"), function = element(Role, "Functie");
  const Id link = put_relationship(doc.model, RelationshipKind::Assignment, department, function);
  put_node(v, function, {{600, 600}, {740, 640}});
  place_existing_element(state, doc, v, department, {}, {100, 100});
  EXPECT_TRUE(find_connection(v, link));
  // The pair holds the relationship that the connection draws and the element at its upper end.
  EXPECT_EQ(find_org_parent_connection(doc.model, v, function), (std::pair{link, department}));
  EXPECT_GT(rect_of(function).min.y, rect_of(department).max.y) << "the chart was arranged";
  EXPECT_FALSE(state.status);
}

// A view described by the ends and kinds of its records, since nestings made twice get new ids.
struct LaidOutNode {
  Id element;
  Rect rect;
  std::optional<Id> parent;
  // Source and target of the nesting relationship take the place of its id, which differs between
  // two copies of a document even when the nesting is the same.
  std::optional<std::pair<Id, Id>> nesting;
  friend bool operator==(const LaidOutNode&, const LaidOutNode&) = default;
};
// Keeps the order of the nodes, so two views compare equal only if their nodes were also added in
// the same order.
std::vector<LaidOutNode> laid_out_nodes(const Document& doc, const Diagram& v) {
  std::vector<LaidOutNode> nodes;
  // The namespace is needed here: using enum ElementType brings in an enumerator called Node,
  // which hides the type.
  for (const vel::Node& n : v.nodes)
    nodes.push_back({n.element, n.rect, n.parent,
                     n.nesting ? relationship_endpoints(doc.model, *n.nesting) : std::nullopt});
  return nodes;
}
std::vector<std::optional<std::pair<Id, Id>>> drawn_ends(const Document& doc, const Diagram& v) {
  std::vector<std::optional<std::pair<Id, Id>>> ends;
  for (const Connection& c : v.connections) ends.push_back(relationship_endpoints(doc.model, c.relationship));
  return ends;
}

// Drops the elements at the origin of the document's first view and, on a copy, places each at its point of
// the grid one by one: both give the same view and the same number of relationships.
void expect_drop_as_single_placements(Document& doc, CanvasState& state, const std::vector<Id>& dropped) {
  // Copied before anything is placed, so existing elements and relationships have the same ids on
  // both sides and the results can be compared.
  Document one_by_one = doc;
  CanvasState single = state;
  // The points repeat the grid of the list drop, with whole-number division for the row: k = 6
  // gives (2 * 180, 1 * 100) = (360, 100). The dropped elements must not be shown yet, since those
  // take no cell in a list and the points would no longer match.
  for (std::size_t k = 0; k < dropped.size(); ++k)
    place_existing_element(single, one_by_one, one_by_one.diagrams.front(), dropped[k], {},
                           {static_cast<float>(k % 4) * 180, static_cast<float>(k / 4) * 100});
  Diagram& v = doc.diagrams.front();
  place_element_list(state, doc, v, dropped, {}, {0, 0});
  const Diagram& expected = one_by_one.diagrams.front();
  EXPECT_EQ(laid_out_nodes(doc, v), laid_out_nodes(one_by_one, expected));
  EXPECT_EQ(drawn_ends(doc, v), drawn_ends(one_by_one, expected));
  // Catches nestings that make a relationship in one way of placing but reuse an existing one in
  // the other.
  EXPECT_EQ(doc.model.relationships.size(), one_by_one.model.relationships.size());
}

TEST_F(ExistingPlacement, ADropLandsAsPlacingEachElementAtItsPointDoes) {
  // The drop's first point falls on an inner group whose outer group lies far beside the drop; placing
  // there grows both, so that a later point falls in the outer group. Another point falls on a shown
  // element that already holds one of the dropped elements by a Composition.
  for (const Notation notation : {Notation::ArchiMate, Notation::Bpmn}) {
    // Each notation starts from a new document. The diagram reference is taken after this
    // assignment, because one into the old document would no longer be valid.
    doc = new_document();
    Diagram& v = view(notation);
    state = CanvasState{};
    state.snap_to_grid = false;
    const bool bpmn = notation == Notation::Bpmn;
    const Id outer = element(Grouping, "buiten"), inner = element(Grouping, "binnen");
    const Id holder = element(bpmn ? Process : ApplicationComponent, "houder");
    // The shape is set on the node that put_node returns. The explicit std::optional is needed, as
    // a bare BpmnKind and std::nullopt have no common type in a conditional expression.
    put_node(v, outer, {{-1000, 300}, {-900, 400}}).bpmn =
        bpmn ? std::optional(BpmnKind::Group) : std::nullopt;
    put_node(v, inner, {{-40, -40}, {60, 40}}, outer).bpmn =
        bpmn ? std::optional(BpmnKind::Group) : std::nullopt;
    put_node(v, holder, {{300, 60}, {420, 140}}).bpmn =
        bpmn ? std::optional(BpmnKind::SubProcess) : std::nullopt;
    std::vector<Id> dropped;
    for (int i = 0; i < 8; ++i) dropped.push_back(element(bpmn ? Process : ApplicationComponent));
    // Links the eight elements in a chain of seven relationships, so most arrivals find a
    // neighbour in the view to connect to. Writing i + 1 < size() avoids the wrap-around that
    // size() - 1 has on an empty list.
    for (std::size_t i = 0; i + 1 < dropped.size(); ++i)
      put_relationship(doc.model, bpmn ? RelationshipKind::Flow : RelationshipKind::Serving, dropped[i],
                       dropped[i + 1]);
    // Element 6 lands at (360, 100), inside the holder's box from (300, 60) to (420, 140).
    put_relationship(doc.model, RelationshipKind::Composition, holder, dropped[6]);

    expect_drop_as_single_placements(doc, state, dropped);
    EXPECT_EQ(find_node(v, dropped[0])->parent, inner);
    // Element 4 lands at (0, 100). The outer group starts out between x = -1000 and x = -900, so
    // it can hold this point only after growing around the inner group. Parents must therefore be
    // looked up again for each element and not once before the drop.
    EXPECT_EQ(find_node(v, dropped[4])->parent, outer) << "the grown outer group takes a later point";
    EXPECT_EQ(find_node(v, dropped[6])->parent, holder);
  }
}

TEST_F(ExistingPlacement, AnErdDropLandsAsPlacingEachTableAtItsPointDoes) {
  // A table of many columns grows, once fitted, over the next row of the drop; a later table falls on it and
  // so into its database. One table already realises the database.
  Diagram& v = view(Notation::Erd);
  state.snap_to_grid = false;
  const Id database = element(DataObject, "db");
  put_node(v, database, {{-120, -80}, {300, 60}});
  std::vector<Id> tables;
  for (int i = 0; i < 8; ++i) tables.push_back(element(Artifact));
  // Eight columns make the table taller than the 51 units of a default one, which is what brings
  // the next row of the drop onto it.
  find_element_mut(doc.model, tables[0])->columns.resize(8);
  for (std::size_t i = 0; i + 1 < tables.size(); ++i)
    put_relationship(doc.model, RelationshipKind::Association, tables[i], tables[i + 1]);
  // Table 1 lands at (180, 0), inside the database, where a relationship that fits the nesting is
  // already present.
  put_relationship(doc.model, RelationshipKind::Realization, tables[1], database);
  expect_drop_as_single_placements(doc, state, tables);
  EXPECT_EQ(find_node(v, tables[0])->parent, database);
  // The point (0, 100) lies below the database's first bottom edge at 60, so the parent is found
  // only if the growth caused by table 0 is already in place.
  EXPECT_EQ(find_node(v, tables[4])->parent, database) << "dropped on the grown table";
}

}  // namespace
}  // namespace vel::existing_placement_test
