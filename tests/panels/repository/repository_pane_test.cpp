/*
 * Checks the repository pane at three levels. Clicks are applied straight to a canvas state and an
 * anchor, without drawing, to follow how selection, range and placing mode change from one click
 * to the next. The pane is also drawn on a headless screen, where the glyphs and tooltips of the
 * last frame show how long names are cut. The grouping by layer, with its notation and search
 * filter, is read from lists built afresh for each question.
 */
#include "panels/repository/repository_pane.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string_view>

#include "model/document_revision.hpp"
#include "model/text/unicode.hpp"
#include "panels/element_lists.hpp"
#include "support/drawn_text.hpp"
#include "support/headless_gui.hpp"

namespace vel::repository_pane_test {
namespace {

using enum ElementType;

// Builds the click as the pane would report it. Ctrl fills two of the modifier fields, so both
// must agree for a click to count as one with Ctrl.
RepositoryClick click_on(const Id& element, bool in_view, bool ctrl = false, bool shift = false) {
  return {in_view, element, {false, ctrl, shift, false, ctrl}};
}

// Four rows in list order, with a state and an anchor that carry over from one apply to the next;
// the order of clicks within a test therefore matters.
struct RepositoryClicks : ::testing::Test {
  Id a = new_id(), b = new_id(), c = new_id(), d = new_id();
  std::vector<Id> order{a, b, c, d};
  CanvasState state;
  std::optional<Id> anchor;
  void apply(const RepositoryClick& click) { apply_repository_click(state, anchor, click, order); }
};

TEST_F(RepositoryClicks, APlainClickSelectsAloneAndArmsPlacingWhatTheViewLacks) {
  // Starts from a selection of two, to show that a plain click drops it.
  state.multi_selection = {a, b};
  apply(click_on(c, false));
  EXPECT_EQ(state.selection, Selection::element(c));
  EXPECT_TRUE(state.multi_selection.empty());
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::PlaceExisting{c}});
  EXPECT_EQ(anchor, c);
  // The view already has this element, so the click also takes back the placing mode that the
  // click on c armed.
  apply(click_on(d, true));
  EXPECT_EQ(state.selection, Selection::element(d));
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::Select{}});
}

TEST_F(RepositoryClicks, CtrlTogglesInTheSelection) {
  apply(click_on(a, false));
  // The single selection a moves into the multi-selection together with b, and the placing mode
  // armed for a ends.
  apply(click_on(b, false, true));
  EXPECT_TRUE(state.selection.is_none());
  EXPECT_EQ(state.multi_selection, (std::vector<Id>{a, b}));
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::Select{}}) << "a selection of two arms nothing";
  // Taking a out leaves one element, which goes back from the multi-selection to the single
  // selection.
  apply(click_on(a, false, true));
  EXPECT_EQ(state.selection, Selection::element(b));
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::Select{}}) << "the one left is not the clicked element";
  apply(click_on(b, false, true));
  EXPECT_TRUE(state.selection.is_none());
  EXPECT_TRUE(state.multi_selection.empty());
  // The anchor follows the last click with Ctrl, even one that removed its element from the
  // selection.
  EXPECT_EQ(anchor, b);
}

TEST_F(RepositoryClicks, ShiftSelectsTheRangeFromTheAnchorAndKeepsIt) {
  apply(click_on(c, true));
  // The range runs upwards from the anchor c to a, yet is stored in list order. The anchor stays
  // at c, so the next Shift click measures from c and not from a.
  apply(click_on(a, true, false, true));
  EXPECT_EQ(state.multi_selection, (std::vector<Id>{a, b, c}));
  EXPECT_EQ(anchor, c);
  apply(click_on(d, true, false, true));
  EXPECT_EQ(state.multi_selection, (std::vector<Id>{c, d})) << "without Ctrl the range replaces";
  // Set by hand so that the old selection lies outside the range from c to d; the result shows
  // whether the two are joined.
  state.multi_selection = {a, b};
  state.selection = Selection::none();
  apply(click_on(d, true, true, true));
  EXPECT_EQ(state.multi_selection, (std::vector<Id>{a, b, c, d})) << "with Ctrl it adds";
}

TEST_F(RepositoryClicks, ShiftWithoutAnAnchorInSightActsAsAPlainClick) {
  // No click has set an anchor yet, so there is no range to take; the clicked row becomes the
  // anchor.
  apply(click_on(b, true, false, true));
  EXPECT_EQ(state.selection, Selection::element(b));
  EXPECT_EQ(anchor, b);
  anchor = new_id();  // a row that a closed group or the filter hides
  // The anchor is an id that the order does not contain. The click falls back to a plain one in
  // full: it selects, arms placing and moves the anchor.
  apply(click_on(d, false, false, true));
  EXPECT_EQ(state.selection, Selection::element(d));
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::PlaceExisting{d}});
  EXPECT_EQ(anchor, d);
}

TEST(RepositoryRows, TooltipAndDragText) {
  Element e;
  e.kind = BusinessActor;
  e.name = "Klant";
  EXPECT_EQ(repository_row_tooltip(true, e), "Business Actor");
  EXPECT_EQ(repository_row_tooltip(false, e), "Business Actor (niet in deze view: sleep naar het canvas)");
  EXPECT_EQ(repository_drag_text(e, true, 3), "3 elementen");
  EXPECT_EQ(repository_drag_text(e, false, 3), "Klant") << "an unselected row drags alone";
  // A selection of one is named rather than counted.
  EXPECT_EQ(repository_drag_text(e, true, 1), "Klant");
}

// The pane drawn in a narrow window of its own at the top-left corner of a headless screen, with more rows
// than it shows, so that its list has a scrollbar.
class RepositoryPaneCut : public ::testing::Test {
 protected:
  test::HeadlessGui gui;
  Document doc = new_document();
  CanvasState canvas;
  ElementLists lists;
  IdSet shown;
  static constexpr float width = 260;

  // The model's name is too long for the pane's width, and 40 rows are too many for its height of
  // 300.
  void SetUp() override {
    doc.model.name = "Architectuur van de onderneming en al haar dochters";
    // Numbering from 10 to 49 keeps two digits, so the name order is also the order of adding.
    for (int i = 0; i < 40; ++i) add_element(doc.model, BusinessActor, "Zz rij " + std::to_string(10 + i));
  }
  void draw(const test::InputScript& script = {test::input::Idle{}}) {
    gui.run(script, [&] {
      // The revision is a new one on each frame and so reports no change. A test that replaces the
      // elements has to replace the lists as well.
      lists.refresh(doc.model, DocumentRevision(), Notation::ArchiMate, nullptr);
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(width, 300));
      // Without a title bar the content starts right at the window padding, which the positions in
      // the tests count on.
      ImGui::Begin("repository-test", nullptr, ImGuiWindowFlags_NoDecoration);
      show_repository_pane(doc, &shown, canvas, lists, false);
      ImGui::End();
    });
  }
  static const ImGuiWindow* list_area() {
    // ImGui builds a child window's name from its parent's name, its own and an id, so the window
    // is searched by a part of the name. Windows stay in the context after they are no longer
    // drawn, hence the check on Active. Null when the list was not drawn.
    for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string_view(w->Name).find("repository-lijst") != std::string_view::npos && w->Active) return w;
    return nullptr;
  }
  // The text of the tooltip drawn in the last frame, blanks left out; empty without one.
  static std::string tooltip_text() {
    const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
    // The tooltip window also outlives its tooltip; without the check on Active the text of an
    // earlier hover would be returned.
    return tip && tip->Active ? test::drawn_text(*tip->DrawList) : std::string();
  }
};

// A name wider than the list's content ends in "…" left of the scrollbar, and on hover shows whole above its
// kind; the model's name above the list ends in "…" at the pane's edge and shows whole on hover.
TEST_F(RepositoryPaneCut, ANameWiderThanItsRoomEndsInAnEllipsisAndShowsWholeOnHover) {
  draw();  // the font is known from the first frame on
  // What is left of the pane's width for a row once the padding on both sides and the scrollbar
  // are taken off.
  const float row_room = width - 2 * ImGui::GetStyle().WindowPadding.x - ImGui::GetStyle().ScrollbarSize;
  // From a name a little wider than the room to one far wider: the first once ran under the scrollbar.
  for (const float over : {4.0f, 200.0f}) {
    std::string name = "Aa";
    // Adds letters until the name is at least the given amount wider than its room, which is the
    // row less 16 units and one item spacing. The excess stays below that amount plus one letter.
    while (ImGui::CalcTextSize(name.c_str()).x < row_room - 16 - ImGui::GetStyle().ItemSpacing.x + over)
      name += "b";
    doc.model.elements.clear();
    // Added first, so that it is elements[0] below; "Aa" also sorts before "Zz", which makes it
    // the first row of the list.
    add_element(doc.model, BusinessActor, name);
    for (int i = 0; i < 40; ++i) add_element(doc.model, BusinessActor, "Zz rij " + std::to_string(10 + i));
    // Drops the rows gathered for the elements that were just cleared.
    lists = ElementLists();
    // Counts the element as in the view, so that its tooltip ends at the kind, without the hint to
    // drag it to the canvas.
    shown = IdSet{doc.model.elements[0].id};
    // ImGui decides on a scrollbar from the content measured in the frame before, so the list is
    // drawn more than once before its layout is measured.
    draw({test::input::Idle{}, test::input::Idle{}});
    const ImGuiWindow* area = list_area();
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->ScrollbarY);
    // The heading of the group takes the first line of the list.
    const float first_row = area->Pos.y + ImGui::GetFrameHeightWithSpacing();
    const std::vector<test::DrawnGlyph> glyphs = test::drawn_glyphs(*area->DrawList);
    std::string row;
    for (const test::DrawnGlyph& g : glyphs) {
      if (g.at.y < first_row || g.at.y >= first_row + ImGui::GetFrameHeight()) continue;
      append_utf8(row, g.code);
      const ImFontGlyph* drawn = ImGui::GetFont()->FindGlyph(static_cast<ImWchar>(g.code));
      // Adds the glyph's own width to its left edge, so that the last letter or the "…" may not
      // reach under the scrollbar even in part.
      EXPECT_LE(g.at.x + drawn->X1 - drawn->X0, area->InnerClipRect.Max.x) << over;
    }
    EXPECT_TRUE(row.starts_with("Aab")) << row;
    EXPECT_TRUE(row.ends_with("…")) << over << " " << row;

    draw({test::input::MouseMove{ImVec2(60, first_row + ImGui::GetFrameHeight() / 2)}, test::input::Idle{}});
    // The blanks are left out of the drawn text, so "Business Actor" reads as one word.
    EXPECT_EQ(tooltip_text(), name + "BusinessActor") << over;
  }

  const ImGuiWindow* pane = ImGui::FindWindowByName("repository-test");
  // Takes the glyphs of the pane's top line only; the list is a child window with a draw list of
  // its own.
  const std::string header =
      test::drawn_text(*pane->DrawList, ImVec2(0, 0), ImVec2(1e9f, ImGui::GetFrameHeightWithSpacing()));
  EXPECT_TRUE(header.starts_with("Architectuur")) << header;
  EXPECT_TRUE(header.ends_with("…")) << header;
  draw({test::input::MouseMove{ImVec2(60, ImGui::GetStyle().WindowPadding.y + 4)}, test::input::Idle{}});
  EXPECT_EQ(tooltip_text(), "Architectuurvandeondernemingenalhaardochters");
}

struct RepositoryGroupLists : ::testing::Test {
  Model model;
  Id put(ElementType kind, const char* name, const char* documentation = "") {
    const Id id = add_element(model, kind, name);
    find_element_mut(model, id)->documentation = documentation;
    return id;
  }
  // The groups worked out afresh for the notation and the search.
  RepositoryGroups groups(Notation notation, const SearchState* search = nullptr) {
    // New lists for each call, so no result depends on an earlier notation or search; the groups
    // are returned by value because the lists end with the call.
    ElementLists lists;
    lists.refresh(model, DocumentRevision(), notation, search);
    return lists.repository_groups();
  }
  std::vector<std::string> names(const std::vector<std::uint32_t>& rows) {
    std::vector<std::string> out;
    for (const std::uint32_t row : rows) out.push_back(model.elements[row].name);
    return out;
  }
};

TEST_F(RepositoryGroupLists, SortedByFoldedNameStableAndFilteredByNotation) {
  // Lower-cased text by code point, then the names' own bytes (a capital first, a prefix first), then model
  // order.
  for (const char* name : {"klant", "Klant", "klant", "Aanbieder", "Élan", "éclair", "Ölfass", "zeta", "aB",
                           "a_b", "abc", "ABCD", "É", "é", ""})
    put(BusinessActor, name);
  put(DataObject, "Orders");
  put(Artifact, "orders_tabel");
  const RepositoryGroups all = groups(Notation::ArchiMate);
  const auto& business = all.rows[static_cast<std::size_t>(Layer::Business)];
  // "a_b" comes before "Aanbieder" since "_" (5F) is below "a" (61), and "éclair" before "Élan"
  // since case is folded before "c" and "l" are compared.
  EXPECT_EQ(names(business),
            (std::vector<std::string>{"", "a_b", "Aanbieder", "aB", "abc", "ABCD", "Klant", "klant", "klant",
                                      "zeta", "É", "é", "éclair", "Élan", "Ölfass"}));
  // The two "klant" were put in at positions 0 and 2, with "Klant" between them at 1.
  EXPECT_EQ(business[7], 0u) << "equal names keep model order";
  EXPECT_EQ(business[8], 2u);

  const RepositoryGroups erd = groups(Notation::Erd);
  for (std::size_t layer = 0; layer < repository_group_count; ++layer) {
    const auto l = static_cast<Layer>(layer);
    // The DataObject is the one row under Application and the Artifact the one under Technology;
    // the fifteen business actors drop out in this notation.
    const std::size_t expected = l == Layer::Application || l == Layer::Technology ? 1 : 0;
    EXPECT_EQ(erd.rows[layer].size(), expected) << layer_display_name(l);
  }
}

TEST_F(RepositoryGroupLists, TheFilterCountsEveryKindAndNoMatchLeavesNoGroup) {
  put(BusinessActor, "Klantenservice");
  // Matches through its documentation, as its name does not contain the query.
  put(Node, "Server", "draait de klant-app");
  put(Goal, "Omzet");
  SearchState search;
  search.query = "klant";
  const RepositoryGroups found = groups(Notation::Organigram, &search);
  EXPECT_EQ(found.filter_count, 2u) << "the Node matches though an org chart does not list it";
  EXPECT_EQ(found.rows[static_cast<std::size_t>(Layer::Business)].size(), 1u);
  // The same search is used again with another query; the fresh lists read it anew.
  search.query = "niets";
  const RepositoryGroups empty = groups(Notation::ArchiMate, &search);
  EXPECT_EQ(empty.filter_count, 0u);
  for (const auto& rows : empty.rows) EXPECT_TRUE(rows.empty());
}

}  // namespace
}  // namespace vel::repository_pane_test
