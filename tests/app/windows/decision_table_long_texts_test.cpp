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

// Words to that many bytes.
std::string long_text(std::size_t bytes, std::string_view word = "Klantsegment ") {
  std::string out;
  while (out.size() + word.size() <= bytes) out.append(word);
  return out;
}

constexpr std::size_t long_bytes = 25'000;

// The decision-table window on tables of long texts and long test runs, at a screen's size and a tiny one,
// scrolled from top to bottom: the window, its grid and its messages.
class DecisionTableLongTextsTest : public AppFixture, public ::testing::WithParamInterface<ImVec2> {
 protected:
  Id decision;

  void SetUp() override { ImGui::GetIO().DisplaySize = GetParam(); }

  void open_on(DecisionTable table, std::vector<std::string> test_values) {
    Document doc = new_document();
    decision = add_element(doc.model, ElementType::Process, long_text(long_bytes, "Korting "));
    doc.model.elements[0].decision_table = std::move(table);
    install_document(state, std::move(doc), std::nullopt);
    frames(2);
    state.decision_table_window = DecisionTableWindow{decision, std::move(test_values)};
    frames(4);
  }

  // Every window of the decision table's, the window itself first.
  std::vector<ImGuiWindow*> windows() {
    std::vector<ImGuiWindow*> out;
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (w->Active && std::string_view(w->Name).find("beslistabel-venster") != std::string_view::npos)
        out.push_back(w);
    return out;
  }

  // Scrolls each of the window's areas through its whole height and width, a frame at each step; every
  // frame draws what it reserves.
  void scroll_through() {
    ASSERT_FALSE(windows().empty());
    for (const float at : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.5f, 0.0f}) {
      for (ImGuiWindow* w : windows()) {
        ImGui::SetScrollY(w, w->ScrollMax.y * at);
        ImGui::SetScrollX(w, w->ScrollMax.x * at);
      }
      frames(2);
      EXPECT_EQ(unused_vertices_of_frame(), 0) << at;
      for (ImGuiWindow* w : windows()) EXPECT_LT(w->DrawList->VtxBuffer.Size, 1 << 16) << w->Name;
    }
  }

  // The text of the glyphs drawn in the window's areas.
  std::string drawn() {
    std::string out;
    for (ImGuiWindow* w : windows()) out += drawn_text(*w->DrawList);
    return out;
  }
};

// Labels, types, allowed values, cells, outputs and annotations of 25,000 characters and a test value that
// all rules match; then an input cell of 25,000 characters that does not parse, quoted by a check message
// and the test run's failure; then a text of 3,600 characters pasted six times into an output cell: every
// frame runs, scrolled from top to bottom.
TEST_P(DecisionTableLongTextsTest, TextsOf25000CharactersAreShownAndScrolled) {
  const std::string text = long_text(long_bytes);
  DecisionTable table;
  table.hit_policy = HitPolicy::First;
  table.inputs = {{text, text, text}, {"Leeftijd", "number", ""}};
  table.outputs = {{text, text, ""}, {"Korting", "", ""}};
  for (int n = 0; n < 3; ++n) table.rules.push_back({{"-", ">=0"}, {"\"" + text + "\"", text}, text});
  open_on(table, {"", "18"});
  scroll_through();
  CheckedTable& checked = state.decision_table_window->checked;
  EXPECT_TRUE(std::holds_alternative<TestMatched>(checked.outcome({"", "18"})));

  DecisionTable& shown = *find_element_mut(state.document.model, decision)->decision_table;
  shown.rules.push_back({{"[" + text, "-"}, {text, text}, text});
  note_document_change(state, element_change(decision));
  frames(2);
  scroll_through();
  EXPECT_EQ(checked.messages().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<TestFailed>(checked.outcome({"", "18"})));

  shown.rules.pop_back();
  const std::string paste = long_text(3'600);
  for (int i = 0; i < 6; ++i) {
    shown.rules[0].outputs[1] += paste;
    note_document_change(state, element_change(decision));
    frames(2);
  }
  scroll_through();
}

// A test run that 10,000 rules match, under every hit policy and aggregation: the rule numbers and the
// values make lines of tens of thousands of characters, or a failure listing the rules.
TEST_P(DecisionTableLongTextsTest, ATestRunOf10000MatchingRulesIsShownAndScrolled) {
  struct Case {
    HitPolicy policy;
    Aggregation aggregation;
  };
  for (const Case c :
       {Case{HitPolicy::Unique, Aggregation::List}, Case{HitPolicy::Any, Aggregation::List},
        Case{HitPolicy::Priority, Aggregation::List}, Case{HitPolicy::First, Aggregation::List},
        Case{HitPolicy::Collect, Aggregation::List}, Case{HitPolicy::Collect, Aggregation::Sum},
        Case{HitPolicy::Collect, Aggregation::Count}, Case{HitPolicy::RuleOrder, Aggregation::List},
        Case{HitPolicy::OutputOrder, Aggregation::List}}) {
    SCOPED_TRACE(static_cast<int>(c.policy) * 10 + static_cast<int>(c.aggregation));
    DecisionTable table;
    table.hit_policy = c.policy;
    table.aggregation = c.aggregation;
    table.inputs = {{"Leeftijd", "number", ""}};
    table.outputs = {{"Segment", "string", "\"goud\",\"zilver\""}, {"Korting", "number", ""}};
    for (int n = 0; n < 10'000; ++n)
      table.rules.push_back({{">=" + std::to_string(n % 7)},
                             {n % 2 == 0 ? "\"goud\"" : "\"zilver\"", std::to_string(n % 50)},
                             "regel " + std::to_string(n)});
    open_on(std::move(table), {"18"});
    scroll_through();
  }
}

// Output labels and values of 25,000 characters in a run that 200 rules match: each result line holds
// millions of characters.
TEST_P(DecisionTableLongTextsTest, ResultLinesOfMillionsOfCharactersAreShownAndScrolled) {
  const std::string text = long_text(long_bytes);
  DecisionTable table;
  table.hit_policy = HitPolicy::RuleOrder;
  table.inputs = {{"Leeftijd", "number", ""}};
  table.outputs = {{text, "string", ""}};
  for (int n = 0; n < 200; ++n) table.rules.push_back({{"-"}, {"\"" + text + "\""}, text});
  open_on(std::move(table), {"18"});
  scroll_through();
  if (GetParam().y >= 800.0f) {
    EXPECT_NE(drawn().find("Regel1,2,3"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, DecisionTableLongTextsTest,
                         ::testing::Values(ImVec2(1200.0f, 800.0f), ImVec2(320.0f, 200.0f)),
                         [](const ::testing::TestParamInfo<ImVec2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace vel::test
