/*
 * Checks the RACI matrix window through the lists computed from the document and the filters, the
 * grid kept from the last frame, the glyphs actually drawn and the CSV that its export button
 * writes. The fixture installs a small model whose names hold characters with a special meaning in
 * CSV or file names, then opens the window. Tests set filters straight into state.raci_window or
 * click at positions computed from the toolkit's style, and let a frame pass before they look at
 * what is drawn. Expected drawn strings hold no blanks, since blanks yield no glyphs.
 */
#include "app/windows/raci_matrix_window.hpp"

#include <cfloat>
#include <fstream>
#include <string_view>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/menu_fixture.hpp"
#include "model/view_builder.hpp"
#include "support/drawn_text.hpp"
#include "support/item_locator.hpp"
#include "support/python_csv.hpp"
#include "support/xml_schema.hpp"

namespace vel::test {
namespace {

class RaciMatrixWindowTest : public AppFixture {
 protected:
  Id klant, team, beheer, bestellen, controle, betalen;

  void SetUp() override {
    Document doc = new_document();
    doc.model.name = "Winkel/Orders";
    // The names carry the export's hard cases: a separator with quotes here, a leading "=" and "@"
    // that a spreadsheet could take for a formula, and a bare carriage return. The slash in the
    // model's name tests the suggested file name in the same way.
    klant = add_element(doc.model, ElementType::BusinessActor, "Klant; \"vip\"");
    team = add_element(doc.model, ElementType::BusinessActor, "=Team");
    beheer = add_element(doc.model, ElementType::Role, "Beheer\rder");
    bestellen = add_element(doc.model, ElementType::Process, "Order bestellen");
    controle = add_element(doc.model, ElementType::Function, "Bestelling controleren");
    betalen = add_element(doc.model, ElementType::Process, "@Betalen");
    // No letter is stored here, yet the export test expects "R" in this cell: an assignment
    // without a letter counts as Responsible.
    letter(doc.model, RelationshipKind::Assignment, klant, bestellen, std::nullopt);
    letter(doc.model, RelationshipKind::Assignment, team, bestellen, RaciLetter::Accountable);
    letter(doc.model, RelationshipKind::Association, beheer, bestellen, RaciLetter::Informed);
    // Two A's and no R on betalen give its row both remarks, the longest text the tests can cut at
    // the edge. Controle gets no relationship at all, so it is the unfilled row.
    letter(doc.model, RelationshipKind::Assignment, team, betalen, RaciLetter::Accountable);
    letter(doc.model, RelationshipKind::Assignment, klant, betalen, RaciLetter::Accountable);
    install_document(state, std::move(doc), std::nullopt);
    open_raci_matrix_window(state);
    frames(2);
  }

  // Relies on put_relationship appending, so that back() is the relationship just made.
  static void letter(Model& model, RelationshipKind kind, const Id& party, const Id& activity,
                     std::optional<RaciLetter> raci) {
    put_relationship(model, kind, party, activity);
    model.relationships.back().raci = raci;
  }

  // Computes the lists from the current state without drawing, so a filter set on the line before
  // already counts. The grid in state.raci_window instead lags until the next frame.
  RaciMatrixLists lists() {
    state.raci_cells.refresh(state.document.model, state.revision.value());
    return raci_matrix_lists(state.document, state.raci_cells, *state.raci_window);
  }

  // The centre of an entry of the last row: the name field, then the buttons.
  ImVec2 add_row(std::string_view entry) {
    ImGuiWindow* w = ImGui::FindWindowByName("RACI-matrix");
    const ImGuiStyle& style = ImGui::GetStyle();
    // The row stands at the window's bottom, so its middle is the lower edge less the padding and
    // half a frame height.
    const float y = w->Pos.y + w->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() * 0.5f;
    float x = w->Pos.x + style.WindowPadding.x;
    if (entry == "Naam") return ImVec2(x + 80.0f, y);
    // The name field is 160 wide, which is why its centre was taken at 80. From here x is the left
    // edge of the next button: each one passed adds its label's width, the frame padding on both
    // sides and the spacing. The labels must therefore stay in the order in which they are drawn.
    x += 160.0f + style.ItemSpacing.x;
    for (const char* button : {"+ Actor", "+ Rol", "+ Proces", "Exporteer CSV…"}) {
      const float width = ImGui::CalcTextSize(button).x + style.FramePadding.x * 2.0f;
      if (entry == button) return ImVec2(x + width * 0.5f, y);
      x += width + style.ItemSpacing.x;
    }
    ADD_FAILURE() << entry;
    return ImVec2();
  }
  // The extra frame lets the window show the result of the click before a test looks at it.
  void press(std::string_view entry) {
    run(click(add_row(entry)));
    frames(1);
  }
};

TEST_F(RaciMatrixWindowTest, FiltersNarrowThePartiesAndTheActivities) {
  RaciMatrixWindow& window = *state.raci_window;
  EXPECT_EQ(lists().parties, (std::vector<Id>{team, klant, beheer})) << "actors by name, then roles";
  // Processes come before functions, by name within each: "Bestelling controleren" stands last
  // although it sorts before "Order bestellen".
  EXPECT_EQ(lists().activities, (std::vector<Id>{betalen, bestellen, controle}));

  // The search ignores case and outer blanks: "bestel" is found in "Order bestellen" and
  // "Bestelling controleren" but not in "@Betalen".
  window.search = "  BESTEL ";
  EXPECT_EQ(lists().activities, (std::vector<Id>{bestellen, controle}));
  window.search.clear();

  window.only_filled_rows = true;
  EXPECT_EQ(lists().activities, (std::vector<Id>{betalen, bestellen}));
  window.hide_roles = true;
  EXPECT_EQ(lists().parties, (std::vector<Id>{team, klant}));
  window.hide_roles = false;
  // Whether a row is filled is judged by the parties still shown. With the actors hidden only the
  // Informed of beheer is left, so betalen drops out although the model still holds its two A's.
  window.hide_actors = true;
  EXPECT_EQ(lists().parties, (std::vector<Id>{beheer}));
  EXPECT_EQ(lists().activities, (std::vector<Id>{bestellen})) << "betalen has letters from actors only";
  window.hide_roles = true;
  EXPECT_TRUE(lists().parties.empty());
  EXPECT_TRUE(lists().activities.empty());
}

// The frame keeps what it showed until the document or a filter changes, and then shows the change.
TEST_F(RaciMatrixWindowTest, TheShownGridFollowsTheDocumentAndTheFilters) {
  const auto shown = [&] { return state.raci_window->grid->lists; };
  ASSERT_TRUE(state.raci_window->grid);
  EXPECT_EQ(shown().activities, (std::vector<Id>{betalen, bestellen, controle}));

  // The model is edited directly, so the change has to be announced before the frame that should
  // show it. "Archief" lands second because "@" sorts before letters.
  const Id archief = add_element(state.document.model, ElementType::Process, "Archief");
  note_document_change(state, whole_document_change());
  frames(1);
  EXPECT_EQ(shown().activities, (std::vector<Id>{betalen, archief, bestellen, controle}));

  // Filters are set without any announcement; the frame itself has to notice that they differ from
  // those of the grid it kept.
  state.raci_window->only_filled_rows = true;
  frames(1);
  EXPECT_EQ(shown().activities, (std::vector<Id>{betalen, bestellen}));
  state.raci_window->hide_actors = true;
  frames(1);
  EXPECT_EQ(shown().parties, (std::vector<Id>{beheer}));
  EXPECT_EQ(shown().activities, (std::vector<Id>{bestellen}));
  EXPECT_EQ(state.raci_window->grid->lefts.size(), 2u) << "one column and the problems' edge";
}

// The height of the header row: a line and a gap of 4 above and below it.
float header_height() {
  return ImGui::GetTextLineHeight() + 8.0f;
}

// The party names of the header row, each drawn in bold (twice), as the spans they take on the screen.
std::vector<std::pair<float, float>> header_spans(const ImGuiWindow& grid,
                                                  const std::vector<std::string>& names) {
  const ImFont& font = *ImGui::GetFont();
  std::vector<DrawnGlyph> header;
  for (const DrawnGlyph& g : drawn_glyphs(*grid.DrawList))
    if (g.at.y < grid.Pos.y + header_height()) header.push_back(g);
  std::vector<std::pair<float, float>> spans;
  std::size_t next = 0;
  for (const std::string& name : names) {
    // Each name takes two glyphs per byte because of the double drawing, so names are passed
    // without blanks or control characters and in single-byte letters. "=Team" takes glyphs 0 to 9
    // and "Klant;"vip"" the next 22, 10 to 31. The minimum stops the walk at the glyphs there are.
    const std::size_t end = std::min(header.size(), next + 2 * name.size());
    std::pair<float, float> span{FLT_MAX, 0.0f};
    for (; next < end; ++next) {
      const ImFontGlyph* glyph = font.FindGlyph(static_cast<ImWchar>(header[next].code));
      span.first = std::min(span.first, header[next].at.x);
      // A glyph's position is its left edge; X1 - X0 adds its drawn width to reach the right one.
      span.second = std::max(span.second, header[next].at.x + glyph->X1 - glyph->X0);
    }
    spans.push_back(span);
  }
  return spans;
}

TEST_F(RaciMatrixWindowTest, PartyNamesStandApartAndANameCutByTheEdgeEndsInAnEllipsis) {
  const ImGuiWindow* grid = window_named_like("RACI-matrix/raci-matrix-rooster");
  ASSERT_NE(grid, nullptr);
  const auto spans = header_spans(*grid, {"=Team", "Klant;\"vip\"", "Beheerder"});
  ASSERT_EQ(spans.size(), 3u);
  for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_GE(spans[i].first - spans[i - 1].second, 12.0f) << i;

  // The new width ends the window at most 60 units past the start of the second name, so the cut
  // falls inside "Klant; "vip"" while "=Team" stays whole. The spans had to be measured before
  // this resize.
  ImGui::SetWindowSize("RACI-matrix", ImVec2(spans[1].first - grid->Pos.x + 60.0f, 440.0f));
  frames(2);
  const std::string header =
      drawn_text(*grid->DrawList, grid->Pos, ImVec2(1e9f, grid->Pos.y + header_height()));
  // The doubled name comes from the bold drawing, not from two columns.
  EXPECT_NE(header.find("=Team=Team"), std::string::npos) << header;
  EXPECT_TRUE(header.ends_with("…")) << header;
  EXPECT_EQ(header.find("vip"), std::string::npos) << header;
  for (const DrawnGlyph& g : drawn_glyphs(*grid->DrawList)) EXPECT_LT(g.at.x, grid->InnerClipRect.Max.x);
}

// A row's checks cut by the edge of the grid end in "…", and hovering them shows them whole.
TEST_F(RaciMatrixWindowTest, ChecksCutByTheEdgeEndInAnEllipsisAndShowWholeOnHover) {
  const ImGuiWindow* grid = window_named_like("RACI-matrix/raci-matrix-rooster");
  ASSERT_NE(grid, nullptr);
  const RaciMatrixGrid& shown = *state.raci_window->grid;
  ASSERT_EQ(shown.lists.activities.front(), betalen);  // two A's
  // The last of the lefts is the edge where the remarks begin, after the party columns; the text
  // starts 4 further on.
  const float checks_x = grid->Pos.x + shown.lefts.back() + 4.0f;
  const float pitch = 24.0f, top = grid->Pos.y + header_height();
  // Reads the strip of the first row from just left of the remarks, with no limit on the right, so
  // that glyphs drawn past the edge would be caught too. It reads the current draw list at each
  // call and so serves before and after the resize.
  const auto first_row = [&] {
    return drawn_text(*grid->DrawList, ImVec2(checks_x - 1.0f, top), ImVec2(1e9f, top + pitch));
  };
  const std::string whole = first_row();
  EXPECT_EQ(whole, "⚠meerdanéénA,geenR");

  ImGui::SetWindowSize("RACI-matrix", ImVec2(checks_x - grid->Pos.x + 100.0f, 440.0f));
  frames(2);
  // Makes sure that the text no longer fits; otherwise the checks on the ellipsis would prove
  // nothing.
  ASSERT_LT(grid->InnerClipRect.Max.x, checks_x + ImGui::CalcTextSize("⚠ meer dan één A, geen R").x);
  const std::string cut = first_row();
  EXPECT_TRUE(cut.starts_with("⚠meer")) << cut;
  EXPECT_TRUE(cut.ends_with("…")) << cut;
  for (const DrawnGlyph& g : drawn_glyphs(*grid->DrawList)) EXPECT_LT(g.at.x, grid->InnerClipRect.Max.x);

  run({input::MouseMove{ImVec2(checks_x + 20.0f, top + pitch / 2)}, input::Idle{}});
  const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
  // The toolkit keeps a tooltip's window after hiding it, so finding it is not enough: it must be
  // active in this frame.
  ASSERT_TRUE(tip && tip->Active);
  EXPECT_EQ(drawn_text(*tip->DrawList), whole);
}

TEST_F(RaciMatrixWindowTest, ExportWritesWhatTheWindowShowsAsCsvThatSpreadsheetsReadAsText) {
  const auto python = find_program("python3");
  ASSERT_TRUE(python) << "python3 is not installed (scripts/setup installs it)";
  state.raci_window->search = "e";  // every activity
  state.raci_window->hide_actors = false;
  const auto path = temp.path() / "raci.csv";
  // The answer has to be queued before the press, because the dialog takes it from there.
  platform.dialogs.answers.push_back(path);
  frames(1);
  press("Exporteer CSV…");
  ASSERT_EQ(platform.dialogs.calls.size(), 1u);
  EXPECT_EQ(platform.dialogs.calls[0].filter_label, "CSV");
  EXPECT_EQ(platform.dialogs.calls[0].suggested_name.find('/'), std::string::npos);
  EXPECT_TRUE(platform.dialogs.calls[0].suggested_name.starts_with("RACI Winkel"));
  EXPECT_TRUE(platform.dialogs.calls[0].suggested_name.ends_with(".csv"));
  EXPECT_EQ(state.canvas.status, "RACI-matrix geëxporteerd.");

  // Binary mode keeps the carriage return and the line ends as they were written.
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Cells that start with "=" or "@" get an apostrophe in front, which makes spreadsheets read
  // them as text. Quotes and the carriage return come back from the CSV reader unchanged.
  const CsvRows expected = {
      {"Activiteit", "Type", "'=Team", "Klant; \"vip\"", "Beheer\rder", "Opmerkingen"},
      {"'@Betalen", "Process", "A", "A", "", "meer dan één A, geen R"},
      {"Order bestellen", "Process", "A", "R", "I", ""},
      {"Bestelling controleren", "Function", "", "", "", "geen A, geen R"},
  };
  EXPECT_EQ(read_with_python_csv(*python, text, temp), expected);

  // Only what the filters let through is written.
  state.raci_window->search = "BESTELLEN";
  // "Bestelling controleren" does not hold "bestellen", so one row is left, and the column of the
  // role goes as well.
  state.raci_window->hide_roles = true;
  platform.dialogs.answers.push_back(path);
  press("Exporteer CSV…");
  std::ifstream again(path, std::ios::binary);
  const std::string filtered((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  // Compared byte for byte to pin the separator, the quoting and the line end; the closing ";"
  // stands before an empty remark. The same path is written again, so the earlier, longer content
  // must be gone.
  EXPECT_EQ(filtered,
            "Activiteit;Type;\"'=Team\";\"Klant; \"\"vip\"\"\";Opmerkingen\nOrder bestellen;Process;A;R;\n");
}

TEST_F(RaciMatrixWindowTest, AFailedWriteIsReportedAndACancelDoesNothing) {
  // The folder "geen-map" was not made, so the file cannot be opened for writing.
  platform.dialogs.answers.push_back(temp.path() / "geen-map" / "raci.csv");
  press("Exporteer CSV…");
  EXPECT_TRUE(state.canvas.status->starts_with("Exporteren mislukt: ")) << *state.canvas.status;
  // Cleared so that the check after the cancel cannot see the message of the failed write.
  state.canvas.status.reset();
  press("Exporteer CSV…");  // the dialog answers nothing
  EXPECT_FALSE(state.canvas.status);
}

TEST_F(RaciMatrixWindowTest, TheAddButtonsWantANameAndTrimIt) {
  const std::size_t before = state.document.model.elements.size();
  run(click(add_row("Naam")));
  run(typing("   "));
  press("+ Actor");
  EXPECT_EQ(state.document.model.elements.size(), before) << "a name of blanks adds nothing";
  run(click(add_row("Naam")));
  run(typing("Kassa  "));
  press("+ Rol");
  // Stops the test here if nothing was added, since back() would then be another element.
  ASSERT_EQ(state.document.model.elements.size(), before + 1);
  const Element& added = state.document.model.elements.back();
  EXPECT_EQ(added.kind, ElementType::Role);
  EXPECT_EQ(added.name, "Kassa");
  EXPECT_EQ(state.raci_window->new_name, "");
  frames(1);
  EXPECT_EQ(lists().parties.back(), added.id) << "the new role is a column from the next frame on";
}

// Starts without the window, unlike the fixture above, so that the menu entry is what opens it.
class RaciMatrixMenuTest : public Menus {};

TEST_F(RaciMatrixMenuTest, TheRepositoryMenuOpensTheWindowOnceAndKeepsItsFilters) {
  open_menu(repository_menu);
  click_entry(1, true);  // "RACI-matrix…", the last but one
  frames(1);
  ASSERT_TRUE(state.raci_window);
  EXPECT_NE(ImGui::FindWindowByName("RACI-matrix"), nullptr);
  // Marks the open window with filters that a freshly made one would not have; choosing the entry
  // again must leave them alone.
  state.raci_window->search = "order";
  state.raci_window->only_filled_rows = true;
  open_menu(repository_menu);
  click_entry(1, true);
  ASSERT_TRUE(state.raci_window);
  EXPECT_EQ(state.raci_window->search, "order");
  EXPECT_TRUE(state.raci_window->only_filled_rows);
}

}  // namespace
}  // namespace vel::test
