#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "app/app_fixture.hpp"
#include "app/windows/impact_window.hpp"
#include "support/drawn_text.hpp"
#include "support/item_locator.hpp"
#include "support/long_text.hpp"

namespace vel::whole_names_test {

using namespace vel::test;

// A name of that many characters, words with two-byte letters among them, ending in a word of its own so
// that its end is known.
std::string name_of(std::size_t characters) {
  return text_of_length(characters - 5) + "Einde";
}

std::string without_blanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

// The n-th window drawn in the last frame whose name holds the text.
ImGuiWindow* active_window_named_like(std::string_view part, int n = 0) {
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (w->Active && std::string_view(w->Name).find(part) != std::string_view::npos && n-- == 0) return w;
  return nullptr;
}

// The text drawn in the window, of the colour when one is given, blanks left out.
std::string drawn_in(const ImGuiWindow& window, std::optional<ImU32> colour = std::nullopt) {
  std::string out;
  for (const DrawnGlyph& glyph : drawn_glyphs(*window.DrawList)) {
    if (colour && glyph.colour != *colour) continue;
    char buffer[5] = {};
    ImTextCharToUtf8(buffer, static_cast<unsigned int>(glyph.code));
    out += buffer;
  }
  return out;
}

// The window at 1200×800 or narrow, with names of ordinary length or of 25,000 or 1,000,000 characters.
class WholeNames : public AppFixture, public ::testing::WithParamInterface<std::tuple<std::size_t, ImVec2>> {
 protected:
  std::string name;

  void SetUp() override {
    ImGui::GetIO().DisplaySize = std::get<1>(GetParam());
    name = name_of(std::get<0>(GetParam()));
    frames(1);
  }
  bool is_long() const { return std::get<0>(GetParam()) > 1000; }

  // A text shown in a scrolling area reads whole: the area holds all of it at once, or its start shows at
  // the top and its end at the bottom, with every frame's drawing well within the toolkit's limits.
  void expect_read_whole(const char* area_name, std::string_view text, std::optional<ImU32> colour,
                         std::string_view where, int nth = 0) {
    SCOPED_TRACE(where);
    ImGuiWindow* area = active_window_named_like(area_name, nth);
    ASSERT_NE(area, nullptr);
    const std::string whole = without_blanks(text);
    const std::string top = drawn_in(*area, colour);
    EXPECT_LT(area->DrawList->VtxBuffer.Size, 1 << 16);
    if (!is_long()) {
      EXPECT_NE(top.find(whole), std::string::npos) << top;
      return;
    }
    EXPECT_NE(top.find(whole.substr(0, 40)), std::string::npos) << top.substr(0, 200);
    EXPECT_LT(top.size(), 20'000u) << "only what is in sight is drawn";
    ImGui::SetScrollY(area, area->ScrollMax.y);
    frames(2);
    const std::string bottom = drawn_in(*area, colour);
    EXPECT_LT(area->DrawList->VtxBuffer.Size, 1 << 16);
    EXPECT_NE(bottom.find(whole.substr(whole.size() - 40)), std::string::npos)
        << bottom.substr(bottom.size() - std::min<std::size_t>(bottom.size(), 200));
    ImGui::SetScrollY(area, 0.0f);
    frames(2);
  }
};

// The import report lists each message whole, wrapped in its scrolling area, and "OK" still ends it.
TEST_P(WholeNames, TheImportMessagesReadWhole) {
  state.import_messages = {"Element a overgeslagen", "element overgeslagen: " + name,
                           "Relatie r overgeslagen"};
  frames(3);
  ASSERT_TRUE(dialog_shown("importmeldingen"));
  const ImGuiWindow* dialog = ImGui::FindWindowByName("importmeldingen");
  EXPECT_LE(dialog->Size.x, ImGui::GetIO().DisplaySize.x);
  EXPECT_LE(dialog->Size.y, ImGui::GetIO().DisplaySize.y);
  ImGuiWindow* area = active_window_named_like("importmeldingen/meldingen_");
  ASSERT_NE(area, nullptr);
  const std::string first = "•" + without_blanks(state.import_messages[0]);
  const std::string second = "•" + without_blanks(state.import_messages[1]);
  const std::string third = "•" + without_blanks(state.import_messages[2]);
  const std::string top = drawn_in(*area);
  EXPECT_LT(area->DrawList->VtxBuffer.Size, 1 << 16);
  if (!is_long()) {
    EXPECT_EQ(top, first + second + third);
  } else {
    EXPECT_TRUE(top.starts_with(first + second.substr(0, 60))) << top.substr(0, 200);
    ImGui::SetScrollY(area, area->ScrollMax.y);
    frames(2);
    const std::string bottom = drawn_in(*area);
    EXPECT_LT(area->DrawList->VtxBuffer.Size, 1 << 16);
    EXPECT_TRUE(bottom.ends_with(second.substr(second.size() - 60) + third))
        << bottom.substr(bottom.size() - std::min<std::size_t>(bottom.size(), 200));
  }
  frames(1);
  run(click(gui.button_in_last_row("importmeldingen", {"OK"}, 0)));
  EXPECT_TRUE(state.import_messages.empty());
}

// The impact window shows its element's name and owner whole, and the name and owner of each result row:
// wrapped in the row, and in the header in a box that scrolls past a few rows. The window is at least 1000
// units wide, so a narrower one is not tried.
TEST_P(WholeNames, TheImpactWindowShowsNamesAndOwnersWhole) {
  if (ImGui::GetIO().DisplaySize.x < 1000) GTEST_SKIP() << "the impact window is 1000 units wide";
  Model& m = state.document.model;
  const Id target = add_element(m, ElementType::Service, name);
  const Id reached = add_element(m, ElementType::Process, name);
  const Id supplier = add_element(m, ElementType::Service, "Leverancier");
  find_element_mut(m, target)->owner = name;
  find_element_mut(m, reached)->owner = "Team Kassa";
  find_element_mut(m, supplier)->owner = name;
  const Id serving = new_id(), served = new_id();
  m.relationships.push_back({serving, RelationshipType::of(RelationshipKind::Serving), target, reached});
  m.relationships.push_back({served, RelationshipType::of(RelationshipKind::Serving), supplier, target});
  note_document_change(state, records_change({target, reached, supplier}, {serving, served}));
  state.canvas.selection = Selection::element(target);
  start_impact_analysis(state);
  frames(4);
  ASSERT_TRUE(dialog_shown("impactanalyse"));
  const ImGuiWindow* dialog = ImGui::FindWindowByName("impactanalyse");
  EXPECT_LE(dialog->Size.y, ImGui::GetIO().DisplaySize.y);
  EXPECT_LT(dialog->DrawList->VtxBuffer.Size, 1 << 16);

  const ImU32 link = ImGui::GetColorU32(ImVec4(0.45f, 0.70f, 1.0f, 1.0f));
  expect_read_whole("impactanalyse/rijen_", name, link, "the row's name");
  expect_read_whole("impactanalyse/rijen_", name, std::nullopt, "the upstream row's owner", 1);
  if (is_long()) {
    expect_read_whole("impactanalyse/naam_", name, std::nullopt, "the header's name");
    expect_read_whole("impactanalyse/eigenaar_", name, std::nullopt, "the owner");
  } else {
    const std::string shown = drawn_in(*dialog);
    EXPECT_NE(shown.find(without_blanks(name)), std::string::npos) << shown;
    EXPECT_NE(shown.find(without_blanks("Eigenaar: " + name)), std::string::npos) << shown;
  }

  // A click on the row's name still selects its element.
  ImGuiWindow* rows = active_window_named_like("impactanalyse/rijen_");
  ASSERT_NE(rows, nullptr);
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 at(rows->Pos.x + style.IndentSpacing + 16.0f + style.ItemSpacing.x + 6.0f,
                  rows->Pos.y + ImGui::GetTextLineHeightWithSpacing() + ImGui::GetTextLineHeight() * 0.5f);
  run(click(at));
  EXPECT_TRUE(state.canvas.selection.is_element(reached));
  EXPECT_TRUE(state.impact_filter);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WholeNames,
    ::testing::Combine(::testing::Values(std::size_t{40}, std::size_t{25'000}, std::size_t{1'000'000}),
                       ::testing::Values(ImVec2(1200, 800), ImVec2(1040, 800), ImVec2(640, 480))));

}  // namespace vel::whole_names_test
