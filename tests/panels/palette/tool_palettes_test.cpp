/*
 * Checks the palettes on three levels: the tool groups as plain data, the click rules as functions
 * on a canvas mode and a bulk flag, and the drawn tools through a headless ImGui. The fixture
 * draws one tool at a fixed place, carries mode and bulk from one run to the next, and copies the
 * vertices the tool added, from which the drawing tests take height and contrast. The last test
 * draws a whole palette in a narrow pane and reads its text back from the draw list.
 */
#include "panels/palette/tool_palettes.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>

#include "support/drawn_text.hpp"
#include "support/headless_gui.hpp"
#include "support/item_locator.hpp"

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
  // Starts at 1 because group 0 holds the relationship tools; the seven groups after it add up to
  // 42, and a Junction is in none of them.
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
  // Starts true so that the first click has to clear it.
  bool bulk = true;
  const PaletteTool task = mode::PlaceBpmnNode{BpmnKind::Task};
  apply_tool_click(mode, bulk, task);
  EXPECT_EQ(mode, CanvasMode{mode::PlaceBpmnNode{BpmnKind::Task}});
  EXPECT_FALSE(bulk);
  // A second click on the tool already chosen goes back to Select.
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
  float width = 300;
  float lowest_drawn = 0;         // the bottom of what the tool drew in the last frame
  std::vector<ImDrawVert> drawn;  // what the tool drew in the last frame
  // The lambda runs once per frame, so the measurements that remain are those of the last one.
  // Mode and bulk are not reset here: a second run starts from what the first left, which the drag
  // test relies on.
  void run(const test::InputScript& script, const PaletteTool& tool, bool as_row = false) {
    gui.run(script, [&] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(width, 200));
      ImGui::Begin("t", nullptr, ImGuiWindowFlags_NoDecoration);
      ImGui::SetCursorScreenPos(ImVec2(10, 10));
      ImDrawList& list = *ImGui::GetWindowDrawList();
      // Begin has already put the window's background into this list; counting from here leaves it
      // out of what the tool drew.
      const int first = list.VtxBuffer.Size;
      show_palette_tool(tool, mode, bulk, as_row);
      lowest_drawn = 0;
      // A copy, because ImGui refills the list on the next frame.
      drawn.assign(list.VtxBuffer.begin() + first, list.VtxBuffer.end());
      for (const ImDrawVert& v : drawn) lowest_drawn = std::max(lowest_drawn, v.pos.y);
      ImGui::End();
    });
  }
  // Pressed on the tool, dragged well away and released there.
  static test::InputScript drag_away() {
    // The tool starts at (10, 10); the release at (200, 150) is far from it but still inside the
    // 300 by 200 window.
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
  // The first click chooses the flow and the second drops it again, so the mode ends where it
  // began.
  run(double_click(), flow);
  EXPECT_EQ(mode, CanvasMode{mode::Select{}});
  EXPECT_FALSE(bulk);
}

TEST_F(PaletteToolFrames, DraggingAToolLeavesTheModeAsItWas) {
  const PaletteTool task = mode::PlaceBpmnNode{BpmnKind::Task};
  run(drag_away(), task);
  EXPECT_EQ(mode, CanvasMode{mode::Select{}});
  // With the tool already chosen, a drag mistaken for a click would switch it off, the opposite
  // error to the one checked above.
  mode = mode::PlaceBpmnNode{BpmnKind::Task};
  run(drag_away(), task);
  EXPECT_EQ(mode, CanvasMode{mode::PlaceBpmnNode{BpmnKind::Task}});
  // A plain click at the same spot does change the mode, so the drags were ignored for being drags
  // and not for missing the tool.
  run(test::click({27, 27}), task);
  EXPECT_EQ(mode, CanvasMode{mode::Select{}});
}

TEST_F(PaletteToolFrames, ARowWithItsTypeNameStaysOneRowHigh) {
  run({test::input::Idle{}}, mode::PlaceElement{ElementType::ApplicationComponent}, true);
  // Fails when nothing was drawn, since lowest_drawn then stays 0 and would pass the check below.
  EXPECT_GT(lowest_drawn, 10.0f);
  EXPECT_LE(lowest_drawn, 10.0f + 26.0f);
}

// The relative luminance of a colour laid over the window's background.
double luminance(ImU32 colour) {
  // Reads the current style, so an ImGui context must exist.
  const ImVec4 c = ImGui::ColorConvertU32ToFloat4(colour);
  const ImVec4 under = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
  auto linear = [&](float top, float bottom) {
    // The blend comes before the conversion to linear light; at full alpha the background drops
    // out.
    const double v = top * c.w + bottom * (1.0f - c.w);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.x, under.x) + 0.7152 * linear(c.y, under.y) + 0.0722 * linear(c.z, under.z);
}

// The order of the colours does not matter. Equal colours give 1, and opaque black against opaque
// white gives 1.05 / 0.05 = 21.
double contrast(ImU32 a, ImU32 b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A chosen tool keeps its face: what it draws over the selection fill (the first shape it draws) stands out
// from that fill, and a row keeps its name.
TEST_F(PaletteToolFrames, AChosenToolIsDrawnOverItsSelection) {
  const std::pair<PaletteTool, bool> cases[] = {
      {mode::DrawRelationship{RelationshipType::of(RelationshipKind::Serving)}, false},
      {mode::DrawRelationship{RelationshipType::of(RelationshipKind::Serving)}, true},
      {mode::DrawOrgLink{}, false},
      {mode::AutoRelationship{}, true},
  };
  for (const auto& [tool, as_row] : cases) {
    // Puts the canvas in the tool's own mode, so that the tool is drawn as the chosen one.
    mode = mode_of_tool(tool);
    for (const bool in_bulk : {false, true}) {
      bulk = in_bulk;
      run({test::input::Idle{}}, tool, as_row);
      ASSERT_FALSE(drawn.empty());
      const ImU32 fill = drawn.front().col;
      // 1 is the lowest ratio there is. Only opaque vertices can raise it, which leaves out the
      // transparent edges ImGui adds for anti-aliasing.
      double best = 1.0;
      for (const ImDrawVert& v : drawn)
        if ((v.col >> IM_COL32_A_SHIFT) == 255) best = std::max(best, contrast(v.col, fill));
      EXPECT_GE(best, 3.0) << palette_tool_label(tool) << (as_row ? " as a row" : " as a tile");
    }
    if (!as_row) continue;
    const std::vector<test::DrawnGlyph> glyphs = test::drawn_glyphs(*ImGui::FindWindowByName("t")->DrawList);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_GE(contrast(glyphs.front().colour, drawn.front().col), 3.0);
  }
}

// A row too narrow for its name shows it cut with "…"; a wide one shows it whole.
TEST_F(PaletteToolFrames, ARowCutsItsNameWithAnEllipsis) {
  const PaletteTool tool = mode::AutoRelationship{};
  run({test::input::Idle{}}, tool, true);
  const ImDrawList& list = *ImGui::FindWindowByName("t")->DrawList;
  std::string label(palette_tool_label(tool));
  // Spaces draw no glyph, so the text read back has none.
  std::erase(label, ' ');
  label = "?" + label;  // the icon's sign
  EXPECT_EQ(test::drawn_text(list), label);
  width = 160;
  run({test::input::Idle{}}, tool, true);
  // The list belongs to the same window as before and now holds the second run's frame.
  const std::string cut = test::drawn_text(list);
  EXPECT_TRUE(cut.ends_with("…")) << cut;
  // The "…" takes three bytes in UTF-8, so its size is subtracted in bytes, not as one character.
  EXPECT_TRUE(label.starts_with(cut.substr(0, cut.size() - std::string("…").size()))) << cut;
}

// Section titles too wide for a narrow pane end in "…"; a click on a title still folds its section.
TEST(PaletteFrames, NarrowSectionTitlesAreCutAndStillFold) {
  test::HeadlessGui gui;
  CanvasMode mode;
  bool bulk = false;
  std::string text;
  auto frame = [&](const test::InputScript& script) {
    gui.run(script, [&] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(170, 2000));
      ImGui::Begin("t", nullptr, ImGuiWindowFlags_NoDecoration);
      show_palette(Notation::ArchiMate, mode, bulk, false);
      ImGui::End();
      // The palette draws in a child window with a draw list of its own; the list of "t" would not
      // hold the titles.
      text = test::drawn_text(*test::window_named_like("t/palet_")->DrawList);
    });
  };
  frame({test::input::Idle{}});
  EXPECT_NE(text.find("Implementation"), std::string::npos) << text;
  EXPECT_EQ(text.find("Migration"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("…")) << text;
  const ImGuiWindow* palette = test::window_named_like("t/palet_");
  const std::size_t before = palette->DrawList->VtxBuffer.size();
  // Half a frame height below the top of the palette lies the first title, that of the
  // relationship tools.
  frame(test::click(ImVec2(palette->Pos.x + 60, palette->Pos.y + ImGui::GetFrameHeight() / 2)));
  frame({test::input::Idle{}});
  // The title is still drawn after the fold; only the tools beneath it are gone, hence fewer
  // vertices.
  EXPECT_NE(text.find("Relaties"), std::string::npos);
  EXPECT_LT(palette->DrawList->VtxBuffer.size(), before) << "the relationship tools are folded away";
}

}  // namespace
}  // namespace vel
