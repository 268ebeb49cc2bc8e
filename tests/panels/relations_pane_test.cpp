#include "panels/relations_pane.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>

#include "model/view_builder.hpp"
#include "support/drawn_text.hpp"
#include "support/headless_gui.hpp"

namespace vel {
namespace {

using test::put_relationship;

// The pane drawn in a window of its own at the top-left corner of a headless screen.
class RelationsPane : public ::testing::Test {
 protected:
  test::HeadlessGui gui;
  Document doc = new_document();
  CanvasState canvas;
  RelationRowsCache cache;
  DocumentRevision revision;
  Id klant = add_element_from_str(doc.model, ElementType::BusinessActor, "Klant");
  Id koper = add_element_from_str(doc.model, ElementType::Role, "Koper");
  Id bestellen = add_element_from_str(doc.model, ElementType::Process, "Bestellen");
  float width = 400;

  void draw(const test::InputScript& script = {test::input::Idle{}}) {
    gui.run(script, [&] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(width, 300));
      ImGui::Begin("relaties-test", nullptr, ImGuiWindowFlags_NoDecoration);
      show_relations_tab(doc, canvas, cache, revision);
      ImGui::End();
    });
  }
  // The label of the row: rows of 16 units (or a text line) follow the header row.
  ImVec2 row(int index) const {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float height = std::max(16.0f, ImGui::GetFontSize());
    const float y = style.WindowPadding.y + (height + style.ItemSpacing.y) * static_cast<float>(index + 1);
    return ImVec2(style.WindowPadding.x + 28 + 16 + 2 * style.ItemSpacing.x + 20, y + height / 2);
  }
};

TEST_F(RelationsPane, RowsInModelOrderSelectTheirRelationshipByClick) {
  const Id outgoing = put_relationship(doc.model, RelationshipKind::Assignment, klant, koper);
  put_relationship(doc.model, RelationshipKind::Serving, koper, bestellen);  // not Klant's
  const Id incoming = put_relationship(doc.model, RelationshipKind::Triggering, bestellen, klant);
  const Id itself = put_relationship(doc.model, RelationshipKind::Association, klant, klant);
  const Id dangling = put_relationship(doc.model, RelationshipKind::Flow, klant, new_id());  // gives no row
  (void)dangling;
  const Id rows[] = {outgoing, incoming, itself};

  for (int i = 0; i < 3; ++i) {
    canvas.selection = Selection::element(klant);
    canvas.multi_selection = {klant};
    draw();
    draw(test::click(row(i)));
    EXPECT_EQ(canvas.selection, Selection::relationship(rows[i])) << i;
    EXPECT_TRUE(canvas.multi_selection.empty());
  }
  // With a relationship selected the pane shows its hint, and a click there changes nothing.
  draw(test::click(row(0)));
  EXPECT_EQ(canvas.selection, Selection::relationship(itself));
}

// An element of 50,000 relationships draws as much as one of 40, and a row far down, scrolled into sight,
// answers a click.
TEST_F(RelationsPane, ARowFarDownScrolledIntoSightAnswersAClick) {
  const auto vertices = [] { return ImGui::FindWindowByName("relaties-test")->DrawList->VtxBuffer.Size; };
  std::vector<Id> relationships;
  const auto add_rows = [&](int count) {
    while (relationships.size() < static_cast<std::size_t>(count))
      relationships.push_back(put_relationship(doc.model, RelationshipKind::Serving, koper, klant));
    draw();
    draw();
  };
  canvas.selection = Selection::element(klant);
  add_rows(40);
  const int forty = vertices();
  add_rows(50'000);
  EXPECT_EQ(vertices(), forty);
  ImGui::SetScrollY(ImGui::FindWindowByName("relaties-test"), 40'000 * (row(1).y - row(0).y));
  draw();
  draw(test::click(row(0)));
  ASSERT_EQ(canvas.selection.kind, Selection::Kind::Relationship);
  const auto at = std::ranges::find(relationships, canvas.selection.id) - relationships.begin();
  EXPECT_GE(at, 39'990);
  EXPECT_LE(at, 40'010);
}

TEST_F(RelationsPane, AnElementWithoutRelationshipsOrNoElementSelectsNothing) {
  const Selection selections[] = {Selection::none(), Selection::element(bestellen), Selection::note(0),
                                  Selection::element(new_id())};
  for (const Selection& selection : selections) {
    canvas.selection = selection;
    draw(test::click(row(0)));
    EXPECT_EQ(canvas.selection, selection);
  }
}

TEST_F(RelationsPane, RowsAreGatheredAgainOnlyWhenTheDocumentChanged) {
  const Id first = put_relationship(doc.model, RelationshipKind::Assignment, klant, koper);
  EXPECT_EQ(cache.rows(doc, klant, revision).size(), 1u);

  // A rename that the revision does not report is not seen, nor behind a change of what views show; once
  // reported, it is.
  doc.model.elements[1].name = "Afnemer";
  EXPECT_EQ(cache.rows(doc, klant, revision)[0].other_name, "Koper");
  revision.note(layout_change());
  EXPECT_EQ(cache.rows(doc, klant, revision)[0].other_name, "Koper");
  revision.note(element_change(koper));
  EXPECT_EQ(cache.rows(doc, klant, revision)[0].other_name, "Afnemer");

  // Another element, or a relationship added, is always seen.
  EXPECT_EQ(cache.rows(doc, koper, revision)[0].relationship, first);
  put_relationship(doc.model, RelationshipKind::Serving, bestellen, koper);
  EXPECT_EQ(cache.rows(doc, koper, revision).size(), 2u);
  EXPECT_TRUE(cache.rows(doc, new_id(), revision).empty());
}

// A row or header wider than the pane ends in "…" at the pane's edge; the row is still clicked as a whole.
TEST_F(RelationsPane, ALongRowIsCutWithAnEllipsis) {
  find_element_mut(doc.model, koper)->name = "Koper##1 van alle producten en diensten";
  find_element_mut(doc.model, klant)->name = "Klant van alle producten en diensten in alle landen van Europa";
  const Id assignment = put_relationship(doc.model, RelationshipKind::Assignment, klant, koper);
  canvas.selection = Selection::element(klant);
  width = 300;
  draw();
  const ImGuiWindow* pane = ImGui::FindWindowByName("relaties-test");
  const std::string text = test::drawn_text(*pane->DrawList, ImVec2(0, row(0).y - 8), ImVec2(1e9f, 1e9f));
  EXPECT_TRUE(text.starts_with("AssignmentnaarKoper##1")) << text;
  EXPECT_TRUE(text.ends_with("…")) << text;
  const std::string header = test::drawn_text(*pane->DrawList, ImVec2(0, 0), ImVec2(1e9f, row(0).y - 8));
  EXPECT_TRUE(header.starts_with("Klantvanalle")) << header;
  EXPECT_TRUE(header.ends_with("…")) << header;
  for (const test::DrawnGlyph& g : test::drawn_glyphs(*pane->DrawList)) EXPECT_LT(g.at.x, width);
  draw(test::click(ImVec2(width - 20, row(0).y)));
  EXPECT_EQ(canvas.selection, Selection::relationship(assignment));
}

}  // namespace
}  // namespace vel
