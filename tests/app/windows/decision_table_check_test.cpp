#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/windows/decision_table_window.hpp"
#include "dmn/decision_table_edits.hpp"
#include "support/draw_list_check.hpp"
#include "support/drawn_text.hpp"

namespace vel::test {
namespace {

// The decision-table window on a table whose one rule has a cell that does not parse: its check follows every
// way the table changes, from the window or from elsewhere, and never shows the check of a table gone.
class DecisionTableCheckTest : public AppFixture {
 protected:
  Id decision;
  Id other;

  void SetUp() override {
    Document doc = new_document();
    decision = add_element(doc.model, ElementType::Process, "Korting");
    other = add_element(doc.model, ElementType::BusinessObject, "Leeftijd");
    DecisionTable table = new_decision_table("Korting", {"Leeftijd"});
    table.rules[0].inputs[0] = "[";
    doc.model.elements[0].decision_table = std::move(table);
    install_document(state, std::move(doc), std::nullopt);
    frames(2);
    state.decision_table_window = DecisionTableWindow{decision, {"18"}};
    frames(3);
  }

  DecisionTable& table() { return *find_element_mut(state.document.model, decision)->decision_table; }
  const std::vector<std::string>& messages() { return state.decision_table_window->checked.messages(); }
  std::uint64_t generation() { return state.decision_table_window->checked.generation(); }
  std::string shown_run() {
    std::string out;
    for (const std::string& line : state.decision_table_window->checked.run(table(), {"18"}).lines)
      out += line;
    return out;
  }
};

// A fault fixed, and made again, by another control that notes its change as it can: the decision alone, its
// records listed, the whole document, or among more changes than the revision keeps. The next frame shows the
// check of the table as it is.
TEST_F(DecisionTableCheckTest, AChangeMadeElsewhereIsCheckedTheNextFrame) {
  ASSERT_EQ(messages().size(), 1u);
  struct Case {
    const char* name;
    void (*note)(AppState&, const Id& decision, const Id& other);
  };
  for (const Case& c : {
           Case{"the decision",
                [](AppState&s, const Id&d, const Id&) { note_document_change(s, element_change(d)); }},
           Case{"records listed",
                [](AppState&s, const Id&d, const Id&o) {
                  note_document_change(s, records_change({o, d}, {}));
                }},
           Case{"the whole document",
                [](AppState&s, const Id&, const Id&) { note_document_change(s, whole_document_change()); }},
           Case{"among many changes",
                [](AppState&s, const Id&d, const Id&o) {
                  note_document_change(s, element_change(d));
                  for (std::size_t i = 0; i <= DocumentRevision::kept_changes; ++i)
                    note_document_change(s, element_change(o));
                }},
       }) {
    SCOPED_TRACE(c.name);
    table().rules[0].inputs[0] = ">=18";
    c.note(state, decision, other);
    frames(1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(shown_run(), "Regel 1 past.Korting: ");
    table().rules[0].inputs[0] = "]";
    c.note(state, decision, other);
    frames(1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("Regel 1, Leeftijd: ", 0), 0u) << messages()[0];
    EXPECT_EQ(shown_run().rfind("Regel 1: ", 0), 0u);
  }
}

// Changes that cannot touch the table leave the check as it was: another element's, the decision's name, a
// rule's annotation.
TEST_F(DecisionTableCheckTest, ChangesThatDoNotTouchWhatTheCheckReadsLeaveIt) {
  const std::uint64_t checked = generation();
  find_element_mut(state.document.model, other)->name = "Klant";
  note_document_change(state, element_change(other));
  frames(1);
  find_element_mut(state.document.model, decision)->name = "Korting op leeftijd";
  note_document_change(state, element_change(decision));
  frames(1);
  table().rules[0].annotation = "Toelichting";
  note_document_change(state, element_change(decision));
  frames(kSnapshotFrames + 1);
  EXPECT_EQ(generation(), checked);
  EXPECT_EQ(messages().size(), 1u);
}

// Undo and redo, a document opened in place of this one, and the table deleted and brought back: each shows
// the check of the table it leaves.
TEST_F(DecisionTableCheckTest, UndoRedoAndAnotherDocumentShowTheCheckOfTheTableTheyBring) {
  table().rules[0].inputs[0] = "<18";
  note_document_change(state, element_change(decision));
  frames(1);
  ASSERT_TRUE(record_pending_change(state));
  ASSERT_TRUE(messages().empty());

  undo(state);
  frames(1);
  EXPECT_EQ(messages().size(), 1u);
  redo(state);
  frames(1);
  EXPECT_TRUE(messages().empty());

  Document opened = state.document;
  find_element_mut(opened.model, decision)->decision_table->rules[0].inputs[0] = "[";
  install_document(state, std::move(opened), std::nullopt);
  if (!state.decision_table_window) state.decision_table_window = DecisionTableWindow{decision, {"18"}};
  frames(1);
  EXPECT_EQ(messages().size(), 1u);

  find_element_mut(state.document.model, decision)->decision_table.reset();
  note_document_change(state, element_change(decision));
  frames(1);
  EXPECT_FALSE(state.decision_table_window) << "closed with its table";
  ASSERT_TRUE(record_pending_change(state));
  undo(state);
  state.decision_table_window = DecisionTableWindow{decision, {"18"}};
  frames(1);
  EXPECT_EQ(messages().size(), 1u);
}

// A text pasted into the faulty cell of the window is checked in the same frame, and noted as a change of
// the decision.
TEST_F(DecisionTableCheckTest, APasteIntoACellIsCheckedAtOnce) {
  ImGuiWindow* area = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(w->Name).find("tabelgebied") != std::string_view::npos && w->Active) area = w;
  ASSERT_TRUE(area);
  // The first rule's input cell: right of the rule number and its buttons, in the row below the header.
  const ImRect box = area->InnerClipRect;
  bool focused = false;
  for (float y = box.Max.y - 2.0f; y > box.Min.y && !focused; y -= 4.0f)
    for (float x = box.Min.x + 2.0f; x < box.Max.x && !focused; x += 8.0f) {
      run(click(ImVec2(x, y)));
      focused = ImGui::GetActiveID() != 0 && ImGui::GetInputTextState(ImGui::GetActiveID()) != nullptr &&
                ImGui::GetInputTextState(ImGui::GetActiveID())->TextA.Data != nullptr &&
                std::string_view(ImGui::GetInputTextState(ImGui::GetActiveID())->TextA.Data) == "[";
    }
  ASSERT_TRUE(focused);
  const std::uint64_t before = state.revision.value();
  ImGui::SetClipboardText("<18");
  run(chord('a', true));
  run(chord('v', true));
  EXPECT_EQ(table().rules[0].inputs[0], "<18");
  EXPECT_TRUE(messages().empty());
  const ChangesSince since = state.revision.changes_since(before);
  ASSERT_FALSE(since.elements.empty());
  EXPECT_EQ(since.elements.front(), decision);
}

// Thousands of check messages of tens of thousands of characters each scroll in their own area: every
// frame draws the messages in sight, and only those, however far it is scrolled.
TEST_F(DecisionTableCheckTest, ManyLongMessagesAreDrawnOnlyInSight) {
  std::string label;
  while (label.size() < 25'000) label += "Klantsegment ";
  table().inputs[0].label = label;
  table().hit_policy = HitPolicy::First;
  for (int n = 0; n < 400; ++n) {
    add_decision_rule(table());
    table().rules.back().inputs[0] = n % 2 == 0 ? "[" : "]";
  }
  note_document_change(state, element_change(decision));
  frames(3);
  ASSERT_EQ(messages().size(), 401u);
  ImGuiWindow* area = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(w->Name).find("meldingen") != std::string_view::npos && w->Active) area = w;
  ASSERT_TRUE(area);
  const std::vector<float>& tops = state.decision_table_window->layout.message_tops.tops;
  ASSERT_EQ(tops.size(), 402u);
  EXPECT_GT(tops.back(), 400.0f * 2.0f * ImGui::GetFontSize()) << "each message wraps";
  for (const std::size_t shown : {std::size_t{0}, std::size_t{123}, std::size_t{400}, std::size_t{7}}) {
    SCOPED_TRACE(shown);
    ImGui::SetScrollY(area, tops[shown]);
    frames(2);
    EXPECT_NEAR(area->ContentSize.y, tops.back() - ImGui::GetStyle().ItemSpacing.y, 1.0f);
    EXPECT_EQ(unused_vertices_of_frame(), 0);
    const std::string drawn = drawn_text(*area->DrawList);
    EXPECT_NE(drawn.find("Regel" + std::to_string(shown + 1) + ","), std::string::npos);
    // Five lines in sight: at most the message there and the one below it begin in the area.
    std::size_t begun = 0;
    for (std::size_t at = drawn.find("Regel"); at != std::string::npos; at = drawn.find("Regel", at + 1))
      ++begun;
    EXPECT_LE(begun, 2u);
    EXPECT_LT(area->DrawList->VtxBuffer.Size, 1 << 14);
  }
}

}  // namespace
}  // namespace vel::test
