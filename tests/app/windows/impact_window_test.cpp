#include "app/windows/impact_window.hpp"

#include <fstream>

#include "analysis/impact_report.hpp"
#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/views.hpp"
#include "platform/frame_events.hpp"
#include "support/item_locator.hpp"

namespace vel {
namespace {

// A service serving a process, both in the first view; the window is driven through the frame.
class ImpactWindow : public test::AppFixture {
 protected:
  Id service, process;

  void SetUp() override {
    Model& m = state.document.model;
    service = add_element(m, ElementType::Service, "Portaal/API");
    process = add_element(m, ElementType::Process, "Bestellen");
    find_element_mut(m, process)->criticality = Criticality::High;
    const Id serving = new_id();
    m.relationships.push_back({serving, RelationshipType::of(RelationshipKind::Serving), service, process});
    note_document_change(state, records_change({service, process}, {serving}));
    state.canvas.selection = Selection::element(service);
    frames(1);  // the panes exist before a dialog is opened over them
  }
  void press_escape() {
    const int escape = ImGui::GetIO().KeyMap[ImGuiKey_Escape];
    run({test::input::KeyDown{escape}, test::input::KeyUp{escape}});
  }
  // The buttons of the last row; "Sluiten" stands apart at the right.
  void click_export(std::size_t button) {
    frames(2);  // a dialog sized to its content is laid out on its second frame
    run(test::click(gui.button_in_last_row("impactanalyse", {"Exporteer CSV…", "Exporteer HTML…"}, button)));
  }
};

TEST_F(ImpactWindow, StartNeedsASelectedElement) {
  state.canvas.selection = Selection::none();
  start_impact_analysis(state);
  EXPECT_FALSE(state.impact_filter);
  EXPECT_EQ(state.canvas.status, "Selecteer eerst een element voor de impactanalyse.");
}

// Opening on another element keeps the settings; closing forgets them.
TEST_F(ImpactWindow, KeepsItsSettingsWhileOpenAndForgetsThemWhenClosed) {
  start_impact_analysis(state);
  ASSERT_TRUE(state.impact_filter);
  EXPECT_EQ(*state.impact_filter, default_impact_filter());
  EXPECT_FALSE(state.impact_min_criticality);
  frames(2);
  EXPECT_TRUE(popup_open("impactanalyse"));
  ASSERT_EQ(state.impact_results.sections().size(), 2u);
  EXPECT_EQ(state.impact_results.sections()[0].rows.size(), 1u);

  state.impact_filter->depth = 5;
  state.impact_filter->categories[9].second = true;
  state.impact_min_criticality = Criticality::High;
  open_impact_analysis(state, process);
  EXPECT_EQ(state.impact_target, process);
  EXPECT_EQ(state.impact_filter->depth, 5u);
  EXPECT_EQ(state.impact_min_criticality, Criticality::High);

  press_escape();
  EXPECT_FALSE(state.impact_filter);
  EXPECT_FALSE(popup_open("impactanalyse"));
  open_impact_analysis(state, service);
  EXPECT_EQ(*state.impact_filter, default_impact_filter());
  EXPECT_FALSE(state.impact_min_criticality);
}

// Escape in the list of relation types closes only that list; the window keeps its settings.
TEST_F(ImpactWindow, EscapeClosesTheInnermostPopupOnly) {
  start_impact_analysis(state);
  state.impact_filter->depth = 5;
  frames(2);
  ImGuiWindow* dialog = ImGui::FindWindowByName("impactanalyse");
  ASSERT_NE(dialog, nullptr);
  const auto at = test::locate_item(dialog, test::item_id(dialog, {"Relatietypen…"}), [&](ImVec2 p) {
    gui.run({test::input::MouseMove{p}}, [&] { update(); });
  });
  ASSERT_TRUE(at);
  run(test::click(*at));
  frames(1);
  ASSERT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 2);
  press_escape();
  EXPECT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 1);
  ASSERT_TRUE(state.impact_filter);
  EXPECT_EQ(state.impact_filter->depth, 5u);
  press_escape();
  EXPECT_FALSE(state.impact_filter);
}

TEST_F(ImpactWindow, ClosesWhenItsElementIsGone) {
  start_impact_analysis(state);
  frames(1);
  state.document.model.elements.erase(state.document.model.elements.begin());  // the service
  note_document_change(state, records_change({service}, {}));
  frames(1);
  EXPECT_FALSE(state.impact_filter);
  EXPECT_TRUE(state.impact_results.empty());
}

// The results follow an edit made on a frame with input, and a change of a control on the next frame.
TEST_F(ImpactWindow, ResultsFollowTheDocumentAndTheControls) {
  start_impact_analysis(state);
  frames(2);
  Model& m = state.document.model;
  const Id extra = add_element(m, ElementType::Process, "Factureren");
  const Id serving = new_id();
  m.relationships.push_back({serving, RelationshipType::of(RelationshipKind::Serving), service, extra});
  note_document_change(state, records_change({extra}, {serving}));
  run(test::click(ImVec2(5.0f, 790.0f)));
  EXPECT_EQ(state.impact_results.sections()[0].rows.size(), 2u);
  state.impact_min_criticality = Criticality::High;
  frames(1);
  ASSERT_EQ(state.impact_results.sections()[0].rows.size(), 1u);
  EXPECT_EQ(state.impact_results.sections()[0].rows[0].element, process);
  EXPECT_EQ(state.impact_results.totals(0).element_count, 1u);
}

// The report holds the rows shown; the suggested name cannot pick a folder.
TEST_F(ImpactWindow, ExportsTheShownRowsUnderASafeName) {
  start_impact_analysis(state);
  state.impact_min_criticality = Criticality::High;
  const auto csv_path = temp.path() / "rapport.csv";
  platform.dialogs.answers.push_back(csv_path);
  click_export(0);
  ASSERT_EQ(platform.dialogs.calls.size(), 1u);
  EXPECT_EQ(platform.dialogs.calls[0].filter_label, "CSV");
  EXPECT_EQ(platform.dialogs.calls[0].suggested_name, "Impactanalyse Portaal-API.csv");
  EXPECT_EQ(state.canvas.status, "Impactanalyse geëxporteerd.");
  std::ifstream in(csv_path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, impact_csv(state.document.model, service, state.impact_results.sections()));
  EXPECT_NE(written.find("Bestellen"), std::string::npos);

  platform.dialogs.answers.push_back(temp.path() / "geen-map" / "rapport.html");
  click_export(1);
  ASSERT_EQ(platform.dialogs.calls.size(), 2u);
  EXPECT_EQ(platform.dialogs.calls[1].filter_label, "HTML");
  EXPECT_EQ(platform.dialogs.calls[1].suggested_name, "Impactanalyse Portaal-API.html");
  ASSERT_TRUE(state.canvas.status);
  EXPECT_TRUE(state.canvas.status->starts_with("Exporteren mislukt: ")) << *state.canvas.status;
  EXPECT_TRUE(state.impact_filter) << "the window stays open";

  click_export(0);  // cancelled
  EXPECT_EQ(platform.dialogs.calls.size(), 3u);
  EXPECT_TRUE(state.canvas.status->starts_with("Exporteren mislukt: "));
}

// A click on a row's name selects that element and leaves the window open.
TEST_F(ImpactWindow, ClickOnARowNameSelectsItsElement) {
  start_impact_analysis(state);
  frames(3);
  ImGuiWindow* rows = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)  // the downstream column's comes first
    if (!rows && std::string_view(w->Name).starts_with("impactanalyse/rijen_")) rows = w;
  ASSERT_NE(rows, nullptr);
  const ImGuiStyle& style = ImGui::GetStyle();
  // Below the group header "Direct (1)", indented under it, past the 16-unit icon and its spacing; a child
  // window without a border has no padding.
  const ImVec2 name(rows->Pos.x + style.IndentSpacing + 16.0f + style.ItemSpacing.x + 6.0f,
                    rows->Pos.y + ImGui::GetTextLineHeightWithSpacing() + ImGui::GetTextLineHeight() * 0.5f);
  run(test::click(name));
  EXPECT_TRUE(state.canvas.selection.is_element(process));
  EXPECT_TRUE(state.impact_filter);
  EXPECT_EQ(state.impact_target, service);
}

// A row too long for its column goes on over further lines, every part of it inside the column.
TEST_F(ImpactWindow, ALongRowWrapsWithinItsColumn) {
  Element& shown = *find_element_mut(state.document.model, process);
  shown.owner = "Afdeling Klantcontact en Digitale Dienstverlening Noord-Holland";
  shown.cost = 1234567.5;
  note_document_change(state, element_change(process));
  start_impact_analysis(state);
  frames(3);
  ImGuiWindow* rows = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (!rows && std::string_view(w->Name).starts_with("impactanalyse/rijen_")) rows = w;
  ASSERT_NE(rows, nullptr);
  EXPECT_LE(rows->ContentSize.x, rows->InnerRect.GetWidth());
  // The group header, then a row of more than one line.
  EXPECT_GT(rows->ContentSize.y, ImGui::GetFrameHeightWithSpacing() + 2 * ImGui::GetTextLineHeight());
}

// Only the rows in sight are drawn; the others keep their place, so the list is as long wherever it scrolls.
TEST_F(ImpactWindow, RowsOutOfSightKeepTheirPlace) {
  Model& m = state.document.model;
  std::vector<Id> elements, relationships;
  for (int i = 0; i < 60; ++i) {
    elements.push_back(add_element(m, ElementType::Process, "Proces " + std::to_string(i)));
    relationships.push_back(new_id());
    m.relationships.push_back(
        {relationships.back(), RelationshipType::of(RelationshipKind::Serving), service, elements.back()});
  }
  note_document_change(state, records_change(elements, relationships));
  start_impact_analysis(state);
  frames(4);  // the rows drawn so far tell the height of the others
  ImGuiWindow* rows = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (!rows && std::string_view(w->Name).starts_with("impactanalyse/rijen_")) rows = w;
  ASSERT_NE(rows, nullptr);
  const float length = rows->ContentSize.y;
  EXPECT_GT(length, 61 * ImGui::GetTextLineHeight());
  ImGui::SetScrollY(rows, rows->ScrollMax.y);
  frames(2);
  EXPECT_GT(rows->Scroll.y, 0.0f);
  EXPECT_NEAR(rows->ContentSize.y, length, 1.0f);
}

// A dialog sized to its content takes the size its content had the frame before; rows that wrap are known
// only once drawn. From the first frame in sight, the button row lies inside the dialog.
TEST_F(ImpactWindow, EveryFrameInSightHoldsTheWholeContent) {
  Model& m = state.document.model;
  std::vector<Id> elements, relationships;
  for (int i = 0; i < 12; ++i) {
    elements.push_back(add_element(m, ElementType::Process,
                                   "Een proces met een naam die zo lang is dat hij in zijn kolom op twee "
                                   "regels komt " +
                                       std::to_string(i)));
    relationships.push_back(new_id());
    m.relationships.push_back(
        {relationships.back(), RelationshipType::of(RelationshipKind::Serving), service, elements.back()});
  }
  note_document_change(state, records_change(elements, relationships));
  start_impact_analysis(state);
  int shown = 0;
  for (int f = 0; f < 8; ++f) {
    frames(1);
    const ImGuiWindow* dialog = ImGui::FindWindowByName("impactanalyse");
    ASSERT_NE(dialog, nullptr);
    if (dialog->Hidden) continue;
    ++shown;
    EXPECT_LE(dialog->DC.CursorMaxPos.y + ImGui::GetStyle().WindowPadding.y,
              dialog->Pos.y + dialog->Size.y + 0.5f)
        << "frame " << f;
  }
  EXPECT_GE(shown, 5);
}

// A quick click on a button the pointer rests on reaches the program in one batch, press and release, after
// a wait. The frames take it as the shell delivers it: the press in one frame, the release in the next; the
// toolkit's button is down in a frame that took a press, else as the device is after the whole batch (up).
TEST_F(ImpactWindow, AQuickClickInOneBatchPressesEachButtonOfTheLastRow) {
  struct PointerEvent {
    InputChange change;
    ImVec2 at;
  };
  const auto quick_click = [&](ImVec2 at) {
    run({test::input::MouseMove{at}});
    std::vector<PointerEvent> incoming{{InputChange::ButtonPress, at}, {InputChange::ButtonRelease, at}};
    std::vector<PointerEvent> now, held;
    while (!incoming.empty()) {
      sort_into_frame(
          incoming,
          [](const PointerEvent& e) {
            return InputKind{e.change, 1};
          },
          now, held);
      ImGuiIO& io = ImGui::GetIO();
      for (const PointerEvent& e : now) io.MousePos = e.at;
      io.MouseDown[0] = std::ranges::any_of(
          now, [](const PointerEvent& e) { return e.change == InputChange::ButtonPress; });
      frames(1);
      incoming = held;
    }
  };
  start_impact_analysis(state);
  frames(2);
  const std::vector<std::string> exports = {"Exporteer CSV…", "Exporteer HTML…"};
  for (std::size_t button = 0; button < exports.size(); ++button) {
    quick_click(gui.button_in_last_row("impactanalyse", exports, button));
    ASSERT_EQ(platform.dialogs.calls.size(), button + 1);
    EXPECT_EQ(platform.dialogs.calls.back().filter_label, button == 0 ? "CSV" : "HTML");
  }
  quick_click(gui.button_from_right_in_last_row("impactanalyse", {"Sluiten"}, 0));
  EXPECT_FALSE(state.impact_filter);
}

TEST_F(ImpactWindow, CanvasRequestOpensTheWindow) {
  open_view(state, 0);
  state.canvas.impact_request = process;
  frames(1);
  EXPECT_FALSE(state.canvas.impact_request);
  ASSERT_TRUE(state.impact_filter);
  EXPECT_EQ(state.impact_target, process);
}

}  // namespace
}  // namespace vel
