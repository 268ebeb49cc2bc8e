/*
 * Checks the values that say what the canvas is doing. A palette tool yields a label, sometimes an
 * explanation in ArchiMate terms, and the canvas mode it switches on. The mode tests then pin down
 * when two modes count as equal and which modes and tools place something.
 */
#include "canvas/canvas_mode.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(PaletteTool, LabelsOfToolsWithoutATableOfTheirOwn) {
  // A relationship tool is labelled by its main kind only: the Write access reads "Access" and the
  // directed association reads "Association", so the sub-value cannot be read from the label.
  const std::vector<std::pair<PaletteTool, std::string_view>> cases = {
      {mode::PlaceElement{ElementType::BusinessActor}, "Business Actor"},
      {mode::PlaceElement{ElementType::CourseOfAction}, "Course of Action"},
      {mode::DrawRelationship{RelationshipType::of(RelationshipKind::Serving)}, "Serving"},
      {mode::DrawRelationship{RelationshipType::access_of(AccessKind::Write)}, "Access"},
      {mode::DrawRelationship{RelationshipType::association(true)}, "Association"},
      {mode::AutoRelationship{}, "Auto-relatie (kies na het trekken)"},
      {mode::DrawOrgLink{}, "Valt onder (sleep naar de afdeling erboven)"},
      {mode::PlaceErdNode{ErdNodeKind::Table}, "Tabel"},
      {mode::DrawErdRelationship{ErdRelationKind::ManyToMany}, "Relatie N : M"},
      {mode::PlaceOrgNode{OrgNodeKind::JobFunction}, "Functie"},
      {mode::PlaceBpmnNode{BpmnKind::InclusiveGateway}, "Inclusive gateway (OR)"},
      {mode::PlaceDmnNode{DmnKind::KnowledgeModel}, "Business knowledge model"},
      {mode::DrawBpmnFlow{BpmnFlowTool::DataAssociation}, "Data-associatie"},
      {mode::DrawDmnRequirement{DmnRequirement::Association}, "Associatie"},
  };
  for (const auto& [tool, label] : cases) EXPECT_EQ(palette_tool_label(tool), label);
}

// Tools that already name an ArchiMate element or relationship, and the automatic one, give no
// meaning. The tools of the other notations explain which ArchiMate concept their drawing ends up
// as.
TEST(PaletteTool, OnlyNotationToolsHaveAnArchiMateMeaning) {
  EXPECT_FALSE(archimate_meaning(mode::PlaceElement{ElementType::Goal}));
  EXPECT_FALSE(archimate_meaning(mode::DrawRelationship{RelationshipType::of(RelationshipKind::Flow)}));
  EXPECT_FALSE(archimate_meaning(mode::AutoRelationship{}));
  EXPECT_EQ(archimate_meaning(mode::DrawErdRelationship{ErdRelationKind::OneToOne}),
            "Association tussen de twee Artifacts, met de kardinaliteit");
  EXPECT_EQ(archimate_meaning(mode::DrawOrgLink{}),
            "composition naar een afdeling, assignment naar een functie");
}

// The comparison covers the payload too, so a conversion that kept the variant but lost the Read
// access or the element type would fail here.
TEST(PaletteTool, ModeOfToolKeepsVariantAndPayload) {
  const auto access_read = RelationshipType::access_of(AccessKind::Read);
  EXPECT_EQ(mode_of_tool(mode::DrawRelationship{access_read}),
            CanvasMode{mode::DrawRelationship{access_read}});
  EXPECT_EQ(mode_of_tool(mode::PlaceElement{ElementType::Node}),
            CanvasMode{mode::PlaceElement{ElementType::Node}});
  EXPECT_EQ(mode_of_tool(mode::DrawOrgLink{}), CanvasMode{mode::DrawOrgLink{}});
  EXPECT_EQ(mode_of_tool(mode::PlaceDmnNode{DmnKind::Group}), CanvasMode{mode::PlaceDmnNode{DmnKind::Group}});
}

// Two modes with the same relationship kind are still different when their access kind or
// direction differs. Without that, switching from Read to Write would look like no change of mode.
TEST(CanvasMode, SubValueOfAccessAndAssociationTellsModesApart) {
  EXPECT_NE(CanvasMode{mode::DrawRelationship{RelationshipType::access_of(AccessKind::Read)}},
            CanvasMode{mode::DrawRelationship{RelationshipType::access_of(AccessKind::Write)}});
  EXPECT_NE(CanvasMode{mode::DrawRelationship{RelationshipType::association(true)}},
            CanvasMode{mode::DrawRelationship{RelationshipType::association(false)}});
  // A mode built without arguments is Select, so a new mode starts out drawing and placing
  // nothing.
  EXPECT_EQ(CanvasMode{}, CanvasMode{mode::Select{}});
}

TEST(CanvasMode, FivePlacementModesAndDraggableTools) {
  EXPECT_TRUE(is_placement_mode(mode::PlaceElement{ElementType::Goal}));
  EXPECT_TRUE(is_placement_mode(mode::PlaceBpmnNode{BpmnKind::Task}));
  EXPECT_TRUE(is_placement_mode(mode::PlaceErdNode{ErdNodeKind::Table}));
  EXPECT_TRUE(is_placement_mode(mode::PlaceOrgNode{OrgNodeKind::Department}));
  EXPECT_TRUE(is_placement_mode(mode::PlaceDmnNode{DmnKind::Decision}));
  // PlaceExisting is not counted as a placement mode, although it carries the id of something to
  // place. Code that must handle it too has to test for it separately.
  EXPECT_FALSE(is_placement_mode(mode::PlaceExisting{new_id()}));
  EXPECT_FALSE(is_placement_mode(mode::Select{}));
  EXPECT_FALSE(is_placement_mode(mode::DrawOrgLink{}));
  EXPECT_TRUE(is_draggable_tool(mode::PlaceOrgNode{OrgNodeKind::JobFunction}));
  EXPECT_FALSE(is_draggable_tool(mode::DrawBpmnFlow{BpmnFlowTool::SequenceFlow}));
}

}  // namespace
}  // namespace vel
