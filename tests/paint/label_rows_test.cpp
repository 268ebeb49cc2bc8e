/*
 * Checks which rows of text a label ends up with, on the painter and in exported pictures. The
 * tests build a SampleView, paint it into recorded shapes, export the same document as SVG or PDF,
 * and read the rows back from both sides. Short labels must show each row of their wrap, ERD names
 * must run on to the edge of their clip, and very long names must yield only the rows near the
 * visible area. The exported view is the one at index 0, so further diagrams are appended after
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/view_lists.hpp"
#include "export/export_view.hpp"
#include "export/view_svg.hpp"
#include "paint/view_renderer_fixture.hpp"
#include "platform/file_dialogs/run_program.hpp"
#include "support/svg_texts.hpp"

namespace vel::label_rows_test {

using namespace vel::testing;

// The rows of each drawn text, in drawing order.
std::vector<std::string> drawn_rows(const std::vector<Shape>& shapes) {
  std::vector<std::string> out;
  for (const TextShape* t : all_of<TextShape>(shapes))
    for (const TextRow& row : t->text.rows) out.push_back(row_text(row));
  return out;
}

// One entry for each text element of the SVG. Comparing this list with drawn_rows() therefore also
// checks that the export writes each row as an element of its own.
std::vector<std::string> svg_rows(const std::string& svg) {
  std::vector<std::string> out;
  for (const test::SvgText& t : test::svg_texts(svg)) out.push_back(t.text);
  return out;
}

// Which part of the view carries the label: an element's node, a free note, or a reference that
// shows another view's name.
enum class Holder { Node, Note, ViewRef };

// For a note or a view reference, view_of() reads only the rectangle and the name; kind, bpmn and
// dmn are then just filled in to complete the initialiser.
struct Case {
  const char* what;
  Notation notation;
  Holder holder;
  ElementType kind;
  std::optional<BpmnKind> bpmn;
  std::optional<DmnKind> dmn;
  Rect rect;
  std::string name;
  std::vector<std::string> rows;  // as the label's wrap gives them
};

// The view of the case, with two nodes without names far apart, so that the picture holds every row.
SampleView view_of(const Case& c) {
  SampleView s(c.notation);
  switch (c.holder) {
    case Holder::Node:
      s.node(c.kind, c.name, c.rect);
      // The node just added is the last one in the view, so these two lines must follow s.node()
      // directly, before the unnamed nodes are added below.
      s.view().nodes.back().bpmn = c.bpmn;
      s.view().nodes.back().dmn = c.dmn;
      break;
    case Holder::Note:
      s.view().notes.push_back(Note{c.rect, c.name});
      break;
    case Holder::ViewRef: {
      // A reference holds only an id and a rectangle; its label is the name of the diagram with
      // that id. The id is therefore set before the reference copies it, and the diagram is moved
      // into the document last, since other.id is still needed until then.
      Diagram other = new_diagram(c.name);
      other.id = new_id();
      s.view().view_refs.push_back(ViewRef{other.id, c.rect});
      s.doc.diagrams.push_back(std::move(other));
      break;
    }
  }
  s.node(ElementType::Junction, "", {{-400, -400}, {-399, -399}});
  s.node(ElementType::Junction, "", {{900, 900}, {901, 901}});
  return s;
}

// Labels of ordinary length wrap at their width and run past their shape where they are longer, whole: on
// the painter and, row for row, in the picture.
TEST(LabelRows, EveryLabelShowsTheRowsItsWrapGivesOnThePainterAndInThePicture) {
  // The rows depend on the holder as well as on the width. The default node's five rows of 13 make
  // 65, more than its height of 60, and still all show. A word wider than its box is split, as
  // "GIM" in 25 becomes "GI" and "M". A lane's name is turned, so it wraps along the height of 120
  // and not the width of 600. An event's label is wider than its 36, and a view reference stays on
  // one row.
  const Case cases[] = {
      {"ArchiMate node of the default size",
       Notation::ArchiMate,
       Holder::Node,
       ElementType::ApplicationComponent,
       std::nullopt,
       std::nullopt,
       {{0, 0}, {140, 60}},
       "Applicatie voor het beheren van klantgegevens en het verwerken van bestellingen",
       {"Applicatie voor het", "beheren van", "klantgegevens en het", "verwerken van", "bestellingen"}},
      {"interface box of 25",
       Notation::ArchiMate,
       Holder::Node,
       ElementType::ApplicationInterface,
       std::nullopt,
       std::nullopt,
       {{0, 0}, {25, 20}},
       "GIM",
       {"GI", "M"}},
      {"interface box of 20",
       Notation::ArchiMate,
       Holder::Node,
       ElementType::ApplicationInterface,
       std::nullopt,
       std::nullopt,
       {{0, 0}, {20, 20}},
       "mail",
       {"m", "ail"}},
      {"BPMN lane",
       Notation::Bpmn,
       Holder::Node,
       ElementType::Role,
       BpmnKind::Lane,
       std::nullopt,
       {{0, 0}, {600, 120}},
       "Afdeling Klantcontact en Service",
       {"Afdeling Klantcontact", "en Service"}},
      {"BPMN task",
       Notation::Bpmn,
       Holder::Node,
       ElementType::Process,
       BpmnKind::Task,
       std::nullopt,
       {{0, 0}, {100, 40}},
       "Aanvraag van de klant beoordelen en vastleggen",
       {"Aanvraag van de", "klant beoordelen", "en vastleggen"}},
      {"BPMN event label",
       Notation::Bpmn,
       Holder::Node,
       ElementType::Event,
       BpmnKind::StartEvent,
       std::nullopt,
       {{0, 0}, {36, 36}},
       "Bestelling van een klant is binnengekomen via de webwinkel",
       {"Bestelling van een klant is", "binnengekomen via de", "webwinkel"}},
      {"DMN decision",
       Notation::Dmn,
       Holder::Node,
       ElementType::Process,
       std::nullopt,
       DmnKind::Decision,
       {{0, 0}, {120, 40}},
       "Bepalen of de klant in aanmerking komt voor korting",
       {"Bepalen of de klant", "in aanmerking komt", "voor korting"}},
      {"org-chart department",
       Notation::Organigram,
       Holder::Node,
       ElementType::BusinessActor,
       std::nullopt,
       std::nullopt,
       {{0, 0}, {120, 30}},
       "Afdeling Financiële Administratie en Control",
       {"Afdeling Financiële", "Administratie en", "Control"}},
      {"note",
       Notation::ArchiMate,
       Holder::Note,
       ElementType::Junction,
       std::nullopt,
       std::nullopt,
       {{0, 0}, {160, 30}},
       "Deze view toont de applicaties die de afdeling verkoop dagelijks gebruikt",
       {"Deze view toont de", "applicaties die de afdeling", "verkoop dagelijks gebruikt"}},
      {"view reference",
       Notation::ArchiMate,
       Holder::ViewRef,
       ElementType::Junction,
       std::nullopt,
       std::nullopt,
       {{0, 0}, {60, 30}},
       "Overzicht van alle applicaties",
       {"Overzicht van alle applicaties"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleView s = view_of(c);
    // The names of the document's views go in as well, because a view reference looks up its label
    // there; the other holders carry their own text.
    const std::vector<Shape> shapes = paint_sample(s, {}, 1, {}, collect_view_ids_and_names(s.doc.diagrams));
    EXPECT_EQ(drawn_rows(shapes), c.rows);
    const Result<std::string> svg = export_view(carried_font(), s.doc, 0, ExportFormat::Svg);
    ASSERT_TRUE(svg.ok());
    EXPECT_EQ(svg_rows(svg.value()), c.rows);
  }
}

// The texts drawn under a clip, with the clip.
void collect_clipped_texts(const std::vector<Shape>& shapes,
                           std::vector<std::pair<Rect, const TextShape*>>& out) {
  for (const Shape& shape : shapes) {
    const auto* g = std::get_if<GroupShape>(&shape.kind);
    if (!g) continue;
    // Inner groups come first, so their texts precede those lying directly in this group. A text
    // is paired with the clip of the group that holds it directly; one in an unclipped group is
    // skipped even if a group further out has a clip. The pointers refer to the given shapes,
    // which must outlive the result.
    collect_clipped_texts(g->members, out);
    if (!g->clip) continue;
    for (const Shape& member : g->members)
      if (const auto* t = std::get_if<TextShape>(&member.kind)) out.emplace_back(*g->clip, t);
  }
}

std::vector<std::pair<Rect, const TextShape*>> clipped_texts(const std::vector<Shape>& shapes) {
  std::vector<std::pair<Rect, const TextShape*>> out;
  collect_clipped_texts(shapes, out);
  return out;
}

// The names of an ERD table and database are one row each, clipped to the table shrunk by 1 and to the
// database's band, never cut: the glyphs run on to the clip's edges, and a long column name too.
TEST(LabelRows, ErdNamesAreClippedToTheirTableAndBandNotCut) {
  SampleView s(Notation::Erd);
  const std::string table_name = "Klantbestellingsregels per maand en per vestiging";
  const std::string column_name = "omschrijving_van_de_bestelregel_in_vrije_tekst";
  const std::string database_name = "Productiedatabase van de klantadministratie";
  const Id table = s.node(ElementType::Artifact, table_name, {{0, 0}, {100, 60}});
  // The column is marked as required, so its name is drawn without a "?" and can be found in
  // column_name as it stands.
  find_element_mut(s.doc.model, table)->columns.push_back(Column{column_name, "TEXT", false, true});
  s.node(ElementType::DataObject, database_name, {{0, 100}, {120, 140}});
  const std::vector<Shape> shapes = paint_sample(s);
  const auto texts = clipped_texts(shapes);
  // The column's type "TEXT" is not among them: the name fills the row, and a type without room is
  // left out.
  ASSERT_EQ(texts.size(), 3u);  // the table's name and column, the database's name
  struct Expected {
    Rect clip;
    std::string whole;
  };
  const Expected expected[] = {{{{1, 1}, {99, 59}}, table_name},
                               {{{1, 1}, {99, 59}}, column_name},
                               {{{0, 100}, {120, 130}}, database_name}};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto& [clip, text] = texts[i];
    SCOPED_TRACE(expected[i].whole);
    EXPECT_EQ(clip, expected[i].clip);
    ASSERT_EQ(text->text.rows.size(), 1u);
    const TextRow row = text->text.rows[0];
    const std::string shown = row_text(row);
    // The row may hold only the stretch of the name that meets the clip, so it has to be a part of
    // the name and need not equal it.
    EXPECT_NE(expected[i].whole.find(shown), std::string::npos) << shown;
    // Glyph positions are relative to the row, and the row's to the text, so the three are added
    // up. A column name starts at x 30, which is 29 from the clip's left edge at 1 and so within
    // 31. At the other end the last glyph must reach the clip's right edge, or the name was cut
    // short.
    EXPECT_LE(text->position.x + row.position.x + row.glyphs.front().x, clip.min.x + 31);
    EXPECT_GE(text->position.x + row.position.x + row.glyphs.back().x + row.glyphs.back().advance,
              clip.max.x);
  }
  const Result<std::string> svg = export_view(carried_font(), s.doc, 0, ExportFormat::Svg);
  ASSERT_TRUE(svg.ok());
  EXPECT_EQ(svg.value().find("…"), std::string::npos);
  EXPECT_EQ(svg_rows(svg.value()).size(), 3u);
}

// A text of that many characters in words.
std::string long_name(std::size_t characters) {
  // The phrase is repeated and its last copy cut off, which gives exactly the length asked for. It
  // holds only ASCII, so bytes and characters are the same count.
  static constexpr std::string_view words = "Kassasysteem van de afdeling inkoop en verkoop ";
  std::string name;
  while (name.size() < characters) name.append(words.substr(0, characters - name.size()));
  return name;
}

// A wrap drops the blank at which it breaks a row, so rows joined together match the name only
// once the blanks are gone from both.
std::string without_blanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

// A name of 25,000 or 1,000,000 characters wraps into thousands of rows around its node; the painter's clip
// and the picture's bounds take the rows that meet them, one after the other and none cut, and no more.
TEST(LabelRows, ALongNameDrawsTheRowsThatMeetTheClipOrThePicture) {
  for (const std::size_t characters : {std::size_t{25'000}, std::size_t{1'000'000}}) {
    SCOPED_TRACE(characters);
    const std::string name = long_name(characters);
    SampleView s;
    s.node(ElementType::ApplicationComponent, name, {{0, 0}, {140, 60}});
    Diagram other = new_diagram(name);
    other.id = new_id();
    s.view().view_refs.push_back(ViewRef{other.id, {{0, 200}, {120, 240}}});
    s.doc.diagrams.push_back(std::move(other));

    // 540 wide and 450 high, larger than the node on all sides, so rows above and below the node
    // count too. At 13 a row, 450 holds 34 whole rows; the checks below accept 34 to 38, which
    // leaves room for rows that lie partly across an edge.
    const Rect clip{{-200, -150}, {340, 300}};
    ClippedRecorder canvas(clip);
    paint_view(canvas, s.doc, s.view(), collect_view_ids_and_names(s.doc.diagrams), {1, {}},
               {1, black, white}, {});
    const auto texts = all_of<TextShape>(canvas.recorder.shapes());
    ASSERT_EQ(texts.size(), 2u);
    const TextShape& label = *texts[0];
    EXPECT_GT(label.text.size.y, 1000 * 13.0f) << "the block holds every row of the wrap";
    const std::size_t rows = label.text.rows.size();
    EXPECT_GE(rows, static_cast<std::size_t>(clip.height() / 13));
    EXPECT_LE(rows, static_cast<std::size_t>(clip.height() / 13) + 4);
    std::string joined;
    for (const TextRow& row : label.text.rows) {
      const float top = label.position.y + row.position.y;
      // A row may start up to two row heights above the clip or one below it; anything further off
      // should have been left out.
      EXPECT_GE(top, clip.min.y - 2 * 13);
      EXPECT_LE(top, clip.max.y + 13);
      joined += row_text(row);
    }
    EXPECT_EQ(joined.find("…"), std::string::npos);
    // Finding the joined rows as one unbroken stretch of the name proves that they are consecutive
    // and in order, with none skipped in between.
    EXPECT_NE(without_blanks(name).find(without_blanks(joined)), std::string::npos);

    const TextShape& reference = *texts[1];
    ASSERT_EQ(reference.text.rows.size(), 1u);
    const TextRow shown = reference.text.rows[0];
    // The reference's name is a single row far wider than the clip, so here it is the glyphs that
    // are limited: they must cover the clip from edge to edge, yet stay under 300 out of as many
    // as 1,000,000.
    EXPECT_LE(reference.position.x + shown.glyphs.front().x, clip.min.x);
    EXPECT_GE(reference.position.x + shown.glyphs.back().x + shown.glyphs.back().advance, clip.max.x);
    EXPECT_LT(shown.glyphs.size(), 300u);

    // A lane's name turned a quarter: its rows stand side by side, and only those across the clip show.
    SampleView bpmn(Notation::Bpmn);
    bpmn.node(ElementType::Role, name, {{0, 0}, {600, 120}});
    bpmn.view().nodes.back().bpmn = BpmnKind::Lane;
    ClippedRecorder lane(clip);
    paint_view(lane, bpmn.doc, bpmn.view(), {}, {1, {}}, {1, black, white}, {});
    const auto turned = all_of<TextShape>(lane.recorder.shapes());
    ASSERT_EQ(turned.size(), 1u);
    // The size is that of the text before it is turned, so its y still counts rows of 12.5. On the
    // canvas these rows follow each other along x, which is why their number is compared with the
    // clip's width: 540 / 12.5 gives 43, and up to 47 are accepted.
    EXPECT_GT(turned[0]->text.size.y, 1000 * 12.5f);
    EXPECT_GE(turned[0]->text.rows.size(), static_cast<std::size_t>(clip.width() / 12.5f));
    EXPECT_LE(turned[0]->text.rows.size(), static_cast<std::size_t>(clip.width() / 12.5f) + 4);

    const Result<std::string> svg = export_view(carried_font(), s.doc, 0, ExportFormat::Svg);
    ASSERT_TRUE(svg.ok());
    // The limit is the same for both lengths, so the size of the file must depend on the picture
    // and not on the length of the name.
    EXPECT_LT(svg.value().size(), 40'000u);
    EXPECT_EQ(svg.value().find("…"), std::string::npos);
    const auto frame = view_picture_frame(s.doc, s.view());
    ASSERT_TRUE(frame);
    const auto written = test::svg_texts(svg.value());
    EXPECT_GE(written.size(), static_cast<std::size_t>(frame->height / 13));
    for (const test::SvgText& t : written) {
      // Measured from the top of the picture, a row may stand at most one row height above it or
      // two below its bottom.
      EXPECT_GE(t.y, -13);
      EXPECT_LE(t.y, frame->height + 2 * 13);
    }
  }
}

// The picture's PDF holds the same rows: the label of the default ArchiMate node reads in five rows, the last
// ending in "bestellingen", and the interface box reads "GIM".
TEST(ExportView, APdfOfALabelReadsTheRowsItsWrapGives) {
  if (!program_on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  SampleView s;
  s.node(ElementType::ApplicationComponent,
         "Applicatie voor het beheren van klantgegevens en het verwerken van bestellingen",
         {{0, 0}, {140, 60}});
  s.node(ElementType::ApplicationInterface, "GIM", {{200, 0}, {225, 20}});
  const Result<std::string> pdf = export_view(carried_font(), s.doc, 0, ExportFormat::Pdf);
  ASSERT_TRUE(pdf.ok());
  const std::filesystem::path file = std::filesystem::path(VELMORAND_TEST_OUTPUT) / "label-rows.pdf";
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before pdftotext opens it.
  std::ofstream(file, std::ios::binary) << pdf.value();
  // "-raw" keeps the text in the order of the PDF's content, and the final "-" sends it to
  // standard output. The file is removed before the result is asserted, so a failed run does not
  // leave it behind.
  const auto text = run_program({"pdftotext", "-raw", file.string(), "-"});
  std::filesystem::remove(file);
  ASSERT_TRUE(text && text->exit_status == 0);
  std::vector<std::string> lines;
  std::istringstream in(text->output);
  // pdftotext ends a page with a form feed, so a line of only blanks and form feeds is not a row
  // and is dropped.
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
  const std::vector<std::string> rows = {"Applicatie voor het", "beheren van", "klantgegevens en het",
                                         "verwerken van", "bestellingen"};
  for (const std::string& row : rows)
    EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row << " in\n" << text->output;
  // The box is 25 wide and splits its name after "GI", as in the case above, so the whole "GIM"
  // need not appear on one line. The other label has no capital G, so a match can only come from
  // this box.
  EXPECT_NE(text->output.find("GI"), std::string::npos) << text->output;
  EXPECT_EQ(text->output.find("…"), std::string::npos) << text->output;
}

}  // namespace vel::label_rows_test
