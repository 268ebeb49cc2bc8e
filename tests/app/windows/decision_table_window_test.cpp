#include "app/windows/decision_table_window.hpp"

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "dmn/decision_table_edits.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/text/id_text.hpp"

namespace vel::test {
namespace {

class DecisionTableWindowTest : public AppFixture {
 protected:
  Id decision;
  Id age;

  void SetUp() override {
    Document doc = new_document();
    decision = add_element(doc.model, ElementType::Process, "Korting");
    age = add_element(doc.model, ElementType::BusinessObject, "Leeftijd");
    Id type = add_element(doc.model, ElementType::DataObject, "Klanttype");
    add_relationship(doc.model, RelationshipType::access_of(AccessKind::Read), decision, age);
    add_relationship(doc.model, RelationshipType::access_of(AccessKind::Read), decision, type);
    doc.model.elements[0].decision_table = new_decision_table("Korting", {"Leeftijd"});
    install_document(state, std::move(doc), std::nullopt);
    frames(2);
    state.decision_table_window = DecisionTableWindow{decision, {}};
    frames(2);
  }

  DecisionTable& table() { return *find_element_mut(state.document.model, decision)->decision_table; }
  ImGuiWindow* window() {
    return ImGui::FindWindowByName(("###beslistabel-venster" + id_text(decision)).c_str());
  }

  // The centre of a button of the toolbar, laid out as the toolkit lays out one row (no Collect chooser).
  ImVec2 toolbar_button(const std::string& label) {
    ImGuiWindow* w = window();
    const ImGuiStyle& style = ImGui::GetStyle();
    float y = w->Pos.y + w->TitleBarHeight() + style.WindowPadding.y + ImGui::GetFrameHeight() * 0.5f;
    float x = w->Pos.x + style.WindowPadding.x + 160.0f + style.ItemSpacing.x;
    for (const char* button : {"+ Invoer", "+ Uitvoer", "+ Regel", "Invoer uit DRD", "Tabel verwijderen"}) {
      float width = ImGui::CalcTextSize(button).x + style.FramePadding.x * 2.0f;
      if (label == button) return ImVec2(x + width * 0.5f, y);
      x += width + style.ItemSpacing.x;
    }
    ADD_FAILURE() << label;
    return ImVec2();
  }
  void press(const std::string& label) {
    run(click(toolbar_button(label)));
    frames(kSnapshotFrames + 1);
  }
  ImGuiWindow* grid_area() {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string_view(w->Name).find("tabelgebied") != std::string_view::npos && w->Active) return w;
    return nullptr;
  }
  // Clicks into the first field of the grid's lowest row, tried from the bottom up and from the left.
  bool click_into_last_rule() {
    const ImGuiWindow* area = grid_area();
    if (!area) return false;
    const ImRect box = area->InnerClipRect;
    ImGuiID tried = 0;
    for (float y = box.Max.y - 2; y > box.Min.y; y -= 4)
      for (float x = box.Min.x + 2; x < box.Max.x; x += 8) {
        run({input::MouseMove{ImVec2(x, y)}});
        const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
        if (hovered == 0 || hovered == tried) continue;
        tried = hovered;
        run(click(ImVec2(x, y)));
        if (ImGui::GetIO().WantTextInput) return true;
      }
    return false;
  }
  ImVec2 close_button() {
    ImGuiWindow* w = window();
    const ImGuiStyle& style = ImGui::GetStyle();
    float size = ImGui::GetFontSize();
    return ImVec2(w->Pos.x + w->Size.x - style.FramePadding.x - size * 0.5f,
                  w->Pos.y + style.FramePadding.y + size * 0.5f);
  }
};

TEST_F(DecisionTableWindowTest, ShowsTheDecisionsNameAndIsFoundByItsElement) {
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->Active);
  EXPECT_STREQ(window()->Name, ("Beslistabel: Korting###beslistabel-venster" + id_text(decision)).c_str());
  EXPECT_FLOAT_EQ(window()->Size.x, 760.0f);
  ASSERT_TRUE(state.decision_table_window);
  EXPECT_EQ(state.decision_table_window->test_inputs, std::vector<std::string>{""});
}

TEST_F(DecisionTableWindowTest, EveryEditIsOneUndoStep) {
  press("+ Regel");
  press("+ Regel");
  press("+ Uitvoer");
  EXPECT_EQ(table().rules.size(), 3u);
  EXPECT_EQ(table().outputs.size(), 2u);
  undo(state);
  EXPECT_EQ(table().outputs.size(), 1u);
  EXPECT_EQ(table().rules.size(), 3u);
  undo(state);
  EXPECT_EQ(table().rules.size(), 2u);
  undo(state);
  EXPECT_EQ(table().rules.size(), 1u);
  frames(2);
  EXPECT_TRUE(state.decision_table_window);  // the element still has its table
  redo(state);
  EXPECT_EQ(table().rules.size(), 2u);
}

TEST_F(DecisionTableWindowTest, TypingInARuleNotesAChangeOfTheDecisionAlone) {
  ASSERT_TRUE(click_into_last_rule());
  frames(1);
  const std::uint64_t before = state.revision.value();
  const std::size_t steps = state.history.undo_entries().size();
  run(chord('a', true));
  run(typing(">1"));
  EXPECT_EQ(table().rules[0].inputs[0], ">1");
  const ChangesSince since = state.revision.changes_since(before);
  EXPECT_FALSE(since.model || since.views || since.layout);
  ASSERT_FALSE(since.elements.empty());
  for (const Id& id : since.elements) EXPECT_EQ(id, decision);
  run({input::KeyDown{enter_key}, input::KeyUp{enter_key}});
  frames(kSnapshotFrames + 1);
  EXPECT_EQ(state.history.undo_entries().size(), steps + 1) << "the typed cell is one undo step";
}

TEST_F(DecisionTableWindowTest, InvoerUitDrdAddsOnlyTheMissingColumns) {
  table().inputs[0].label = "  Leeftijd ";
  press("Invoer uit DRD");
  ASSERT_EQ(table().inputs.size(), 2u);
  EXPECT_EQ(table().inputs[1].label, "Klanttype");
  EXPECT_EQ(table().rules[0].inputs, (std::vector<std::string>{"-", "-"}));
  press("Invoer uit DRD");  // disabled now: nothing is added
  EXPECT_EQ(table().inputs.size(), 2u);
  EXPECT_EQ(state.decision_table_window->test_inputs.size(), 2u);
}

TEST_F(DecisionTableWindowTest, TabelVerwijderenRemovesTheTableAndClosesTheWindow) {
  press("Tabel verwijderen");
  EXPECT_FALSE(find_element(state.document.model, decision)->decision_table);
  EXPECT_FALSE(state.decision_table_window);
  undo(state);
  EXPECT_TRUE(find_element(state.document.model, decision)->decision_table);
}

TEST_F(DecisionTableWindowTest, TheCloseButtonKeepsTheTableAndDropsTheTestValues) {
  state.decision_table_window->test_inputs = {"18"};
  run(click(close_button()));
  EXPECT_FALSE(state.decision_table_window);
  EXPECT_TRUE(find_element(state.document.model, decision)->decision_table);
}

// A table wider than the window scrolls sideways to its last output column.
TEST_F(DecisionTableWindowTest, AWideTableScrollsToItsLastColumn) {
  press("+ Uitvoer");
  press("+ Uitvoer");
  press("+ Invoer");
  ASSERT_GE(table().outputs.size(), 3u);
  frames(2);
  ImGuiWindow* area = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(w->Name).find("tabelgebied") != std::string_view::npos && w->Active) area = w;
  ASSERT_NE(area, nullptr);
  EXPECT_GT(area->ScrollMax.x, 0.0f);
}

// The allowed-values field is narrower than its hint: the hint ends with "…" and shows whole on hover.
TEST_F(DecisionTableWindowTest, AHintTooLongForItsFieldShowsWholeOnHover) {
  ImGuiWindow* area = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(w->Name).find("tabelgebied") != std::string_view::npos && w->Active) area = w;
  ASSERT_NE(area, nullptr);
  const float whole = ImGui::CalcTextSize("waarden, op prioriteit").x;
  bool shown = false;
  for (float y = area->Pos.y + 2; y < area->Pos.y + 4 * ImGui::GetFrameHeight() && !shown; y += 6)
    for (float x = area->Pos.x + 4; x < area->Pos.x + area->Size.x && !shown; x += 20) {
      run({input::MouseMove{ImVec2(x, y)}});
      const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
      shown = tip && tip->Active && tip->ContentSize.x >= whole;
    }
  EXPECT_TRUE(shown);
}

TEST_F(DecisionTableWindowTest, ClosesWhenTheElementOrItsTableIsGone) {
  table().rules.clear();
  frames(1);
  EXPECT_TRUE(state.decision_table_window);
  find_element_mut(state.document.model, decision)->decision_table.reset();
  frames(1);
  EXPECT_FALSE(state.decision_table_window);

  state.decision_table_window = DecisionTableWindow{new_id(), {"x"}};
  frames(1);
  EXPECT_FALSE(state.decision_table_window);
}

TEST_F(DecisionTableWindowTest, RulesAreFittedAndTestValuesCutToTheColumns) {
  table().rules[0].inputs = {"1", "2", "3"};
  table().rules[0].outputs.clear();
  state.decision_table_window->test_inputs = {"a", "b", "c"};
  frames(1);
  EXPECT_EQ(table().rules[0].inputs, std::vector<std::string>{"1"});
  EXPECT_EQ(table().rules[0].outputs, std::vector<std::string>{""});
  EXPECT_EQ(state.decision_table_window->test_inputs, std::vector<std::string>{"a"});
}

TEST_F(DecisionTableWindowTest, OpeningMakesTheFirstTableOnceAndStartsWithEmptyTestValues) {
  find_element_mut(state.document.model, decision)->decision_table.reset();
  state.decision_table_window->test_inputs = {"18"};
  open_decision_table_window(state, decision);
  EXPECT_EQ(table(), new_decision_table("Korting", {"Leeftijd", "Klanttype"}));
  ASSERT_TRUE(state.decision_table_window);
  EXPECT_TRUE(state.decision_table_window->test_inputs.empty());

  add_decision_rule(table());
  state.decision_table_window->test_inputs = {"18", "goud"};
  open_decision_table_window(state, decision);
  EXPECT_EQ(table().rules.size(), 2u);  // kept, not replaced
  EXPECT_TRUE(state.decision_table_window->test_inputs.empty());

  Id other = add_element(state.document.model, ElementType::Function, "Segment");
  open_decision_table_window(state, other);
  EXPECT_EQ(state.decision_table_window->element_id, other);
  EXPECT_EQ(find_element(state.document.model, other)->decision_table->inputs[0].label, "Invoer");
}

}  // namespace
}  // namespace vel::test
