#include "panels/palette/tool_palettes.hpp"

#include <gtest/gtest.h>

#include "support/headless_gui.hpp"

namespace vel {
namespace {

std::vector<std::string> labels(const std::vector<PaletteGroup>& groups) {
  std::vector<std::string> out;
  for (const auto& g : groups) out.push_back(g.label);
  return out;
}

TEST(Palettes, GroupsOfEveryNotation) {
  const auto archimate = palette_groups(Notation::ArchiMate);
  EXPECT_EQ(labels(archimate),
            (std::vector<std::string>{"Relaties", "Strategy", "Common", "Business", "Application",
                                      "Technology", "Motivation", "Implementation & Migration"}));
  ASSERT_EQ(archimate[0].tools.size(), 12u);
  EXPECT_EQ(archimate[0].tools[0], PaletteTool{mode::AutoRelationship{}});
  std::size_t element_tools = 0;
  for (std::size_t i = 1; i < archimate.size(); ++i) {
    element_tools += archimate[i].tools.size();
    for (const auto& t : archimate[i].tools)
      EXPECT_NE(t, PaletteTool{mode::PlaceElement{ElementType::Junction}});
  }
  EXPECT_EQ(element_tools, 42u);
  EXPECT_EQ(palette_groups(Notation::Erd)[0].tools[0],
            PaletteTool{mode::DrawErdRelationship{ErdRelationshipTool::OneToMany}});
  EXPECT_EQ(palette_tool_label(palette_groups(Notation::Erd)[0].tools[0]), "Relatie 1 : N");
  EXPECT_EQ(labels(palette_groups(Notation::Bpmn)),
            (std::vector<std::string>{"Verbindingen", "Deelnemers", "Activiteiten", "Events", "Gateways",
                                      "Data", "Overig"}));
  EXPECT_EQ(labels(palette_groups(Notation::Dmn)),
            (std::vector<std::string>{"Requirements", "Beslissingen", "Gegevens en kennis", "Overig"}));
  EXPECT_EQ(labels(palette_groups(Notation::Organigram)),
            (std::vector<std::string>{"Organisatie", "Lijnen"}));
  EXPECT_EQ(labels(palette_groups(Notation::Raci)),
            (std::vector<std::string>{"Verticaal: activiteiten", "Horizontaal: wie"}));
}

TEST(Palettes, ClicksAndDoubleClicks) {
  CanvasMode mode;
  bool bulk = true;
  const PaletteTool task = mode::PlaceBpmnNode{BpmnKind::Task};
  apply_tool_click(mode, bulk, task);
  EXPECT_EQ(mode, CanvasMode{mode::PlaceBpmnNode{BpmnKind::Task}});
  EXPECT_FALSE(bulk);
  apply_tool_click(mode, bulk, task);
  EXPECT_EQ(mode, CanvasMode{mode::Select{}});
  apply_tool_double_click(mode, bulk, task);
  EXPECT_EQ(mode, CanvasMode{mode::PlaceBpmnNode{BpmnKind::Task}});
  EXPECT_TRUE(bulk);
}

// One tool drawn at a fixed place, clicked through the toolkit.
struct PaletteToolFrames : ::testing::Test {
  test::HeadlessGui gui;
  CanvasMode mode;
  bool bulk = false;
  float lowest_drawn = 0;  // the bottom of what the tool drew in the last frame
  void run(const test::InputScript& script, const PaletteTool& tool, bool as_row = false) {
    gui.run(script, [&] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(300, 200));
      ImGui::Begin("t", nullptr, ImGuiWindowFlags_NoDecoration);
      ImGui::SetCursorScreenPos(ImVec2(10, 10));
      ImDrawList& list = *ImGui::GetWindowDrawList();
      const int first = list.VtxBuffer.Size;
      show_palette_tool(tool, mode, bulk, as_row);
      lowest_drawn = 0;
      for (int i = first; i < list.VtxBuffer.Size; ++i)
        lowest_drawn = std::max(lowest_drawn, list.VtxBuffer[i].pos.y);
      ImGui::End();
    });
  }
  // Pressed on the tool, dragged well away and released there.
  static test::InputScript drag_away() {
    return {test::input::MouseMove{{27, 27}},   test::input::MouseDown{0}, test::input::MouseMove{{60, 60}},
            test::input::MouseMove{{200, 150}}, test::input::MouseUp{0},   test::input::Idle{}};
  }
  test::InputScript double_click() {
    return {test::input::MouseMove{{27, 27}}, test::input::MouseDown{0}, test::input::MouseUp{0},
            test::input::MouseDown{0}, test::input::MouseUp{0}};
  }
};

TEST_F(PaletteToolFrames, DoubleClickOnAPlacementToolTurnsBulkOn) {
  const PaletteTool actor = mode::PlaceElement{ElementType::BusinessActor};
  run(double_click(), actor);
  EXPECT_EQ(mode, CanvasMode{mode::PlaceElement{ElementType::BusinessActor}});
  EXPECT_TRUE(bulk);
}

TEST_F(PaletteToolFrames, DoubleClickOnADrawingToolIsTwoClicks) {
  const PaletteTool flow = mode::DrawBpmnFlow{BpmnFlowTool::SequenceFlow};
  run(double_click(), flow);
  EXPECT_EQ(mode, CanvasMode{mode::Select{}});
  EXPECT_FALSE(bulk);
}

TEST_F(PaletteToolFrames, DraggingAToolLeavesTheModeAsItWas) {
  const PaletteTool task = mode::PlaceBpmnNode{BpmnKind::Task};
  run(drag_away(), task);
  EXPECT_EQ(mode, CanvasMode{mode::Select{}});
  mode = mode::PlaceBpmnNode{BpmnKind::Task};
  run(drag_away(), task);
  EXPECT_EQ(mode, CanvasMode{mode::PlaceBpmnNode{BpmnKind::Task}});
  run(test::click({27, 27}), task);
  EXPECT_EQ(mode, CanvasMode{mode::Select{}});
}

TEST_F(PaletteToolFrames, ARowWithItsTypeNameStaysOneRowHigh) {
  run({test::input::Idle{}}, mode::PlaceElement{ElementType::ApplicationComponent}, true);
  EXPECT_GT(lowest_drawn, 10.0f);
  EXPECT_LE(lowest_drawn, 10.0f + 26.0f);
}

}  // namespace
}  // namespace vel
