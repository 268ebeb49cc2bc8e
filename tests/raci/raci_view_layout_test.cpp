/*
 * Checks the geometry of a RACI view and what dropping a header does to the order of its rows and
 * columns. The first two tests work from a layout computed for an origin and a number of rows and
 * columns, without a document. The drop tests go through a real view: raci_header_drop only
 * decides on a move, a refusal or nothing, and place_in_raci_view then carries out a move.
 */
#include "raci/raci_view_layout.hpp"

#include <gtest/gtest.h>

#include "model/view_builder.hpp"

namespace vel {
namespace {

TEST(RaciDropIndex, CountsTheHeadersBeforeThePointerInsideTheKindsBand) {
  // Three rows with centres at y 164, 192, 220 (band to 262); two columns with centres at x 240, 280 (band
  // to 340).
  const RaciViewLayout layout = raci_view_layout({0, 0}, 3, 2);
  struct Case {
    ElementType kind;
    Point pointer;
    std::optional<std::size_t> index;
  };
  // A header counts once the pointer is past its centre: at y 192, exactly on the second centre,
  // only the first counts and the index is 1. The far edges, y 262 and x 340, still belong to the
  // bands. A Business Object is neither a row nor a column kind, but over the column band it does
  // get an index: 260 lies past 240 and before 280.
  const Case cases[] = {
      {ElementType::Process, {100, 180}, 1},
      {ElementType::Function, {0, 150}, 0},
      {ElementType::Process, {220, 262}, 3},
      {ElementType::Process, {100, 192}, 1},
      {ElementType::Process, {100, 263}, std::nullopt},
      {ElementType::Process, {300, 50}, std::nullopt},
      {ElementType::BusinessActor, {300, 50}, 2},
      {ElementType::Role, {220, 0}, 0},
      {ElementType::Role, {340, 150}, 2},
      {ElementType::BusinessActor, {100, 180}, std::nullopt},
      {ElementType::BusinessObject, {260, 10}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(raci_drop_index(c.kind, c.pointer, layout), c.index) << c.pointer.x << "," << c.pointer.y;
}

TEST(RaciViewLayout, BandsHoldOneRowAndOneColumnMoreThanTheMatrix) {
  const RaciViewLayout layout = raci_view_layout({10, 20}, 2, 3);
  // Two rows and three columns give room for 3 rows of 28 and 4 columns of 40; the extra one
  // leaves a place to drop behind the last header.
  EXPECT_EQ(layout.whole, (Rect{{10, 20}, {10 + 220 + 40 * 4 + 160, 20 + 150 + 28 * 3}}));
  EXPECT_EQ(layout.row_headers[1], (Rect{{10, 20 + 178}, {230, 20 + 206}}));
  EXPECT_EQ(layout.column_headers[2], (Rect{{10 + 300, 20}, {10 + 340, 170}}));
  EXPECT_EQ(layout.row_band, (Rect{{10, 170}, {230, 170 + 28 * 3}}));
  EXPECT_EQ(layout.column_band, (Rect{{230, 20}, {230 + 40 * 4, 170}}));
  // Row and column count from 0: x is 10 + 220 + 2 * 40 = 310 and y is 20 + 150 + 28 = 198.
  EXPECT_EQ(raci_cell_rect(layout, 1, 2), (Rect{{310, 198}, {350, 226}}));
}

// A RACI view with four rows and two columns, placed in the order they are added. The constructor
// uses EXPECT_TRUE because the ASSERT macros return from the function, which a constructor does
// not allow.
struct HeaderDoc {
  Document doc = new_document();
  Diagram view;
  std::vector<Id> rows;
  Id actor, role;
  HeaderDoc() {
    view.notation = Notation::Raci;
    for (const char* name : {"a", "b", "c", "d"}) {
      rows.push_back(add_element(doc.model, ElementType::Process, name));
      EXPECT_TRUE(place_in_raci_view(doc.model, view, rows.back(), std::nullopt));
    }
    actor = add_element(doc.model, ElementType::BusinessActor, "x");
    role = add_element(doc.model, ElementType::Role, "y");
    EXPECT_TRUE(place_in_raci_view(doc.model, view, actor, std::nullopt));
    EXPECT_TRUE(place_in_raci_view(doc.model, view, role, std::nullopt));
  }
  // Drops the header of the dragged element on the target's as the editor does.
  RaciHeaderDrop drop(const Id& dragged, const Id& target) {
    RaciHeaderDrop result = raci_header_drop(raci_view_axes(doc.model, view), dragged, target);
    // Only a move touches the view; a refusal or an empty result goes back to the test with the
    // view as it was.
    if (auto* move = std::get_if<RaciHeaderMove>(&result)) {
      EXPECT_TRUE(place_in_raci_view(doc.model, view, dragged, move->index));
    }
    return result;
  }
  std::vector<Id> order() { return raci_view_axes(doc.model, view).rows; }
};

TEST(RaciHeaderDrop, TheDraggedHeaderTakesTheTargetsPlace) {
  HeaderDoc d;
  const auto [a, b, c, e] = std::tuple(d.rows[0], d.rows[1], d.rows[2], d.rows[3]);
  // Moving down, a has to land behind c to take its place, so the index is 3, counted before the
  // move. Moving up, as e does next, it lands in front of the target.
  d.drop(a, c);
  EXPECT_EQ(d.order(), (std::vector<Id>{b, c, a, e}));
  d.drop(e, c);
  EXPECT_EQ(d.order(), (std::vector<Id>{b, e, c, a}));
  d.drop(d.role, d.actor);
  EXPECT_EQ(raci_view_axes(d.doc.model, d.view).columns, (std::vector<Id>{d.role, d.actor}));
}

TEST(RaciHeaderDrop, AcrossTheTwoBandsIsRefusedAndChangesNothing) {
  HeaderDoc d;
  const auto before = d.view.nodes;
  for (auto [dragged, target] : {std::pair(d.role, d.rows[0]), std::pair(d.rows[1], d.actor)}) {
    const RaciHeaderDrop drop = d.drop(dragged, target);
    ASSERT_TRUE(std::holds_alternative<RaciHeaderRefusal>(drop));
    EXPECT_EQ(std::get<RaciHeaderRefusal>(drop).message,
              "Een activiteit blijft in de linkerkolom, een actor of rol in de bovenste rij");
  }
  EXPECT_EQ(d.view.nodes, before);
  // The same header, or one that left the view, does nothing and says nothing.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(d.drop(d.rows[0], d.rows[0])));
  // The new id stands for a header that is no longer among the axes.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(d.drop(new_id(), d.rows[0])));
}

}  // namespace
}  // namespace vel
