#include "app/windows/decision_table_window.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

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
    frames(3);  // measured out of sight, then shown at that size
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
  // The area below the grid: help line, check messages and test run.
  ImGuiWindow* below_area() {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string_view(w->Name).find("/onder") != std::string_view::npos && w->Active) return w;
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
  // The visible glyphs drawn in the window's title bar, in the order drawn (spaces draw none).
  std::u32string title_glyphs() {
    const ImGuiWindow* w = window();
    const ImRect bar = w->TitleBarRect();
    std::map<std::pair<float, float>, char32_t> glyph_at;
    for (const ImFont* font : ImGui::GetIO().Fonts->Fonts)
      for (const ImFontGlyph& glyph : font->Glyphs)
        if (glyph.Visible) glyph_at.emplace(std::pair(glyph.U0, glyph.V0), glyph.Codepoint);
    std::u32string drawn;
    const ImVector<ImDrawVert>& vertices = w->DrawList->VtxBuffer;
    // A glyph is a quad whose first corner holds the glyph's top left texture point.
    for (int i = 0; i + 3 < vertices.Size; ++i) {
      const ImDrawVert& corner = vertices[i];
      const auto found = glyph_at.find(std::pair(corner.uv.x, corner.uv.y));
      if (found == glyph_at.end() || !bar.Contains(corner.pos) || vertices[i + 1].uv.y != corner.uv.y)
        continue;
      drawn += found->second;
      i += 3;
    }
    return drawn;
  }
  // The window's content shows whole: neither the window nor its grid scrolls.
  void expect_all_in_sight() {
    ImGuiWindow* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ScrollMax.x, 0.0f);
    EXPECT_EQ(w->ScrollMax.y, 0.0f);
    ASSERT_NE(grid_area(), nullptr);
    EXPECT_EQ(grid_area()->ScrollMax.x, 0.0f);
    EXPECT_EQ(grid_area()->ScrollMax.y, 0.0f);
  }
  // The top of the lowest field of the window (a test value's), found by moving the pointer up its left
  // part until a field is under it.
  float lowest_field_top() {
    const ImGuiWindow* w = window();
    float found = 0.0f;
    for (float y = w->Pos.y + w->Size.y - 4; y > w->Pos.y + w->TitleBarHeight(); y -= 2) {
      bool hit = false;
      for (float x = w->Pos.x + 10; x < w->Pos.x + 400 && !hit; x += 10) {
        run({input::MouseMove{ImVec2(x, y)}});
        hit = ImGui::GetCurrentContext()->HoveredId != 0;
      }
      if (found != 0.0f && !hit) break;
      if (hit) found = y;
    }
    return found;
  }
  // The tables of the grid drawn on the last frame, from left to right.
  std::vector<ImGuiTable*> grid_tables() {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    std::vector<ImGuiTable*> tables;
    for (int i = 0; i < g.Tables.GetMapSize(); ++i)
      if (ImGuiTable* t = g.Tables.TryGetMapData(i))
        if (t->OuterWindow == grid_area() && t->LastFrameActive == g.FrameCount) tables.push_back(t);
    std::ranges::sort(tables, {}, [](const ImGuiTable* t) { return t->OuterRect.Min.x; });
    return tables;
  }
  // Opens the window anew on a table of that many columns and rules, each cell its own text.
  void show_table_of(std::size_t inputs, std::size_t outputs, std::size_t rules) {
    DecisionTable& t = table();
    t = {};
    for (std::size_t j = 0; j < inputs; ++j) t.inputs.push_back({"in" + std::to_string(j), "number", ""});
    for (std::size_t j = 0; j < outputs; ++j) t.outputs.push_back({"uit" + std::to_string(j), "", ""});
    for (std::size_t n = 0; n < rules; ++n) {
      Rule rule;
      for (std::size_t j = 0; j < inputs; ++j) rule.inputs.push_back(">" + std::to_string(n * 1000 + j));
      for (std::size_t j = 0; j < outputs; ++j) rule.outputs.push_back("u" + std::to_string(n * 1000 + j));
      rule.annotation = "regel " + std::to_string(n);
      t.rules.push_back(std::move(rule));
    }
    note_document_change(state, element_change(decision));
    frames(kSnapshotFrames + 1);
    state.decision_table_window = DecisionTableWindow{decision, {}};
    frames(4);
  }
  ImVec2 close_button() {
    ImGuiWindow* w = window();
    const ImGuiStyle& style = ImGui::GetStyle();
    float size = ImGui::GetFontSize();
    return ImVec2(w->Pos.x + w->Size.x - style.FramePadding.x - size * 0.5f,
                  w->Pos.y + style.FramePadding.y + size * 0.5f);
  }
};

TEST_F(DecisionTableWindowTest, ShowsTheDecisionsNameAsWrittenAndIsFoundByItsElement) {
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->Active);
  EXPECT_EQ(title_glyphs(), U"Beslistabel:Korting");
  find_element_mut(state.document.model, decision)->name = "Korting ## 50%###x";
  note_document_change(state, element_change(decision));
  frames(1);
  EXPECT_EQ(title_glyphs(), U"Beslistabel:Korting##50%###x");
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
  note_document_change(state, element_change(decision));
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

// The window opens at the size of its table, test inputs and result, and grows with rules and columns.
TEST_F(DecisionTableWindowTest, FitsItsContentAndGrowsWithRulesAndColumns) {
  table().hit_policy = HitPolicy::First;
  add_decision_rule(table());
  add_decision_rule(table());
  note_document_change(state, element_change(decision));
  state.decision_table_window->test_inputs = {"18"};
  state.decision_table_window->layout = {};
  frames(4);
  expect_all_in_sight();
  const ImVec2 opened = window()->Size;
  press("+ Regel");
  press("+ Uitvoer");
  press("+ Uitvoer");
  frames(2);
  ASSERT_EQ(table().rules.size(), 4u);
  EXPECT_GT(window()->Size.x, opened.x);
  EXPECT_GT(window()->Size.y, opened.y);
  expect_all_in_sight();
}

// Once the user sizes the window, added rules and columns leave its size as the user made it.
TEST_F(DecisionTableWindowTest, KeepsTheSizeTheUserGaveIt) {
  const ImVec2 corner(window()->Rect().Max.x - 3.0f, window()->Rect().Max.y - 3.0f);
  run({input::MouseMove{corner}, input::MouseDown{},
       input::MouseMove{ImVec2(corner.x + 40.0f, corner.y + 60.0f)}, input::MouseUp{}});
  frames(1);
  const ImVec2 sized = window()->Size;
  ASSERT_TRUE(state.decision_table_window->layout.sized_by_user);
  press("+ Regel");
  press("+ Uitvoer");
  press("+ Uitvoer");
  frames(2);
  EXPECT_EQ(window()->Size.x, sized.x);
  EXPECT_EQ(window()->Size.y, sized.y);
}

// A check message that appears and goes again leaves the window's size, and the test fields below the
// messages, where they were: a click aimed at a test field lands in it. The window still grows for another
// rule, and keeps that size when the rule goes again.
TEST_F(DecisionTableWindowTest, AMessageThatGoesAwayLeavesTheSizeAndTheTestFieldsInPlace) {
  // The second rule's first cell does not match the test, so the run never reads the cell the check
  // finds fault with, and the test run's lines stay as they are.
  add_input_clause(table(), "Klanttype");
  table().hit_policy = HitPolicy::First;
  add_decision_rule(table());
  table().rules[0].inputs = {"-", "-"};
  table().rules[1].inputs = {"<0", ""};
  state.decision_table_window->test_inputs = {"5", ""};
  const auto set_cell = [&](const char* text) {
    table().rules[1].inputs[1] = text;
    note_document_change(state, element_change(decision));
    frames(3);
  };
  frames(3);
  ASSERT_TRUE(state.decision_table_window->checked.messages().empty());
  const ImVec2 opened = window()->Size;
  const float field = lowest_field_top();

  set_cell("[");
  ASSERT_EQ(state.decision_table_window->checked.messages().size(), 1u);
  const ImVec2 with_message = window()->Size;
  EXPECT_GT(with_message.y, opened.y);
  const float moved = lowest_field_top();
  EXPECT_GT(moved, field);

  set_cell("");
  EXPECT_TRUE(state.decision_table_window->checked.messages().empty());
  EXPECT_EQ(window()->Size.x, with_message.x);
  EXPECT_EQ(window()->Size.y, with_message.y);
  EXPECT_EQ(lowest_field_top(), moved);

  press("+ Regel");
  frames(2);
  const ImVec2 grown = window()->Size;
  EXPECT_GT(grown.y, with_message.y);
  remove_rule(table(), 2);
  frames(3);
  EXPECT_EQ(window()->Size.x, grown.x);
  EXPECT_EQ(window()->Size.y, grown.y);
  EXPECT_FALSE(state.decision_table_window->layout.sized_by_user);
}

// A table larger than the screen stops the window at the screen's edges; its grid scrolls both ways, and
// the check's many messages scroll in their own area, so that the test run stays in sight.
TEST_F(DecisionTableWindowTest, AHugeTableStaysOnTheScreenAndScrolls) {
  for (int i = 0; i < 10; ++i) add_output_clause(table());
  for (int i = 0; i < 40; ++i) add_decision_rule(table());  // alike: a long list of messages
  note_document_change(state, element_change(decision));
  frames(4);
  const ImRect screen(ImVec2(0.0f, 0.0f), ImGui::GetIO().DisplaySize);
  EXPECT_TRUE(screen.Contains(window()->Rect()));
  EXPECT_EQ(window()->ScrollMax.y, 0.0f);  // the test run below the grid stays in sight
  ASSERT_NE(grid_area(), nullptr);
  EXPECT_GT(grid_area()->ScrollMax.x, 0.0f);
  EXPECT_GT(grid_area()->ScrollMax.y, 0.0f);
}

// However many inputs, the grid keeps its header and rules in sight, as high as they need up to two thirds
// of the window's room: the test list scrolls in the area below it, and the window itself does not scroll.
TEST_F(DecisionTableWindowTest, TheGridKeepsItsRulesInSightWhateverTheNumberOfInputs) {
  const float rule = ImGui::GetFrameHeight() + 4.0f;
  for (const std::size_t inputs : {1u, 19u, 41u, 70u})
    for (const std::size_t rules : {3u, 12u, 60u}) {
      SCOPED_TRACE(std::to_string(inputs) + " inputs, " + std::to_string(rules) + " rules");
      show_table_of(inputs, 1, rules);
      frames(2);
      const ImRect screen(ImVec2(0.0f, 0.0f), ImGui::GetIO().DisplaySize);
      EXPECT_TRUE(screen.Contains(window()->Rect()));
      EXPECT_EQ(window()->ScrollMax.y, 0.0f);
      ASSERT_NE(grid_area(), nullptr);
      const std::vector<ImGuiTable*> tables = grid_tables();
      ASSERT_FALSE(tables.empty());
      // The header and at least a dozen rules, or all of them, stand in the grid without scrolling.
      const float shown = grid_area()->InnerClipRect.GetHeight();
      const float header = tables.front()->OuterRect.GetHeight() - static_cast<float>(rules) * rule;
      EXPECT_GE(shown + 1.0f, header + static_cast<float>(std::min<std::size_t>(rules, 12)) * rule);
      if (rules <= 12) {
        EXPECT_EQ(grid_area()->ScrollMax.y, 0.0f);
      }
      const ImGuiWindow* below = below_area();
      EXPECT_NE(below, nullptr);
      if (below && inputs >= 41) {
        EXPECT_GT(below->ScrollMax.y, 0.0f);
      }
    }
}

// Tab runs along a rule's row through the tables of a wide grid as through one: from the last cell of a
// table to the first of the same row in the next, and Shift+Tab back.
TEST_F(DecisionTableWindowTest, TabRunsAlongARuleThroughTheTablesOfTheGrid) {
  show_table_of(70, 1, 3);
  std::vector<ImGuiTable*> tables = grid_tables();
  ASSERT_EQ(tables.size(), 3u);
  const std::size_t last_of_first = static_cast<std::size_t>(tables[0]->ColumnsCount) - 1;  // a column
  // Bring the border between the first two tables into sight and click into the second rule's cell left
  // of it.
  ImGui::SetScrollX(grid_area(), grid_area()->Scroll.x + tables[1]->Columns[0].MinX - grid_area()->Pos.x -
                                     grid_area()->Size.x / 2.0f);
  frames(2);
  tables = grid_tables();
  const ImGuiTableColumn& column = tables[0]->Columns[tables[0]->ColumnsCount - 1];
  const float rule = ImGui::GetFrameHeight() + 4.0f;
  const float y = tables[0]->OuterRect.Max.y - 1.5f * rule;
  run(click(ImVec2(column.MinX + 20.0f, y)));
  run(chord('a', true));
  run(typing("x"));
  ASSERT_EQ(table().rules[1].inputs[last_of_first - 1], "x");
  run({input::KeyDown{43}, input::KeyUp{43}});
  frames(2);
  run(typing("y"));
  EXPECT_EQ(table().rules[1].inputs[last_of_first], "y") << "the first cell of the row in the next table";
  run({input::Modifiers{false, true}, input::KeyDown{43}, input::KeyUp{43}, input::Modifiers{}});
  frames(2);
  run(typing("z"));
  EXPECT_EQ(table().rules[1].inputs[last_of_first - 1], "z") << "back to the last cell of the first table";
  EXPECT_EQ(table().rules[1].inputs[last_of_first], "y");

  // From a rule's last cell (its annotation, in the last table) to the first cell of the next rule (in the
  // first), and back.
  ImGui::SetScrollX(grid_area(), grid_area()->ScrollMax.x);
  frames(2);
  tables = grid_tables();
  const ImGuiTableColumn& annotation = tables.back()->Columns[tables.back()->ColumnsCount - 1];
  run(click(ImVec2(annotation.MinX + 20.0f, y)));
  run(chord('a', true));
  run(typing("t"));
  ASSERT_EQ(table().rules[1].annotation, "t");
  run({input::KeyDown{43}, input::KeyUp{43}});
  frames(2);
  run(typing("q"));
  EXPECT_EQ(table().rules[2].inputs[0], "q") << "the first cell of the next rule";
  run({input::Modifiers{false, true}, input::KeyDown{43}, input::KeyUp{43}, input::Modifiers{}});
  frames(2);
  run(typing("w"));
  EXPECT_EQ(table().rules[1].annotation, "w") << "back to the end of the rule before";

  // From the last cell in sight to the next, out of sight, which scrolls into it.
  ImGui::SetScrollX(grid_area(), 0.0f);
  frames(2);
  tables = grid_tables();
  const float right = grid_area()->InnerClipRect.Max.x;
  int edge = 1;
  while (edge + 1 < tables[0]->ColumnsCount && tables[0]->Columns[edge + 1].MaxX <= right) ++edge;
  ASSERT_LT(edge + 2, tables[0]->ColumnsCount) << "a cell beyond the next is out of sight";
  run(click(ImVec2(tables[0]->Columns[edge].MinX + 20.0f, y)));
  run(chord('a', true));
  run(typing("e"));
  ASSERT_EQ(table().rules[1].inputs[static_cast<std::size_t>(edge) - 1], "e");
  for (const char* typed : {"f", "g"}) {
    run({input::KeyDown{43}, input::KeyUp{43}});
    frames(2);
    run(typing(typed));
    ++edge;
    EXPECT_EQ(table().rules[1].inputs[static_cast<std::size_t>(edge) - 1], typed);
  }
}

// The toolkit lays out at most 64 columns in one table: a wider grid is tables side by side, whose columns
// follow on as those of one table do, each as wide as its fields, and whose rows have one height in all of
// them.
TEST_F(DecisionTableWindowTest, AWideTableIsDrawnAsTablesSideBySide) {
  struct Case {
    std::size_t inputs, outputs;
  };
  for (const Case c :
       {Case{1, 1}, Case{14, 1}, Case{61, 1}, Case{62, 1}, Case{70, 1}, Case{40, 40}, Case{3, 300}}) {
    SCOPED_TRACE(std::to_string(c.inputs) + " + " + std::to_string(c.outputs));
    show_table_of(c.inputs, c.outputs, 3);
    const std::vector<ImGuiTable*> tables = grid_tables();
    ASSERT_FALSE(tables.empty());
    int columns = 0;
    for (const ImGuiTable* t : tables) {
      EXPECT_LE(t->ColumnsCount, 64);
      columns += t->ColumnsCount;
    }
    EXPECT_EQ(static_cast<std::size_t>(columns), c.inputs + c.outputs + 2);
    EXPECT_EQ(tables.size(), c.inputs + c.outputs + 2 <= 32 ? 1u : (c.inputs + c.outputs + 2 + 31) / 32);
    for (std::size_t k = 1; k < tables.size(); ++k) {
      const ImGuiTable& left = *tables[k - 1];
      const ImGuiTable& right = *tables[k];
      EXPECT_EQ(right.Columns[0].MinX, left.Columns[left.ColumnsCount - 1].MaxX);
      EXPECT_EQ(right.Columns[0].MinX - right.Columns[0].WorkMinX,
                left.Columns[0].MinX - left.Columns[0].WorkMinX);
      EXPECT_EQ(right.OuterRect.Min.y, left.OuterRect.Min.y);
      EXPECT_EQ(right.OuterRect.Max.y, left.OuterRect.Max.y);
    }
    // Every column of a clause is as wide as its fields, in sight or not.
    std::vector<float> widths;
    for (const ImGuiTable* t : tables)
      for (int n = 0; n < t->ColumnsCount; ++n) widths.push_back(t->Columns[n].MaxX - t->Columns[n].MinX);
    for (std::size_t n = 2; n + 1 < widths.size(); ++n) EXPECT_EQ(widths[n], widths[1]) << n;
    const ImRect screen(ImVec2(0.0f, 0.0f), ImGui::GetIO().DisplaySize);
    EXPECT_TRUE(screen.Contains(window()->Rect()));
    if (tables.size() > 1) {
      EXPECT_GT(grid_area()->ScrollMax.x, 0.0f);
    }
  }
}

// Scrolled to its far columns, a wide table is edited as a narrow one: a typed cell, a column added past
// the toolkit's limit and one removed; the document holds these edits and nothing else changed.
TEST_F(DecisionTableWindowTest, AWideTableScrolledSidewaysIsEditedInItsFarColumns) {
  struct Case {
    std::size_t inputs, outputs;
  };
  for (const Case c : {Case{61, 1}, Case{70, 1}, Case{40, 40}}) {
    SCOPED_TRACE(std::to_string(c.inputs) + " + " + std::to_string(c.outputs));
    show_table_of(c.inputs, c.outputs, 3);
    Document expected = state.document;
    DecisionTable& wanted = *find_element_mut(expected.model, decision)->decision_table;
    const std::size_t steps = state.history.undo_entries().size();

    ImGui::SetScrollX(grid_area(), grid_area()->ScrollMax.x);
    frames(2);
    ASSERT_GT(grid_area()->Scroll.x, 0.0f);
    ASSERT_TRUE(click_into_last_rule());
    run(chord('a', true));
    run(typing("<5"));
    run({input::KeyDown{enter_key}, input::KeyUp{enter_key}});
    frames(kSnapshotFrames + 1);
    // The cell typed in lies in the last of the tables.
    std::optional<std::pair<std::size_t, std::size_t>> typed;
    for (std::size_t n = 0; n < 3; ++n)
      for (std::size_t j = 0; j < c.inputs + c.outputs; ++j) {
        const auto cell = [&](const DecisionTable& t) -> const std::string& {
          return j < c.inputs ? t.rules[n].inputs[j] : t.rules[n].outputs[j - c.inputs];
        };
        if (cell(table()) != cell(wanted)) typed = {n, j};
      }
    ASSERT_TRUE(typed);
    EXPECT_GT(typed->second + 1, (c.inputs + c.outputs + 2) * 3 / 4);
    if (typed->second < c.inputs)
      wanted.rules[typed->first].inputs[typed->second] = "<5";
    else
      wanted.rules[typed->first].outputs[typed->second - c.inputs] = "<5";
    EXPECT_EQ(state.document, expected);

    press("+ Invoer");
    add_input_clause(wanted, "Invoer");
    EXPECT_EQ(state.document, expected);
    EXPECT_GT(c.inputs + c.outputs + 3, 64u);

    // A "×" of the header row in sight takes its column away.
    ImGui::SetScrollX(grid_area(), grid_area()->ScrollMax.x);
    frames(2);
    const float y = grid_tables().front()->OuterRect.Min.y + 2.0f + ImGui::GetFrameHeight() * 0.5f;
    const std::size_t columns = table().inputs.size() + table().outputs.size();
    const ImRect box = grid_area()->InnerClipRect;
    for (float x = box.Max.x - 2.0f;
         x > box.Min.x && table().inputs.size() + table().outputs.size() == columns; x -= 3.0f) {
      run({input::MouseMove{ImVec2(x, y)}});
      if (ImGui::GetCurrentContext()->HoveredId != 0) run(click(ImVec2(x, y)));
    }
    frames(kSnapshotFrames + 1);
    ASSERT_EQ(table().inputs.size() + table().outputs.size(), columns - 1);
    bool matched = false;
    for (std::size_t j = 0; j < wanted.inputs.size() + wanted.outputs.size() && !matched; ++j) {
      DecisionTable removed = wanted;
      if (j < wanted.inputs.size())
        remove_input_clause(removed, j);
      else
        remove_output_clause(removed, j - wanted.inputs.size());
      matched = removed == table();
    }
    EXPECT_TRUE(matched);
    EXPECT_EQ(state.history.undo_entries().size(), steps + 3);
  }
}

// The test values of 70 inputs scroll below the grid: the last of them, scrolled into sight, takes typing.
TEST_F(DecisionTableWindowTest, TheLastOfSeventyTestValuesTakesTyping) {
  show_table_of(70, 1, 3);
  ImGui::SetScrollY(below_area(), below_area()->ScrollMax.y);
  frames(2);
  const float y = lowest_field_top() + 4.0f;
  for (float x = window()->Pos.x + 10.0f; x < window()->Pos.x + 400.0f; x += 10.0f) {
    run({input::MouseMove{ImVec2(x, y)}});
    if (ImGui::GetCurrentContext()->HoveredId == 0) continue;
    run(click(ImVec2(x, y)));
    break;
  }
  run(typing("9"));
  ASSERT_EQ(state.decision_table_window->test_inputs.size(), 70u);
  EXPECT_EQ(state.decision_table_window->test_inputs.back(), "9");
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
  note_document_change(state, element_change(decision));
  frames(1);
  EXPECT_TRUE(state.decision_table_window);
  find_element_mut(state.document.model, decision)->decision_table.reset();
  note_document_change(state, element_change(decision));
  frames(1);
  EXPECT_FALSE(state.decision_table_window);

  state.decision_table_window = DecisionTableWindow{new_id(), {"x"}};
  frames(1);
  EXPECT_FALSE(state.decision_table_window);
}

TEST_F(DecisionTableWindowTest, RulesAreFittedAndTestValuesCutToTheColumns) {
  table().rules[0].inputs = {"1", "2", "3"};
  table().rules[0].outputs.clear();
  note_document_change(state, element_change(decision));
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
