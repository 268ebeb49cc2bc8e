/*
 * Checks the help text shown for each canvas mode, word for word. The text depends on the mode and
 * on whether bulk placement is on, and the tests sort the modes accordingly: those that ignore the
 * bulk flag, and the placement modes with the flag off and on. Small helpers build the expected
 * sentences that differ in a label and a meaning alone, while texts with their own wording are
 * written out. A last test covers the overload that takes both inputs from the canvas state.
 */
#include <gtest/gtest.h>

#include "canvas/canvas_mode.hpp"
#include "canvas/canvas_state.hpp"

namespace vel {
namespace {

// The text is a view, so it must point at something that outlives the case. String literals do; a
// std::string built on the spot would not, which is why the tables with built sentences use pairs
// with std::string.
struct HintCase {
  CanvasMode mode;
  bool bulk;
  std::string_view text;
};

// Shared by the plain, user and manual task. Service and script tasks have a meaning of their own,
// as they are assigned to an application component.
constexpr std::string_view task_meaning = "Process; toegewezen aan de Role of Actor eromheen";
// Shared by the start, intermediate and end event, whose texts differ in the label alone.
constexpr std::string_view event_meaning = "Event; triggering naar of vanuit een Process";

// Frames a label and a meaning in the BPMN sentence. The closing full stop is added here, so
// meanings are passed without one. The views are turned into std::string first, because joining a
// string and a view with + is not defined before C++26.
std::string bpmn_place(std::string_view label, std::string_view meaning) {
  return "Klik op het canvas (of in een pool of lane) om een " + std::string(label) +
         " te plaatsen. In ArchiMate: " + std::string(meaning) + ".";
}

// Differs from the BPMN sentence in leaving out the pool or lane as a place to click.
std::string dmn_place(std::string_view label, std::string_view meaning) {
  return "Klik op het canvas om een " + std::string(label) +
         " te plaatsen. In ArchiMate: " + std::string(meaning) + ".";
}

// For tools that draw a line from source to target. Plain ArchiMate relationships do not use this
// form: their text ends with how to cancel and gives no meaning.
std::string drag_with_meaning(std::string_view label, std::string_view meaning) {
  return "Sleep van bron naar doel voor een " + std::string(label) +
         ". In ArchiMate: " + std::string(meaning) + ".";
}

// In bulk mode the meaning is dropped and only the label remains, with the same words around it
// for BPMN, ERD, organigram and DMN shapes.
std::string bulk(std::string_view label) {
  return "Bulkmodus: elke klik maakt een nieuwe " + std::string(label) + ". Esc stopt.";
}

// Texts are compared in full, so a changed space or full stop in a hint fails here. A change to a
// hint therefore has to be made in this test too.
TEST(CanvasStatusHint, EveryModeShowsItsTextVerbatim) {
  // The adjacent literals join into one string without a break, so each piece has to carry its own
  // space at the seam.
  const std::string select =
      "Sleep over het canvas om te selecteren, een element in een ander om te nesten, dubbelklik (of F2) om "
      "de "
      "naam te wijzigen. Dubbelklik op een view-verwijzing opent de view. Hoeken: formaat. Scroll: pannen, "
      "knijp of ctrl+scroll: zoomen.";
  const std::string pan = "Sleep om het canvas te verschuiven. Esc: terug naar Selecteren.";
  // Modes whose text does not depend on the bulk flag. The relationship texts name the kind and
  // leave out its details: an access of kind Read is just "Access" and a directed association just
  // "Association". PlaceExisting gets an id that belongs to no element, which works because the
  // hint takes no document and so cannot name the element.
  const std::vector<std::pair<CanvasMode, std::string>> any_bulk = {
      {mode::Select{}, select},
      {mode::Pan{}, pan},
      {mode::PlaceExisting{new_id()},
       "Klik op het canvas om het element in deze view te plaatsen. Esc annuleert."},
      {mode::DrawRelationship{RelationshipType::of(RelationshipKind::Composition)},
       "Sleep van bron naar doel voor een Composition-relatie. Esc annuleert."},
      {mode::DrawRelationship{RelationshipType::access_of(AccessKind::Read)},
       "Sleep van bron naar doel voor een Access-relatie. Esc annuleert."},
      {mode::DrawRelationship{RelationshipType::association(true)},
       "Sleep van bron naar doel voor een Association-relatie. Esc annuleert."},
      {mode::AutoRelationship{},
       "Sleep van bron naar doel en kies dan een van de toegestane relaties. Esc annuleert."},
      {mode::DrawBpmnFlow{BpmnFlowTool::SequenceFlow},
       drag_with_meaning("Sequence flow", "Triggering: volgorde van gedrag")},
      {mode::DrawBpmnFlow{BpmnFlowTool::MessageFlow},
       drag_with_meaning("Message flow", "Flow: tussen processen of actoren")},
      {mode::DrawBpmnFlow{BpmnFlowTool::DataAssociation},
       drag_with_meaning("Data-associatie", "Access: naar het data-object is write, ervandaan read")},
      {mode::DrawBpmnFlow{BpmnFlowTool::Association}, drag_with_meaning("Associatie", "Association")},
      {mode::DrawErdRelationship{ErdRelationKind::OneToOne},
       "Sleep van tabel naar tabel voor een relatie 1 : 1. Pas de kardinaliteit aan in Eigenschappen."},
      {mode::DrawErdRelationship{ErdRelationKind::OneToMany},
       "Sleep van tabel naar tabel voor een relatie 1 : n. Pas de kardinaliteit aan in Eigenschappen."},
      {mode::DrawErdRelationship{ErdRelationKind::ManyToMany},
       "Sleep van tabel naar tabel voor een relatie n : m. Pas de kardinaliteit aan in Eigenschappen."},
      {mode::DrawOrgLink{},
       "Sleep van een afdeling of functie naar de afdeling erboven. In ArchiMate: composition (afdeling) of "
       "assignment (functie). Esc annuleert."},
      {mode::DrawDmnRequirement{DmnRequirement::InformationRequirement},
       drag_with_meaning("Information requirement",
                         "Vanuit input data: access (read) van de decision; tussen decisions: flow")},
      {mode::DrawDmnRequirement{DmnRequirement::KnowledgeRequirement},
       drag_with_meaning("Knowledge requirement",
                         "Serving: het kennismodel of de service bedient de decision")},
      {mode::DrawDmnRequirement{DmnRequirement::AuthorityRequirement},
       drag_with_meaning(
           "Authority requirement",
           "Realization: de decision of het kennismodel realiseert de requirement; tussen bronnen: "
           "influence")},
      {mode::DrawDmnRequirement{DmnRequirement::Association}, drag_with_meaning("Associatie", "Association")},
  };
  // No mode but the five placement modes has a bulk text.
  for (const auto& [m, text] : any_bulk) {
    // The same text is expected with the flag off and on, since a flag left on must not change the
    // hint of a mode that places nothing new.
    EXPECT_EQ(canvas_status_hint(m, false), text);
    EXPECT_EQ(canvas_status_hint(m, true), text);
  }

  // Placing a plain ArchiMate element has its own wording in both states, so these cases carry the
  // flag themselves. The bulk text here also says to type the name and click for the next one,
  // which the shorter bulk sentence of the other notations leaves out. Course of Action shows that
  // a name of several words appears with its spaces.
  const std::vector<HintCase> placement = {
      {mode::PlaceElement{ElementType::BusinessActor}, false,
       "Klik op het canvas (of in een element) om een Business Actor te plaatsen. Esc annuleert; dubbelklik "
       "in "
       "het palet voor bulkmodus."},
      {mode::PlaceElement{ElementType::BusinessActor}, true,
       "Bulkmodus: elke klik maakt een nieuwe Business Actor; typ de naam en klik voor de volgende. Esc "
       "stopt."},
      {mode::PlaceElement{ElementType::CourseOfAction}, false,
       "Klik op het canvas (of in een element) om een Course of Action te plaatsen. Esc annuleert; "
       "dubbelklik in "
       "het palet voor bulkmodus."},
  };
  for (const auto& c : placement) EXPECT_EQ(canvas_status_hint(c.mode, c.bulk), c.text);

  // The texts for a single placement, flag off. BPMN and DMN shapes fit the two helper sentences.
  // ERD and organigram shapes are written out because they also explain where to click: a table
  // inside a database, or a department to hang something under. A new shape kind needs a line here
  // to have its text checked.
  const std::vector<std::pair<CanvasMode, std::string>> placement_off = {
      {mode::PlaceBpmnNode{BpmnKind::Pool},
       bpmn_place("Pool", "Business Actor; toegewezen aan de processen erin")},
      {mode::PlaceBpmnNode{BpmnKind::Lane}, bpmn_place("Lane", "Role; toegewezen aan de activiteiten erin")},
      {mode::PlaceBpmnNode{BpmnKind::Task}, bpmn_place("Task", task_meaning)},
      {mode::PlaceBpmnNode{BpmnKind::UserTask}, bpmn_place("User task", task_meaning)},
      {mode::PlaceBpmnNode{BpmnKind::ManualTask}, bpmn_place("Manual task", task_meaning)},
      {mode::PlaceBpmnNode{BpmnKind::ServiceTask},
       bpmn_place("Service task", "Process; toe te wijzen aan een Application Component")},
      {mode::PlaceBpmnNode{BpmnKind::ScriptTask},
       bpmn_place("Script task", "Process; toe te wijzen aan een Application Component")},
      {mode::PlaceBpmnNode{BpmnKind::SubProcess},
       bpmn_place("Sub-process", "Process; composition van de activiteiten erin")},
      {mode::PlaceBpmnNode{BpmnKind::CallActivity},
       bpmn_place("Call activity", "Process (hergebruik): geef hem de naam van een bestaand proces")},
      {mode::PlaceBpmnNode{BpmnKind::StartEvent}, bpmn_place("Start event", event_meaning)},
      {mode::PlaceBpmnNode{BpmnKind::IntermediateEvent}, bpmn_place("Intermediate event", event_meaning)},
      {mode::PlaceBpmnNode{BpmnKind::EndEvent}, bpmn_place("End event", event_meaning)},
      {mode::PlaceBpmnNode{BpmnKind::ExclusiveGateway}, bpmn_place("Exclusive gateway (XOR)", "Or-junction")},
      {mode::PlaceBpmnNode{BpmnKind::ParallelGateway}, bpmn_place("Parallel gateway (AND)", "And-junction")},
      {mode::PlaceBpmnNode{BpmnKind::InclusiveGateway}, bpmn_place("Inclusive gateway (OR)", "Or-junction")},
      {mode::PlaceBpmnNode{BpmnKind::DataObject},
       bpmn_place("Data object", "Business Object; access (read/write)")},
      {mode::PlaceBpmnNode{BpmnKind::DataStore}, bpmn_place("Data store", "Data Object; access")},
      {mode::PlaceBpmnNode{BpmnKind::Message},
       bpmn_place("Message", "Business Object; associatie met de message flow")},
      {mode::PlaceBpmnNode{BpmnKind::Group}, bpmn_place("Group", "Grouping; aggregation van wat erin staat")},
      {mode::PlaceBpmnNode{BpmnKind::Annotation},
       bpmn_place("Text annotation", "Notitie in de view (niet in de repository)")},
      {mode::PlaceErdNode{ErdNodeKind::Table},
       "Klik op het canvas (een tabel in een database) om een tabel te plaatsen. In ArchiMate: Artifact; "
       "realiseert de database (Data Object) eromheen."},
      {mode::PlaceErdNode{ErdNodeKind::Database},
       "Klik op het canvas (een tabel in een database) om een database te plaatsen. In ArchiMate: Data "
       "Object; "
       "de tabellen erin realiseren hem."},
      {mode::PlaceOrgNode{OrgNodeKind::Department},
       "Klik op het canvas, of op een afdeling om er een afdeling onder te hangen. In ArchiMate: Business "
       "Actor; "
       "composition vanuit de afdeling erboven."},
      {mode::PlaceOrgNode{OrgNodeKind::JobFunction},
       "Klik op het canvas, of op een afdeling om er een functie onder te hangen. In ArchiMate: Business "
       "Role; "
       "assignment vanuit de afdeling erboven."},
      {mode::PlaceDmnNode{DmnKind::Decision},
       dmn_place("Decision",
                 "Process (of Function, te kiezen in Eigenschappen); de beslistabel hoort bij het element")},
      {mode::PlaceDmnNode{DmnKind::InputData},
       dmn_place("Input data", "Business Object; de decision leest het (access read)")},
      {mode::PlaceDmnNode{DmnKind::KnowledgeModel},
       dmn_place("Business knowledge model", "Function; serving naar de decisions die hem gebruiken")},
      {mode::PlaceDmnNode{DmnKind::KnowledgeSource},
       dmn_place("Knowledge source",
                 "Requirement (ArchiMate 4 kent geen Constraint meer); de decision realiseert hem")},
      {mode::PlaceDmnNode{DmnKind::DecisionService},
       dmn_place("Decision service", "Service; gerealiseerd door de decisions erin")},
      {mode::PlaceDmnNode{DmnKind::Group}, dmn_place("Group", "Grouping; aggregation van wat erin staat")},
      {mode::PlaceDmnNode{DmnKind::Annotation},
       dmn_place("Text annotation", "Notitie in de view (niet in de repository)")},
  };
  for (const auto& [m, text] : placement_off) EXPECT_EQ(canvas_status_hint(m, false), text);

  // With the flag on, a sample is enough, as the sentence is the same and just the label varies.
  // The labels are those of the single-placement texts, including the part in brackets: "Exclusive
  // gateway (XOR)" appears whole. For ERD and organigram they are lower-case nouns that fit after
  // "een nieuwe", such as "tabel".
  const std::vector<std::pair<CanvasMode, std::string>> placement_on = {
      {mode::PlaceBpmnNode{BpmnKind::ExclusiveGateway}, bulk("Exclusive gateway (XOR)")},
      {mode::PlaceBpmnNode{BpmnKind::Annotation}, bulk("Text annotation")},
      {mode::PlaceErdNode{ErdNodeKind::Table}, bulk("tabel")},
      {mode::PlaceErdNode{ErdNodeKind::Database}, bulk("database")},
      {mode::PlaceOrgNode{OrgNodeKind::Department}, bulk("afdeling")},
      {mode::PlaceOrgNode{OrgNodeKind::JobFunction}, bulk("functie")},
      {mode::PlaceDmnNode{DmnKind::KnowledgeModel}, bulk("Business knowledge model")},
  };
  for (const auto& [m, text] : placement_on) EXPECT_EQ(canvas_status_hint(m, true), text);
}

// The overload for the canvas state must agree with the one that takes mode and flag. A state
// straight from its constructor counts as Select with bulk off.
TEST(CanvasStatusHint, ReadsModeAndBulkOfTheCanvasState) {
  CanvasState state;
  EXPECT_EQ(canvas_status_hint(state), canvas_status_hint(mode::Select{}, false));
  // Mode and flag are both changed from their defaults so that each one matters to the result. If
  // the mode were ignored, the selection help would appear; if the flag were ignored, the longer
  // text about clicking on a department would.
  state.canvas_mode = mode::PlaceOrgNode{OrgNodeKind::JobFunction};
  state.bulk = true;
  EXPECT_EQ(canvas_status_hint(state), "Bulkmodus: elke klik maakt een nieuwe functie. Esc stopt.");
}

}  // namespace
}  // namespace vel
