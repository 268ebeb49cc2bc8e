/*
 * Paints entity-relationship tables, databases and connections into a recorder and checks the
 * shapes that come out. table() paints one table with given columns, zoom and selection, while
 * texts() and strings() turn the recorded glyphs back into readable strings, so a test can compare
 * everything written in a table with one list. Many checks pick a shape by its index, which makes
 * the drawing order part of what is tested: an extra rectangle or line painted earlier shifts the
 * indices.
 */
#include "paint/erd_shapes.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "paint/connection_painter.hpp"
#include "paint/recording.hpp"

namespace vel {
namespace {

using testing::Recording;

// The drawn texts, in drawing order, each with its colour.
std::vector<std::pair<std::string, Colour>> texts(const Recording& rec) {
  std::vector<std::pair<std::string, Colour>> out;
  for (const TextShape* t : rec.all<TextShape>()) {
    std::string text;
    for (const TextRow& row : t->text.rows)
      for (const Glyph& g : row.glyphs) {
        // A UTF-8 character takes at most 6 bytes here, and g_unichar_to_utf8 returns the length
        // without adding a terminator, so append gets that length. The buffer is filled while the
        // arguments are evaluated, before append reads it.
        char buffer[8];
        text.append(buffer,
                    static_cast<std::size_t>(g_unichar_to_utf8(static_cast<gunichar>(g.character), buffer)));
      }
    out.emplace_back(text, t->text.sections.empty() ? Colour{} : t->text.sections[0].colour);
  }
  return out;
}

std::vector<std::string> strings(const Recording& rec) {
  std::vector<std::string> out;
  for (const auto& [text, colour] : texts(rec)) out.push_back(text);
  return out;
}

Recording table(std::vector<Column> columns, float z = 1, bool selected = false,
                Rect r = {{0, 0}, {200, 108}}) {
  Recording rec;
  paint_erd_table(rec.painter, ElementType::Artifact, "Klant", columns, z, r, selected);
  return rec;
}

TEST(ErdTable, OutlineFollowsTheZoomWithinBoundsAndSelectionIsBlue) {
  struct Case {
    float z;
    bool selected;
    float width;
    Colour colour;
  };
  // Unselected, the width equals the zoom, held between 0.5 and 2: 0.25 gives 0.5 and 3 gives 2.
  // Selected, it is 2.5 at both zooms.
  for (const Case& c : {Case{0.25f, false, 0.5f, rgb(40, 40, 40)}, Case{3, false, 2, rgb(40, 40, 40)},
                        Case{1, false, 1, rgb(40, 40, 40)}, Case{3, true, 2.5f, rgb(48, 128, 255)},
                        Case{0.25f, true, 2.5f, rgb(48, 128, 255)}}) {
    Recording rec = table({}, c.z, c.selected);
    const auto rects = rec.all<RectShape>();
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_FLOAT_EQ(rects[2]->stroke.width, c.width) << c.z;
    EXPECT_EQ(rects[2]->stroke.colour, c.colour);
    EXPECT_FLOAT_EQ(rec.all<LineSegmentShape>()[0]->stroke.width, c.width);
  }
}

TEST(ErdTable, RowsShowKeysNullabilityAndTrimmedTypes) {
  const Id other = new_id();
  // The flags after the type are primary key, required and unique, followed by the referenced id.
  // A name gets "?" unless the column is required or a primary key: "naam" is required and "id" is
  // the key, so both stay bare, while "code", "ref" and "vrij" get the mark. The empty type of
  // "naam" draws no text at all, so the list goes straight on to "FK".
  Recording rec =
      table({Column{"id", "INTEGER", true, false, false, other},
             Column{"code", "  VARCHAR(100) ", false, false, true}, Column{"naam", "", false, true},
             Column{"ref", "INT", false, false, false, other}, Column{"vrij", "TEXT"}},
            1, false, {{0, 0}, {200, 127}});
  EXPECT_EQ(strings(rec),
            (std::vector<std::string>{"Klant", "PK FK", "id", "INTEGER", "U", "code?", "VARCHAR(100)", "naam",
                                      "FK", "ref?", "INT", "vrij?", "TEXT"}));
  const auto drawn = texts(rec);
  EXPECT_EQ(drawn[1].second, rgb(154, 106, 0));
  EXPECT_EQ(drawn[3].second, rgb(110, 110, 110));
  // Only the primary key is underlined, at its row centre + 7.
  const auto lines = rec.all<LineSegmentShape>();
  ASSERT_EQ(lines.size(), 2u);  // the band's line and the underline
  // Rows are 19 high and start 3 below the band of 26, which puts the first centre at 38.5 and the
  // underline at 45.5.
  EXPECT_FLOAT_EQ(lines[1]->points[0].y, 26 + 0.5f * 19 + 3 + 7);
  EXPECT_FLOAT_EQ(lines[1]->stroke.width, 0.8f);
}

TEST(ErdTable, WithoutColumnsAndTooSmallForItsRows) {
  EXPECT_EQ(strings(table({})), (std::vector<std::string>{"Klant", "(geen kolommen)"}));
  // The first row ends at 26 + 3 + 19 = 48 and fits in 50; the second would end at 67, so it and
  // the third are left out.
  Recording cut = table({Column{"a", "INT", true}, Column{"b", "INT"}, Column{"c", "INT"}}, 1, false,
                        {{0, 0}, {200, 50}});
  EXPECT_EQ(strings(cut), (std::vector<std::string>{"Klant", "PK", "a", "INT"}));
}

// A type too wide for the room right of its column's name is cut with "…" before it reaches the name; the
// name keeps its place, and a type with no room at all is left out.
TEST(ErdTable, ATypeIsCutBeforeItReachesTheName) {
  struct Case {
    std::string name;
    std::string type;
    std::string drawn_type;  // empty: none drawn
  };
  for (const Case& c : {Case{"status", "VARCHAR(20)", "VARCHAR(20)"},
                        Case{"status", "VARCHAR(20) DEFAULT 'nieuw;open'", "VARCHAR(20) DEFAULT 'n…"},
                        Case{"een kolomnaam die de hele breedte vult", "INT", ""}}) {
    // The column is a primary key so that a key text comes before the name, which fixes the name
    // at index 2 and the type, if drawn, at index 3.
    Recording rec = table({Column{c.name, c.type, true}});
    const auto shapes = rec.all<TextShape>();
    ASSERT_EQ(shapes.size(), c.drawn_type.empty() ? 3u : 4u) << c.type;  // title, key, name, type
    const TextShape& name = *shapes[2];
    EXPECT_FLOAT_EQ(name.position.x, 30.0f);
    if (c.drawn_type.empty()) continue;
    const TextShape& type = *shapes[3];
    EXPECT_EQ(strings(rec).back(), c.drawn_type);
    // The type is aligned to the right, 6 from the table's edge, and keeps at least 6 between
    // itself and the end of the name.
    EXPECT_GE(type.position.x, name.position.x + name.text.size.x + 6.0f) << c.type;
    EXPECT_NEAR(type.position.x + type.text.size.x, 200.0f - 6.0f, 1e-3) << c.type;
  }
}

// Every text lies in one group clipped to the table shrunk by 1, or to a database's band.
TEST(ErdShapes, TextsAreClippedToTheTableOrTheDatabaseBand) {
  struct Case {
    ElementType kind;
    Rect clip;
  };
  const std::vector<Column> columns{Column{"id", "INT", true}};
  for (const Case& c : {Case{ElementType::Artifact, {{11, 21}, {209, 127}}},
                        Case{ElementType::DataObject, {{10, 20}, {210, 50}}}}) {
    Recording rec;
    paint_erd_table(rec.painter, c.kind, "Een naam die veel breder is dan het vak", columns, 1,
                    {{10, 20}, {210, 128}}, false);
    const auto& shapes = rec.painter.shapes();
    const auto clipped = std::find_if(shapes.begin(), shapes.end(), [](const Shape& s) {
      const auto* g = std::get_if<GroupShape>(&s.kind);
      return g && g->clip;
    });
    ASSERT_NE(clipped, shapes.end());
    const auto& group = std::get<GroupShape>(clipped->kind);
    EXPECT_EQ(group.clip, c.clip);
    // Counting only the group's direct members and comparing with all texts in the recording shows
    // that no text was painted outside the clip or in another group. The name is wider than the
    // box, so the clip has something to hold back.
    EXPECT_EQ(std::count_if(group.members.begin(), group.members.end(),
                            [](const Shape& s) { return std::holds_alternative<TextShape>(s.kind); }),
              static_cast<long>(rec.all<TextShape>().size()));
  }
}

TEST(ErdDatabase, BandCylinderAndName) {
  Recording rec;
  paint_erd_table(rec.painter, ElementType::DataObject, "Winkel", {}, 2, {{0, 0}, {420, 260}}, false);
  const auto rects = rec.all<RectShape>();
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0]->fill, rgb(230, 255, 255));
  EXPECT_EQ(rects[1]->fill, rgb(181, 255, 255));
  // The band is 30 high at zoom 1 and follows the zoom, so it ends at 60 here.
  EXPECT_FLOAT_EQ(rects[1]->rect.max.y, 60);
  EXPECT_EQ(rects[0]->radii, CornerRadii::same(12));
  const auto paths = rec.all<PathShape>();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0]->points.size(), 35u);  // two half ellipses and the first point again
  EXPECT_FLOAT_EQ(paths[0]->stroke.width, 1.2f);
  // A database without columns shows its name alone, not the "(geen kolommen)" that a table
  // without columns gets.
  EXPECT_EQ(strings(rec), std::vector<std::string>{"Winkel"});
}

TEST(ErdConnection, OneToManyShowsTwoBarsAtTheSourceAndACrowsFootWithACircleAtTheTarget) {
  Recording rec;
  const Point points[] = {{0, 0}, {200, 0}};
  paint_erd_connection(rec.painter, RelationshipType::association(false),
                       Cardinality{Multiplicity::ExactlyOne, Multiplicity::ZeroOrMany}, points, 1, false,
                       rgb(0, 0, 0), white);
  const auto segments = rec.all<LineSegmentShape>();
  // Two bars and the three lines of the crow's foot. The marker size m is 12 at zoom 1: the bars
  // stand at 0.55 * 12 = 6.6 and 1.5 * 12 = 18 from the source and reach 6 to the side, and the
  // foot starts at 200 - 12 = 188. The circle lies behind it, at 200 - 21.6 = 178.4.
  ASSERT_EQ(segments.size(), 5u);
  EXPECT_POINT_NEAR(segments[0]->points[0], (Point{6.6f, 6}));  // bar at 0.55 m
  EXPECT_POINT_NEAR(segments[1]->points[0], (Point{18, 6}));    // bar at 1.5 m
  EXPECT_POINT_NEAR(segments[2]->points[0], (Point{188, 0}));   // crow's foot from 1 m inside
  EXPECT_POINT_NEAR(segments[3]->points[1], (Point{200, -6}));
  const auto circles = rec.all<CircleShape>();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_POINT_NEAR(circles[0]->centre, (Point{200 - 1.8f * 12, 0}));
  EXPECT_FLOAT_EQ(circles[0]->radius, 3.6f);
  EXPECT_FLOAT_EQ(rec.all<PathShape>()[0]->stroke.width, 1.3f);
}

TEST(ErdConnection, WithoutCardinalityItIsAnOrdinaryConnection) {
  Recording erd, plain;
  const Point points[] = {{0, 0}, {200, 0}};
  paint_erd_connection(erd.painter, RelationshipType::association(true), std::nullopt, points, 1, false,
                       black, white);
  // The 1 and the false stand in the opposite order in this call. Numbers and bools convert into
  // each other silently, so swapping them would still compile.
  paint_connection(plain.painter, RelationshipType::association(true), points, false, 1, black, white);
  EXPECT_EQ(erd.svg(), plain.svg());
}

}  // namespace
}  // namespace vel
