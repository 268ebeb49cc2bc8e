/*
 * Checks that names of 13, 25,000 and 1,000,000 characters leave the view tabs and the
 * relationship chooser usable at two window sizes. The tests set up the state, run frames and read
 * the glyphs back from the windows' draw lists, picked by rectangle and joined into text. They
 * then hover the cut text and compare the tooltip with the name. Blanks leave no glyph behind, so
 * expected names pass through without_blanks before they are compared.
 */
#include <imgui_internal.h>

#include <string>
#include <tuple>

#include "app/app_fixture.hpp"
#include "app/views.hpp"
#include "model/relationship_rules.hpp"
#include "support/drawn_text.hpp"
#include "support/long_text.hpp"

namespace vel::long_titles_test {

using namespace vel::test;

constexpr std::string_view ellipsis = "…";

// Makes a name comparable with drawn text: "a naar b" is read back as "anaarb".
std::string without_blanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

// The glyphs drawn in the last frame in the rectangle, by the window or by every window.
std::vector<DrawnGlyph> glyphs_in(ImVec2 min, ImVec2 max, const ImGuiWindow* window = nullptr) {
  // Glyphs come in the order of the windows and, within one, of drawing, so the joined text reads
  // properly only where that runs from left to right. A glyph counts by its position alone; the
  // rectangle's right and bottom edges are excluded.
  std::vector<DrawnGlyph> out;
  for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (w->Active && (!window || w == window))
      for (const DrawnGlyph& g : drawn_glyphs(*w->DrawList))
        if (g.at.x >= min.x && g.at.x < max.x && g.at.y >= min.y && g.at.y < max.y) out.push_back(g);
  return out;
}

std::string text_of(const std::vector<DrawnGlyph>& glyphs) {
  std::string out;
  for (const DrawnGlyph& g : glyphs) {
    // Room for the four bytes a UTF-8 character can take and the closing zero.
    char buffer[5] = {};
    ImTextCharToUtf8(buffer, static_cast<unsigned int>(g.code));
    out += buffer;
  }
  return out;
}

// The window at 1200×800 or narrow, with names of ordinary length or of 25,000 or 1,000,000 characters.
class LongTitles : public AppFixture, public ::testing::WithParamInterface<std::tuple<std::size_t, ImVec2>> {
 protected:
  std::string name;

  void SetUp() override {
    // Set before the first frame here, so that the layout starts from the size under test.
    ImGui::GetIO().DisplaySize = std::get<1>(GetParam());
    name = text_of_length(std::get<0>(GetParam()));
    frames(1);
  }
  // The limit only has to lie between the lengths in use, 13 and 25,000.
  bool is_long() const { return std::get<0>(GetParam()) > 1000; }
  void hover(ImVec2 at) { run({input::MouseMove{at}, input::Idle{}, input::Idle{}}); }
  std::string tooltip_text() const {
    // The toolkit keeps a tooltip's window after it has gone, so finding it is not enough: it must
    // also be active.
    const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
    return tip && tip->Active ? drawn_text(*tip->DrawList) : std::string();
  }
};

// A view named at any length keeps its tab's "×" on the strip, and so does the tab after it: the name is cut
// with "…", shown whole on hover, and the "×" closes the tab.
TEST_P(LongTitles, AViewTabKeepsItsCloseButtonInReach) {
  Document& doc = state.document;
  doc.diagrams[0].name = name;
  Diagram second = new_diagram("Tweede");
  doc.diagrams.push_back(std::move(second));
  note_document_change(state, views_change());
  open_view(state, 1);
  // The view with the name under test is opened last, which makes it the active one; its tab still
  // stands before that of "Tweede".
  open_view(state, 0);
  frames(2);

  const Rect& canvas = state.canvas.canvas_rect;
  // Reckons the tab row back from the canvas below it: with the canvas at 100, a spacing of 4 and
  // a frame height of 19, the row starts at 77.
  const float row = canvas.min.y - ImGui::GetStyle().ItemSpacing.y - ImGui::GetFrameHeight();
  // The right limit lies far outside the display, so that a cross drawn past the edge is still
  // gathered and then fails the check on its position.
  const std::vector<DrawnGlyph> strip =
      glyphs_in(ImVec2(canvas.min.x - 2, row - 4), ImVec2(1e6f, canvas.min.y));
  std::vector<DrawnGlyph> crosses;
  for (const DrawnGlyph& g : strip)
    if (g.code == U'×') crosses.push_back(g);
  ASSERT_EQ(crosses.size(), 2u) << text_of(strip);
  for (const DrawnGlyph& cross : crosses) EXPECT_LT(cross.at.x + 8.0f, canvas.max.x);
  const std::string shown = text_of(strip);
  if (is_long()) {
    EXPECT_NE(shown.find(without_blanks(name).substr(0, 20)), std::string::npos) << shown;
    EXPECT_NE(shown.find(ellipsis), std::string::npos) << shown;
  } else {
    EXPECT_NE(shown.find(without_blanks(name) + "×Tweede×"), std::string::npos) << shown;
  }
  // Bounds the work per frame: a name of a million characters may not be sent to the draw list
  // whole.
  EXPECT_LT(strip.size(), 2000u);

  hover(ImVec2(canvas.min.x + 20.0f, crosses[0].at.y + 4.0f));
  const std::string tip = tooltip_text();
  if (is_long()) {
    EXPECT_TRUE(tip.starts_with(without_blanks(name).substr(0, 200))) << tip.substr(0, 200);
  }
  run(click(ImVec2(crosses[0].at.x + 3.0f, crosses[0].at.y + 4.0f)));
  frames(1);
  // The first cross belongs to the first tab, so the view left open is "Tweede".
  EXPECT_EQ(state.open_views, std::vector<Id>{doc.diagrams[1].id});
}

// The chooser's heading "{} naar {}" ends at the window's right edge with "…", whole on hover, and does not
// widen the chooser beyond it; opened near the edge, the chooser is as wide as its entries.
TEST_P(LongTitles, TheRelationshipChoosersHeadingIsCutAtTheWindowsEdge) {
  Model& m = state.document.model;
  const Id source = add_element(m, ElementType::BusinessActor, name);
  const Id target = add_element(m, ElementType::Role, name + "rol");
  Diagram& view = state.document.diagrams[0];
  view.nodes.push_back(Node{source, {{20, 20}, {140, 80}}});
  view.nodes.push_back(Node{target, {{220, 20}, {340, 80}}});
  note_document_change(state, records_change({source, target}, {}));
  note_document_change(state, layout_change(view.id));
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  float near_edge_width = 0.0f;
  // At 200 a long heading has room to run up to the window's edge. At 80 units from the right edge
  // (1120 of 1200, 560 of 640) the chooser's own width is what is tested.
  for (const float x : {200.0f, display.x - 80.0f}) {
    SCOPED_TRACE(x);
    state.canvas.relationship_chooser =
        RelationshipChooser{allowed_relationship_types(ElementType::BusinessActor, ElementType::Role), source,
                            target, Point{x, 300.0f}};
    frames(3);
    const ImGuiWindow* chooser = ImGui::FindWindowByName("relatie-kiezen");
    ASSERT_TRUE(chooser && chooser->Active);
    // The heading is the first thing in the chooser, so a band one font size high from the start
    // of the contents holds it without the entries below.
    const float heading_y = chooser->DC.CursorStartPos.y;
    const std::vector<DrawnGlyph> heading = glyphs_in(
        ImVec2(chooser->Pos.x, heading_y - 2), ImVec2(1e6f, heading_y + ImGui::GetFontSize() - 2), chooser);
    const std::string shown = text_of(heading);
    ASSERT_FALSE(heading.empty());
    if (x == 200.0f) {
      EXPECT_LE(chooser->Pos.x + chooser->Size.x, display.x);
      for (const DrawnGlyph& g : heading) EXPECT_LT(g.at.x, display.x);
    } else {
      near_edge_width = chooser->Size.x;
      EXPECT_LT(near_edge_width, 400.0f) << "as wide as its entries";
    }
    if (is_long() && x == 200.0f) {
      EXPECT_TRUE(shown.ends_with(ellipsis)) << shown;
      // Takes the bytes of "…" off the end; what is left must be the beginning of the first name,
      // so the cut falls before " naar ".
      EXPECT_TRUE(without_blanks(name).starts_with(shown.substr(0, shown.size() - ellipsis.size())));
      EXPECT_LT(heading.size(), 500u);
      hover(ImVec2(heading.front().at.x + 4.0f, heading_y + 4.0f));
      const std::string tip = tooltip_text();
      EXPECT_TRUE(tip.starts_with(without_blanks(name).substr(0, 200))) << tip.substr(0, 200);
    } else if (x == 200.0f) {
      EXPECT_EQ(shown, without_blanks(name + " naar " + name + "rol"));
    }
    // Closes the chooser and lets a frame pass, so that the second position starts from a newly
    // opened one.
    state.canvas.relationship_chooser.reset();
    frames(1);
  }
}

// Three lengths times two window sizes: each test runs six times.
INSTANTIATE_TEST_SUITE_P(Names, LongTitles,
                         ::testing::Combine(::testing::Values(std::size_t{13}, std::size_t{25'000},
                                                              std::size_t{1'000'000}),
                                            ::testing::Values(ImVec2(1200, 800), ImVec2(640, 480))));

}  // namespace vel::long_titles_test
