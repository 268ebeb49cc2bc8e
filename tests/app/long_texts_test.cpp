#include <imgui_internal.h>

#include <string>
#include <string_view>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/views.hpp"
#include "export/export_view.hpp"
#include "model/operations/folders.hpp"
#include "model/text/id_text.hpp"
#include "model/text/unicode.hpp"
#include "panels/views/views_tree.hpp"
#include "support/drawn_text.hpp"
#include "support/item_locator.hpp"
#include "support/svg_texts.hpp"

namespace vel::long_texts_test {

using namespace vel::test;

constexpr int end_key = 77;

// A text of that many characters in words, some of two bytes, as a long name or note reads.
std::string long_text(std::size_t characters) {
  static constexpr std::string_view words[] = {"Kassa", "systeem", "van", "de", "afdeling", "Ærø", "één"};
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; count < characters; ++i) {
    std::string_view word = words[i % std::size(words)];
    for (std::size_t at = 0; at < word.size() && count < characters; ++count) {
      const std::size_t length = (static_cast<unsigned char>(word[at]) < 0x80) ? 1 : 2;
      out.append(word.substr(at, length));
      at += length;
    }
    if (count < characters) {
      out.push_back(' ');
      ++count;
    }
  }
  return out;
}

std::string without_blanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

// The text of the tooltip drawn in the last frame, blanks left out; empty without one.
std::string tooltip_text() {
  const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
  return tip && tip->Active ? drawn_text(*tip->DrawList) : std::string();
}

// The default window at 1200×800 with one element, its node in the first view, and a second view in a
// folder. Positions are found with short texts; then every text the user names becomes as long as the
// parameter says.
class LongTexts : public AppFixture, public ::testing::WithParamInterface<std::size_t> {
 protected:
  Id element, folder;
  ImVec2 name_field, documentation_field, repository_row;
  std::string long_name, long_documentation;

  void SetUp() override {
    Document& doc = state.document;
    element = add_element(doc.model, ElementType::BusinessActor, "Kort");
    doc.diagrams[0].nodes.push_back(Node{element, {{40, 40}, {200, 100}}});
    folder = add_folder(doc, "Map", std::nullopt);
    Diagram second = new_diagram("Tweede");
    second.id = new_id();
    second.folder = folder;
    doc.diagrams.push_back(std::move(second));
    install_document(state, doc, std::nullopt);
    state.canvas.selection = Selection::element(element);
    frames(2);
    ImGuiWindow* pane = window_named_like("/eigenschappen_");
    ASSERT_NE(pane, nullptr);
    const std::string scope = "element" + id_text(element);
    const auto locate = [&](std::string_view label) {
      const auto at =
          locate_item(pane, item_id(pane, {scope, label}), [&](ImVec2 p) { run({input::MouseMove{p}}); });
      EXPECT_TRUE(at) << label;
      return at.value_or(ImVec2());
    };
    name_field = locate("##naam");
    documentation_field = locate("##documentatie");
    repository_row = row_in("repository-lijst", 1);

    long_name = long_text(GetParam());
    long_documentation = long_text(GetParam());
    Element& e = *find_element_mut(doc.model, element);
    e.name = long_name;
    e.documentation = long_documentation;
    doc.model.name = long_text(GetParam());
    doc.diagrams[0].name = long_text(GetParam());
    doc.diagrams[1].name = long_text(GetParam());
    doc.folders[0].name = long_text(GetParam());
    note_document_change(state, whole_document_change());
    state.canvas.selection = Selection();
    frames(2);
  }

  // The middle of the n-th row of the scroll area whose name holds the part, counted from its top.
  static ImVec2 row_in(std::string_view part, int n) {
    const ImGuiWindow* area = window_named_like(part);
    if (!area) {
      ADD_FAILURE() << "no " << part;
      return {};
    }
    const float height = ImGui::GetFrameHeight();
    const float step = height + ImGui::GetStyle().ItemSpacing.y;
    const ImVec2 start = area->DC.CursorStartPos;
    return ImVec2(start.x + 60.0f, start.y + step * static_cast<float>(n) + height / 2);
  }
  void hover(ImVec2 at) { run({input::MouseMove{at}, input::Idle{}, input::Idle{}}); }
  // The tooltip is a whole text of the screen's width, cut after the rows the screen holds.
  void expect_cut_tooltip(std::string_view text, std::string_view where) {
    const std::string shown = tooltip_text();
    const std::size_t cut = shown.find("…");
    ASSERT_NE(cut, std::string::npos) << where;
    EXPECT_TRUE(without_blanks(text).starts_with(shown.substr(0, cut))) << where;
    EXPECT_GT(cut, 1000u) << where << ": the screen holds many rows of it";
    const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
    EXPECT_LE(tip->Size.y, ImGui::GetIO().DisplaySize.y) << where;
    EXPECT_LE(tip->Size.x, ImGui::GetIO().DisplaySize.x) << where;
  }
};

INSTANTIATE_TEST_SUITE_P(Characters, LongTexts, ::testing::Values(25'000, 1'000'000));

TEST_P(LongTexts, RepositoryRowAndModelNameShowCutOnHoverAndTheRowSelects) {
  hover(repository_row);
  expect_cut_tooltip(long_name, "repository row");
  EXPECT_TRUE(tooltip_text().ends_with("…BusinessActor")) << "the note follows the cut name";
  run(click(repository_row));
  frames(2);
  EXPECT_EQ(state.canvas.selection, Selection::element(element));

  const ImGuiWindow* list = window_named_like("repository-lijst");
  ASSERT_NE(list, nullptr);
  hover(ImVec2(list->Pos.x + 40.0f,
               list->Pos.y - ImGui::GetStyle().ItemSpacing.y - ImGui::GetTextLineHeight() / 2));
  expect_cut_tooltip(state.document.model.name, "model name");
}

TEST_P(LongTexts, ViewsTreeRowsShowCutOnHoverAndSelect) {
  // The folder's row and the rows of the two views; a click on the folder's row may close it.
  for (int n : {0, 1, 2}) {
    open_folders_upward(state.views_tree, state.document, state.document.diagrams[1].folder);
    frames(1);
    const ImVec2 at = row_in("/views_", n);
    hover(at);
    expect_cut_tooltip(long_text(GetParam()), "views row " + std::to_string(n));
    run(click(at));
    frames(1);
  }
}

// A double click renames in place: the folder's field selects its whole name, so that typing replaces it;
// the view's field puts the cursor after its whole name.
TEST_P(LongTexts, FolderAndViewRenamesEditTheWholeName) {
  const std::string view_name = state.document.diagrams[0].name;
  for (int n : {0, 1}) {  // the folder's row, then the view's
    frames(30);           // past the double-click time
    const ImVec2 at = row_in("/views_", n);
    run(click(at));
    run(click(at));
    frames(3);
    run(typing(n == 0 ? "Nieuw" : "x"));
    run({input::KeyDown{enter_key}, input::KeyUp{enter_key}});
    frames(2);
  }
  EXPECT_EQ(state.document.folders[0].name, "Nieuw");
  EXPECT_EQ(state.document.diagrams[0].name, view_name + "x");
}

// The node's label on the canvas and in a picture of the view wraps at the node's width and runs past it,
// uncut: the canvas draws the rows of it that meet the canvas, the picture those inside its bounds.
TEST_P(LongTexts, TheNodeLabelRunsPastItsBoxAndOnlyWhatIsSeenIsDrawn) {
  state.canvas.selection = Selection::element(element);
  frames(3);
  const Rect& area = state.canvas.canvas_rect;
  const auto inside = [&](const DrawnGlyph& g) {
    return g.at.x >= area.min.x && g.at.y >= area.min.y && g.at.x < area.max.x && g.at.y < area.max.y;
  };
  // The rows wholly inside the canvas: a row ends where the next glyph lies left of the one before.
  std::string drawn;
  for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
    if (!w->Active) continue;
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs(*w->DrawList);
    for (std::size_t first = 0; first < glyphs.size();) {
      std::size_t end = first + 1;
      while (end < glyphs.size() && glyphs[end].at.x > glyphs[end - 1].at.x) ++end;
      if (std::all_of(glyphs.begin() + first, glyphs.begin() + end, inside))
        for (std::size_t i = first; i < end; ++i) append_utf8(drawn, glyphs[i].code);
      first = end;
    }
    for (const ImDrawCmd& command : w->DrawList->CmdBuffer) EXPECT_LT(command.ElemCount, 3u * 65'536u);
  }
  EXPECT_EQ(drawn.find("…"), std::string::npos);
  // Rows of the label from the canvas's top to its bottom, one after the other.
  const std::size_t rows_seen = static_cast<std::size_t>(area.height() / 13.0f);
  EXPECT_GT(drawn.size(), rows_seen * 10) << drawn;
  EXPECT_LT(drawn.size(), rows_seen * 40) << drawn;
  EXPECT_NE(without_blanks(long_name).find(drawn), std::string::npos) << drawn;

  const Result<std::string> svg = export_view(*ImGui::GetFont(), state.document, 0, ExportFormat::Svg);
  ASSERT_TRUE(svg.ok());
  EXPECT_LT(svg.value().size(), 40'000u);
  EXPECT_EQ(svg.value().find("…"), std::string::npos);
  std::string written;
  for (const SvgText& row : svg_texts(svg.value())) written += without_blanks(row.text);
  EXPECT_GT(written.size(), 50u);
  EXPECT_NE(without_blanks(long_name).find(written), std::string::npos) << written;
}

TEST_P(LongTexts, TheNameAndDocumentationFieldsEditTheirWholeText) {
  for (const ImVec2 field : {name_field, documentation_field}) {
    state.canvas.selection = Selection::element(element);
    frames(2);
    run(click(field));
    run({input::KeyDown{end_key}, input::KeyUp{end_key}});
    run(typing("x"));
    run({input::KeyDown{backspace_key}, input::KeyUp{backspace_key}});
    run(typing("yz"));
    run(click(ImVec2(600.0f, 400.0f)));  // the canvas takes the keyboard
    frames(2);
  }
  const Element& e = *find_element(state.document.model, element);
  EXPECT_EQ(e.name, long_name + "yz");
  EXPECT_EQ(e.documentation, long_documentation + "yz");
}

// A field shows the start of a long text; a click in it puts the cursor among those characters of the whole
// text, and Escape brings back the whole text, not the part shown.
TEST_P(LongTexts, AClickInALongNamePlacesTheCursorInTheWholeTextAndEscapeKeepsIt) {
  state.canvas.selection = Selection::element(element);
  frames(2);
  run(click(name_field));
  run(typing("Q"));
  const std::string& name = find_element(state.document.model, element)->name;
  ASSERT_EQ(name.size(), long_name.size() + 1);
  const std::size_t at = name.find('Q');
  ASSERT_NE(at, std::string::npos);
  EXPECT_LT(at, 200u) << "the cursor stands where the field was clicked";
  EXPECT_EQ(name.substr(0, at) + name.substr(at + 1), long_name);
  run({input::KeyDown{escape_key}, input::KeyUp{escape_key}});
  frames(2);
  EXPECT_EQ(find_element(state.document.model, element)->name, long_name);
}

// With nothing selected, the Properties pane holds the model's and the view's names.
TEST_P(LongTexts, TheModelAndViewNameFieldsEditTheirWholeText) {
  ImGuiWindow* pane = window_named_like("/eigenschappen_");
  ASSERT_NE(pane, nullptr);
  const std::string model_name = state.document.model.name, view_name = state.document.diagrams[0].name;
  for (std::string_view label : {"##repository", "##view"}) {
    const auto at = locate_item(pane, item_id(pane, {label}), [&](ImVec2 p) { run({input::MouseMove{p}}); });
    ASSERT_TRUE(at) << label;
    run(click(*at));
    run({input::KeyDown{end_key}, input::KeyUp{end_key}});
    run(typing("!"));
    run({input::KeyDown{enter_key}, input::KeyUp{enter_key}});
    frames(2);
  }
  EXPECT_EQ(state.document.model.name, model_name + "!");
  EXPECT_EQ(state.document.diagrams[0].name, view_name + "!");
}

}  // namespace vel::long_texts_test

namespace vel::long_texts_test {

// At a window 1000 pixels wide the Relations pane is too narrow for its placeholder: it ends in "…" and
// shows whole on hover.
class RelationsPlaceholder : public AppFixture {
 protected:
  void SetUp() override {
    ImGui::GetIO().DisplaySize = ImVec2(1000.0f, 800.0f);
    frames(3);
  }
};

TEST_F(RelationsPlaceholder, IsCutWithAnEllipsisAndShownWholeOnHover) {
  const ImGuiWindow* pane = window_named_like("/relaties_");
  ASSERT_NE(pane, nullptr);
  const std::string whole = without_blanks("Selecteer een element om zijn relaties te zien.");
  const std::string shown = drawn_text(*pane->DrawList);
  ASSERT_TRUE(shown.ends_with("…")) << shown;
  EXPECT_TRUE(whole.starts_with(shown.substr(0, shown.size() - std::string_view("…").size()))) << shown;
  const ImVec2 at(pane->DC.CursorStartPos.x + 20.0f, pane->DC.CursorStartPos.y + ImGui::GetFontSize() / 2);
  run({input::MouseMove{at}, input::Idle{}, input::Idle{}});
  EXPECT_EQ(tooltip_text(), whole);
}

}  // namespace vel::long_texts_test
