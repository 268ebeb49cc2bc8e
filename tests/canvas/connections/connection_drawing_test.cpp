/*
 * Checks drawing a connection by dragging from one node to another. The colour of the rubber band
 * predicts the outcome during the drag. The release then creates or reuses a relationship, shows
 * it in the view and selects it, or leaves a status message that says why not. Each test sets the
 * mode, starts the drawing at a node and finishes it at a screen point, and the last test covers a
 * mode that changes in between.
 */
#include "canvas/connections/connection_drawing.hpp"

#include <gtest/gtest.h>

#include "canvas/canvas_view_fixture.hpp"
#include "canvas/viewport.hpp"

namespace vel::connection_drawing_test {
namespace {

using enum ElementType;
using enum RelationshipKind;

// Nodes in a row, 200 apart, each 100 x 60; the default pan.
struct ConnectionDrawing : test::CanvasViewFixture {
  // The position follows from the number of nodes already in the view, so the elements stand from
  // left to right in the order they are added and never overlap.
  Id add(ElementType type, const char* name) {
    const float x = 200.0f * static_cast<float>(view.nodes.size());
    return add_shown(type, name, {{x, 0}, {x + 100, 60}});
  }
  // The release is handled in screen coordinates, so the centre of the node goes through the
  // current canvas transform first. The element must have a node in the view.
  Point screen_of(const Id& element) {
    return to_screen(canvas_transform(state), find_node(view, element)->rect.center());
  }
  // A drag in the mode from one node released over the other (or over empty canvas).
  bool draw(CanvasMode mode, const Id& from, std::optional<Id> to) {
    // The mode has to be set before the start, because starting a drawing in Select mode records
    // no source.
    state.canvas_mode = mode;
    start_connection_drawing(state, from);
    const Point at = to ? screen_of(*to) : Point{900, 700};
    return finish_connection_drawing(state, doc, view, at, {});
  }
  const Relationship& only_relationship() {
    // A fatal assertion cannot be used in a function that returns a value, so a wrong count is
    // only reported here. At least one relationship must exist for the reference to be valid.
    EXPECT_EQ(doc.model.relationships.size(), 1u);
    return doc.model.relationships.front();
  }
};

TEST_F(ConnectionDrawing, TheBandHintsWhetherTheModeConnectsTheTwo) {
  const Id task = add(Process, "Taak");
  const Id data = add(BusinessObject, "Order");
  const Id other_data = add(DataObject, "Bestand");
  const Id actor = add(BusinessActor, "Klant");
  const Id role = add(Role, "Koper");
  const Id table = add(Artifact, "tabel");
  const Id table2 = add(Artifact, "tabel2");
  const Id database = add(DataObject, "Database");
  const Id gone = new_id();
  struct Case {
    CanvasMode mode;
    Id source;
    std::optional<Id> target;
    Colour colour;
  };
  // Grey means there is no target to judge, either because the pointer is over nothing or because
  // the target is not in the model; a missing source gives red. A data association is green in
  // both directions, while an information requirement only is from the data to the decision.
  const Case cases[] = {
      {mode::DrawRelationship{RelationshipType::of(Serving)}, actor, role, band_green},
      {mode::DrawRelationship{RelationshipType::of(Composition)}, data, actor, band_red},
      {mode::DrawRelationship{RelationshipType::of(Serving)}, actor, std::nullopt, band_grey},
      {mode::DrawRelationship{RelationshipType::of(Serving)}, actor, gone, band_grey},
      {mode::DrawRelationship{RelationshipType::of(Serving)}, gone, role, band_red},
      {mode::AutoRelationship{}, data, actor, band_green},
      {mode::DrawBpmnFlow{BpmnFlowTool::SequenceFlow}, task, task, band_green},
      {mode::DrawBpmnFlow{BpmnFlowTool::SequenceFlow}, data, task, band_red},
      {mode::DrawBpmnFlow{BpmnFlowTool::MessageFlow}, actor, role, band_green},
      {mode::DrawBpmnFlow{BpmnFlowTool::Association}, data, role, band_green},
      {mode::DrawBpmnFlow{BpmnFlowTool::DataAssociation}, task, data, band_green},
      {mode::DrawBpmnFlow{BpmnFlowTool::DataAssociation}, data, task, band_green},
      {mode::DrawBpmnFlow{BpmnFlowTool::DataAssociation}, data, other_data, band_red},
      {mode::DrawBpmnFlow{BpmnFlowTool::DataAssociation}, task, actor, band_red},
      {mode::DrawErdRelationship{ErdRelationKind::OneToMany}, table, table2, band_green},
      {mode::DrawErdRelationship{ErdRelationKind::OneToMany}, table, database, band_red},
      {mode::DrawOrgLink{}, role, actor, band_green},
      {mode::DrawOrgLink{}, actor, actor, band_green},
      {mode::DrawOrgLink{}, actor, role, band_red},
      {mode::DrawDmnRequirement{DmnRequirement::InformationRequirement}, data, task, band_green},
      {mode::DrawDmnRequirement{DmnRequirement::InformationRequirement}, task, data, band_red},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(rubber_band_colour(doc.model, c.mode, c.source, c.target), c.colour) << "case " << i;
  }
}

// An unspecified Access takes the drawn direction, an equal one stays as it is, and the opposite
// one widens to ReadWrite. Nothing ever narrows: drawing again over ReadWrite keeps it.
TEST_F(ConnectionDrawing, DataAssociationsSetTheAccessKindByDirectionAndMergeIt) {
  // (access kind already there or none, drawn towards the data) -> access kind afterwards
  struct Case {
    std::optional<AccessKind> before;
    bool towards_data;
    AccessKind after;
  };
  const Case cases[] = {
      {std::nullopt, true, AccessKind::Write},
      {std::nullopt, false, AccessKind::Read},
      {AccessKind::Access, true, AccessKind::Write},
      {AccessKind::Access, false, AccessKind::Read},
      {AccessKind::Write, true, AccessKind::Write},
      {AccessKind::Read, false, AccessKind::Read},
      {AccessKind::Write, false, AccessKind::ReadWrite},
      {AccessKind::Read, true, AccessKind::ReadWrite},
      {AccessKind::ReadWrite, true, AccessKind::ReadWrite},
      {AccessKind::ReadWrite, false, AccessKind::ReadWrite},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    doc.model = Model{};
    // Assigning replaces the contents of the one view in the document, so the reference held by
    // the fixture stays valid. The canvas state is carried over between cases.
    view = new_diagram_from_str("View");
    const Id task = add(Process, "Taak");
    const Id data = add(BusinessObject, "Order");
    // The earlier connection is Straight while a new one in this mode would be Orthogonal, so the
    // routing checked below shows whether the existing connection was kept.
    if (c.before)
      add_connection(view, *add_relationship(doc.model, RelationshipType::access_of(*c.before), task, data),
                     Routing::Straight);
    // An old message is planted to show that a successful drawing clears it.
    state.status = "oud";
    const bool made = c.towards_data ? draw(mode::DrawBpmnFlow{BpmnFlowTool::DataAssociation}, task, data)
                                     : draw(mode::DrawBpmnFlow{BpmnFlowTool::DataAssociation}, data, task);
    EXPECT_TRUE(made);
    const Relationship& r = only_relationship();
    EXPECT_EQ(r.kind, RelationshipType::access_of(c.after));
    // The access runs from the activity to the data even when the drag started at the data.
    EXPECT_EQ(r.source, task);
    ASSERT_EQ(view.connections.size(), 1u);
    EXPECT_EQ(view.connections[0].routing, c.before ? Routing::Straight : Routing::Orthogonal);
    EXPECT_EQ(state.selection, Selection::relationship(r.id));
    EXPECT_FALSE(state.status);
    EXPECT_FALSE(state.connect_from);
  }
}

TEST_F(ConnectionDrawing, SequenceFlowsAreReusedAndRefusedFlowsSayWhy) {
  const Id task = add(Process, "Taak");
  const Id next = add(Process, "Volgende");
  const Id data = add(BusinessObject, "Order");
  EXPECT_TRUE(draw(mode::DrawBpmnFlow{BpmnFlowTool::SequenceFlow}, task, next));
  // A repeat still counts as success, although neither the model nor the view gains anything.
  EXPECT_TRUE(draw(mode::DrawBpmnFlow{BpmnFlowTool::SequenceFlow}, task, next));
  EXPECT_EQ(only_relationship().kind, RelationshipType::of(Triggering));
  EXPECT_EQ(view.connections.size(), 1u);

  // A refusal must leave the selection from the last successful drawing alone and change only the
  // message.
  const Selection before = state.selection;
  EXPECT_FALSE(draw(mode::DrawBpmnFlow{BpmnFlowTool::DataAssociation}, task, next));
  EXPECT_EQ(state.status, "Een data-associatie loopt tussen een activiteit of event en een data-object");
  EXPECT_FALSE(draw(mode::DrawBpmnFlow{BpmnFlowTool::SequenceFlow}, data, task));
  EXPECT_EQ(state.status, "Sequence flow: Triggering van Business Object naar Process is niet toegestaan");
  EXPECT_EQ(state.selection, before);
  EXPECT_EQ(doc.model.relationships.size(), 1u);
}

TEST_F(ConnectionDrawing, EachNotationConnectsWithItsOwnRouting) {
  const Id table = add(Artifact, "klant");
  const Id table2 = add(Artifact, "order");
  const Id database = add(DataObject, "Database");
  EXPECT_FALSE(draw(mode::DrawErdRelationship{ErdRelationKind::OneToMany}, table, database));
  EXPECT_EQ(state.status, "Een relatie in een ERD loopt van tabel naar tabel");
  EXPECT_TRUE(draw(mode::DrawErdRelationship{ErdRelationKind::OneToMany}, table, table2));
  EXPECT_EQ(view.connections.back().routing, Routing::Orthogonal);

  const Id input = add(BusinessObject, "Invoer");
  const Id decision = add(Process, "Beslissing");
  // The drag runs from the input to the decision, but the stored relationship runs the other way:
  // the decision reads its input. This connection is Straight, whereas the one between tables is
  // Orthogonal.
  EXPECT_TRUE(draw(mode::DrawDmnRequirement{DmnRequirement::InformationRequirement}, input, decision));
  const Relationship& read = doc.model.relationships.back();
  EXPECT_EQ(read.kind, RelationshipType::access_of(AccessKind::Read));
  EXPECT_EQ(read.source, decision);
  EXPECT_EQ(view.connections.back(), (Connection{read.id, Routing::Straight, {}}));
  EXPECT_EQ(state.selection, Selection::relationship(read.id));
}

TEST_F(ConnectionDrawing, AnOrgLinkHangsTheFunctionAndSelectsItsLink) {
  view.notation = Notation::Organigram;
  const Id department = add(BusinessActor, "Afdeling");
  const Id function = add(Role, "Functie");
  // The drag goes from the function up to its department, while the Assignment is stored with the
  // department as its source.
  EXPECT_TRUE(draw(mode::DrawOrgLink{}, function, department));
  const Relationship& link = only_relationship();
  EXPECT_EQ(link.kind, RelationshipType::of(Assignment));
  EXPECT_EQ(link.source, department);
  EXPECT_EQ(state.selection, Selection::relationship(link.id));
  // The band shows green for an actor over itself, so the refusal comes only at the release. The
  // colour is a hint, not a guarantee.
  EXPECT_FALSE(draw(mode::DrawOrgLink{}, department, department));
  EXPECT_EQ(state.status, "Een afdeling kan niet onder zichzelf hangen");
}

TEST_F(ConnectionDrawing, ReleasesOverNothingOrTheSourceItself) {
  const Id process = add(Process, "Bestellen");
  const CanvasMode flow = mode::DrawRelationship{RelationshipType::of(Flow)};
  // A release over empty canvas ends this drawing but keeps the mode, so the next drag can start
  // without choosing the tool again.
  EXPECT_FALSE(draw(flow, process, std::nullopt));
  EXPECT_TRUE(doc.model.relationships.empty());
  EXPECT_FALSE(state.connect_from);
  EXPECT_EQ(state.canvas_mode, flow);

  // Releasing over the source is a real choice, not a cancelled drag: a Flow from the process to
  // itself is created.
  EXPECT_TRUE(draw(flow, process, process));
  EXPECT_EQ(only_relationship().source, process);
  EXPECT_EQ(only_relationship().target, process);
  EXPECT_EQ(state.canvas_mode, flow);
}

TEST_F(ConnectionDrawing, AnAutoRelationshipReleaseOpensTheChooserWhereThePointerIs) {
  const Id actor = add(BusinessActor, "Klant");
  const Id role = add(Role, "Koper");
  // False means that nothing has been connected yet. The kind still has to be picked in the
  // chooser, which opens at the release point, and the model stays empty until then.
  EXPECT_FALSE(draw(mode::AutoRelationship{}, actor, role));
  ASSERT_TRUE(state.relationship_chooser);
  EXPECT_EQ(state.relationship_chooser->position, screen_of(role));
  EXPECT_TRUE(doc.model.relationships.empty());
}

TEST_F(ConnectionDrawing, ChangingTheModeEndsTheDrawing) {
  const Id actor = add(BusinessActor, "Klant");
  // The last mode differs from the starting one only in its access kind, Read instead of Write,
  // and must end the drawing just like a different tool does.
  for (CanvasMode other :
       {CanvasMode{mode::Select{}}, CanvasMode{mode::DrawRelationship{RelationshipType::of(Flow)}},
        CanvasMode{mode::DrawRelationship{RelationshipType::access_of(AccessKind::Read)}}}) {
    state.canvas_mode = mode::DrawRelationship{RelationshipType::access_of(AccessKind::Write)};
    start_connection_drawing(state, actor);
    // With the mode unchanged the check must do nothing; otherwise it would break off a drawing
    // that is still going on.
    end_stale_connection_drawing(state);
    EXPECT_EQ(state.connect_from, actor);
    state.canvas_mode = other;
    end_stale_connection_drawing(state);
    EXPECT_FALSE(state.connect_from);
  }
  state.canvas_mode = mode::Select{};
  // Select mode draws nothing, so the start is ignored and no source is stored.
  start_connection_drawing(state, actor);
  EXPECT_FALSE(state.connect_from);
}

}  // namespace
}  // namespace vel::connection_drawing_test
