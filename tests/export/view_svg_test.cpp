/*
 * Tests the export of a view as picture, page and exchange text, including the messages for views
 * that cannot be exported. Views come from a fixture document on disk or are built in memory with
 * SampleView, to which the tests add nodes and connections. view_svg is called directly where the
 * picture itself matters, export_view where the choice of format and the refusals do.
 * view_html_page receives a tiny SVG text, so that its result does not depend on the drawing.
 */
#include "export/view_svg.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "document/document_reader.hpp"
#include "export/export_view.hpp"
#include "export/svg_raster.hpp"
#include "export/view_html.hpp"
#include "export_test_support.hpp"
#include "interchange/ameff_writer.hpp"
#include "paint/view_renderer_fixture.hpp"

namespace vel {
namespace {

using testing::carried_font;
using testing::SampleView;

// Reads the document from disk. A failure is recorded with EXPECT, since ASSERT cannot be used in
// a function that returns a value. The caller then gets an empty document and has to check what it
// received.
Document notations_fixture() {
  auto doc = read_document_file(VELMORAND_TEST_FIXTURES "/canvas/notaties.quindar");
  EXPECT_TRUE(doc) << doc.error();
  return doc ? std::move(*doc) : Document{};
}

// One golden file per view of the fixture; a differing picture is left in the build tree beside the test.
TEST(ViewSvg, EveryNotationButRaciMatchesItsGoldenFileAndIsWellFormed) {
  const Document doc = notations_fixture();
  // Without this count an empty document would pass, because the loop below would have nothing to
  // compare.
  ASSERT_EQ(doc.diagrams.size(), 5u);
  for (const Diagram& view : doc.diagrams) {
    SCOPED_TRACE(view.name);
    const auto svg = view_svg(carried_font(), doc, view);
    ASSERT_TRUE(svg);
    // The golden file is found by the view's name, so a view renamed in the fixture needs its file
    // renamed too.
    const std::string golden = test::read_file(VELMORAND_TEST_FIXTURES "/export/" + view.name + ".svg");
    // Comparing into a bool keeps a failure from printing two whole pictures.
    const bool same = *svg == golden;
    // Binary mode writes the bytes unchanged, so the file left behind can be compared exactly with
    // the golden one.
    if (!same) std::ofstream(VELMORAND_TEST_OUTPUT "/" + view.name + ".svg", std::ios::binary) << *svg;
    EXPECT_TRUE(same) << "differs from its golden file; the picture is left in the build tree";
    EXPECT_TRUE(test::xmllint_accepts(*svg));
  }
}

TEST(ViewSvg, PictureHasAMarginOfTwentyRoundedUpToWholeUnits) {
  SampleView s;
  // The node is 120.5 by 60.25. With 20 on each side that makes 160.5 by 100.25, rounded up to 161
  // by 101. Its corner at (100.5, -30) moves to (20, 20), so the picture does not depend on where
  // the view lies on the canvas.
  s.node(ElementType::Goal, "Doel", {{100.5f, -30}, {221, 30.25f}});
  const auto svg = view_svg(carried_font(), s.doc, s.view());
  ASSERT_TRUE(svg);
  EXPECT_TRUE(svg->starts_with(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"161\" height=\"101\" viewBox=\"0 0 161 101\">"
      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/><rect x=\"20\" y=\"20\" "))
      << *svg;
  EXPECT_TRUE(svg->ends_with("</text></svg>\n"));
  EXPECT_EQ(svg->find('\n'), svg->size() - 1);
}

TEST(ExportView, RefusalsAndEmptyViews) {
  SampleView s;
  // The sample's only view has index 0, so 1 is just past the end.
  EXPECT_EQ(export_view(carried_font(), s.doc, 1, ExportFormat::Svg).error(), "deze view bestaat niet");
  for (ExportFormat format :
       {ExportFormat::Png, ExportFormat::Jpg, ExportFormat::Svg, ExportFormat::Pdf, ExportFormat::Html}) {
    EXPECT_EQ(export_view(carried_font(), s.doc, 0, format).error(), "de view is leeg");
  }
  s.view().notation = Notation::Raci;
  // With a node in it the view is no longer empty, so the refusal below can only come from the
  // notation.
  s.node(ElementType::Role, "Rol", {{0, 0}, {100, 50}});
  for (ExportFormat format : all_export_formats()) {
    EXPECT_EQ(export_view(carried_font(), s.doc, 0, format).error(),
              "Een RACI-view exporteer je als CSV via Repository → RACI-matrix…");
  }
}

// The size is judged before anything is drawn: a picture larger than a format can hold is refused at once,
// and sides beyond the float range are never cast.
TEST(ExportView, APictureTooLargeIsRefusedBeforeItIsDrawn) {
  SampleView wide;
  // With the margin the picture is 20040 by 140. That is too wide for PNG and JPG, while SVG and
  // HTML are still written.
  wide.node(ElementType::Grouping, "Breed", {{0, 0}, {20000, 100}});
  for (ExportFormat format : {ExportFormat::Png, ExportFormat::Jpg})
    EXPECT_EQ(export_view(carried_font(), wide.doc, 0, format).error(), "afbeelding te groot");
  for (ExportFormat format : {ExportFormat::Svg, ExportFormat::Html})
    EXPECT_TRUE(export_view(carried_font(), wide.doc, 0, format));
  // A PDF page holds at most 14,400 points a side; the page is never scaled.
  SampleView page_wide;
  // 14000 plus twice the margin of 20 makes 14040, which is within the limit.
  page_wide.node(ElementType::Grouping, "Breed", {{0, 0}, {14000, 100}});
  EXPECT_TRUE(export_view(carried_font(), page_wide.doc, 0, ExportFormat::Pdf));
  SampleView past_the_page;
  past_the_page.node(ElementType::Grouping, "Breed", {{0, 0}, {200'000'000, 100}});
  for (const SampleView* view : {&wide, &past_the_page})
    EXPECT_EQ(export_view(carried_font(), view->doc, 0, ExportFormat::Pdf).error(),
              "PDF maken mislukt: pagina te groot");
  // The conversion keeps to the limit by itself, also for an SVG that did not come from
  // export_view. One unit too many is enough, here in the height.
  EXPECT_EQ(
      convert_svg_to_pdf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"14401\"/>").error(),
      "PDF maken mislukt: pagina te groot");

  // Each coordinate is a finite float, but from -3e38 to 3e38 is 6e38, past the largest float of
  // about 3.4e38. Casting a value outside an integer's range is undefined in C++, so the size has
  // to be refused while it is still a floating-point number.
  SampleView endless;
  endless.node(ElementType::Goal, "Links", {{-3e38f, 0}, {-2.9e38f, 50}});
  endless.node(ElementType::Goal, "Rechts", {{2.9e38f, 0}, {3e38f, 50}});
  for (ExportFormat format :
       {ExportFormat::Png, ExportFormat::Jpg, ExportFormat::Svg, ExportFormat::Pdf, ExportFormat::Html})
    EXPECT_EQ(export_view(carried_font(), endless.doc, 0, format).error(), "afbeelding te groot");
  EXPECT_EQ(view_svg(carried_font(), endless.doc, endless.view()).error(), "afbeelding te groot");
}

// A label far longer than its node holds is written only as far as the picture shows it: of a node alone, the
// rows inside its box and the frame's margin, and of a long row only the glyphs there.
TEST(ExportView, AMegabyteLabelWritesOnlyTheRowsThePictureShows) {
  // The two labels strain different things: words can break after every sixth character and so
  // fills a great many rows, while row has no blank at all to break on.
  std::string words;
  while (words.size() < 1'000'000) words += "woord ";
  const std::string row(100'000, 'x');
  for (const std::string& name : {words, row}) {
    SampleView s;
    s.node(ElementType::Goal, name, {{0, 0}, {200, 100}});
    const auto svg = view_svg(carried_font(), s.doc, s.view());
    ASSERT_TRUE(svg);
    EXPECT_LT(svg->size(), 20'000u);
    std::size_t rows = 0;
    for (std::size_t at = svg->find("<text x=\""); at != std::string::npos;
         at = svg->find("<text x=\"", at + 1)) {
      ++rows;
      // The 4 steps over the blank, the y, the equals sign and the quote; stof then stops at the
      // closing quote.
      const std::size_t y = svg->find(" y=\"", at) + 4;
      const float top = std::stof(svg->substr(y));
      // The picture is 240 by 140; a row may reach a line beyond it.
      EXPECT_GT(top, -30.0f);
      EXPECT_LT(top, 175.0f);
    }
    // Without this a picture with no text would pass too, as the loop would check no row.
    EXPECT_GT(rows, 0u);
    EXPECT_LT(rows, 16u);
  }
}

TEST(ExportView, ExchangeFormatIsTheViewFormOfTheDocument) {
  Document doc = notations_fixture();
  // The index of the view goes along to the writer, so the result differs from the exchange text
  // of the whole document, as the last check shows.
  const auto bytes = export_view(carried_font(), doc, 1, ExportFormat::Ameff);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, write_ameff(doc, 1));
  EXPECT_NE(*bytes, write_ameff(doc));
}

// Names may hold characters that XML cannot: they are left out, so that picture and page stay readable.
TEST(ExportView, ControlCharactersInNamesLeaveThePictureWellFormed) {
  SampleView s;
  // Two control characters and U+FFFF, which can be encoded in UTF-8 but is no XML character. The
  // blanks around U+FFFF remain when it goes, hence the double blank in the expected title.
  s.view().name = "Plan\x01\x1b van \xEF\xBF\xBF week";
  s.doc.model.name = "Model\x02";
  s.node(ElementType::Goal, "Doel\x07 met \x0b bel\xFF", {{0, 0}, {160, 60}});
  const auto svg = export_view(carried_font(), s.doc, 0, ExportFormat::Svg);
  ASSERT_TRUE(svg);
  EXPECT_TRUE(test::xmllint_accepts(*svg)) << *svg;
  // The layout shows the stray byte as the replacement character.
  EXPECT_NE(svg->find(">Doel met  bel\uFFFD</text>"), std::string::npos) << *svg;
  const auto html = export_view(carried_font(), s.doc, 0, ExportFormat::Html);
  ASSERT_TRUE(html);
  EXPECT_NE(html->find("<title>Plan van  week – Model</title>"), std::string::npos);
  // The byte FF never occurs in valid UTF-8, so this search cannot hit a part of an ordinary
  // character.
  EXPECT_EQ(html->find_first_of("\x01\x02\x07\x0b\x1b\xFF"), std::string::npos);
}

TEST(ViewHtmlPage, PageWithEscapedNamesAndTablesOfWhatExists) {
  SampleView s;
  s.view().name = "Zicht & \"lucht\"";
  s.doc.model.name = "Bedrijf <'t Hoekje>";
  const Id actor = s.node(ElementType::BusinessActor, "Klant & co", {{0, 0}, {100, 50}});
  const Id role = s.node(ElementType::Role, "Koper", {{200, 0}, {300, 50}});
  // Index 1 is the role, the second element added.
  s.doc.model.elements[1].documentation = "koopt <veel>";
  s.connect(RelationshipKind::Assignment, actor, role);
  s.doc.model.relationships[0].name = "speelt";
  s.view().connections.push_back(Connection{new_id()});             // its relationship is gone
  s.view().nodes.push_back(Node{new_id(), {{0, 100}, {50, 150}}});  // its element is gone

  // The page puts a style into the opening svg tag, which lets the picture shrink with the window,
  // and otherwise takes the SVG over unescaped. Names and documentation are escaped, except for
  // the apostrophe. The connection and the node added last appear in neither table, as their ids
  // lead to nothing in the model.
  const std::string page = view_html_page(s.doc, s.view(), "<svg xmlns=\"x\" width=\"1\"></svg>\n");
  EXPECT_EQ(
      page,
      "<!doctype html>\n"
      "<html lang=\"nl\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Zicht &amp; &quot;lucht&quot; – Bedrijf &lt;'t Hoekje&gt;</title>\n"
      "<style>\n"
      "body { font-family: -apple-system, \"Helvetica Neue\", Arial, sans-serif; margin: 2rem; color: "
      "#222; }\n"
      "figure { margin: 1rem 0; overflow: auto; border: 1px solid #ddd; }\n"
      "table { border-collapse: collapse; margin-bottom: 2rem; }\n"
      "th, td { text-align: left; padding: 4px 10px; border-bottom: 1px solid #ddd; vertical-align: top; "
      "}\n"
      "th { background: #f4f4f4; }\n"
      "</style>\n"
      "</head>\n"
      "<body>\n"
      "<h1>Zicht &amp; &quot;lucht&quot;</h1>\n"
      "<p>Model: Bedrijf &lt;'t Hoekje&gt;</p>\n"
      "<figure><svg style=\"max-width:100%;height:auto\" xmlns=\"x\" width=\"1\"></svg>\n"
      "</figure>\n"
      "<h2>Elementen</h2>\n"
      "<table><tr><th>Naam</th><th>Type</th><th>Documentatie</th></tr>"
      "<tr><td>Klant &amp; co</td><td>Business Actor</td><td></td></tr>"
      "<tr><td>Koper</td><td>Role</td><td>koopt &lt;veel&gt;</td></tr></table>\n"
      "<h2>Relaties</h2>\n"
      "<table><tr><th>Van</th><th>Relatie</th><th>Naar</th><th>Naam</th></tr>"
      "<tr><td>Klant &amp; co</td><td>Assignment</td><td>Koper</td><td>speelt</td></tr></table>\n"
      "</body>\n"
      "</html>\n");
}

}  // namespace
}  // namespace vel
