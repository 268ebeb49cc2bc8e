/*
 * Checks the totals, the CSV text and the HTML page made from the impact sections of one element.
 * Most tests build the ReportFixture model, trace it with fixture_sections and hand the same model
 * and sections to the function under test; section 0 is downstream and section 1 upstream. Outside
 * programs judge the output too: Python's csv module reads the CSV back and xmllint parses the
 * page. Both must be installed, since a test that does not find its program fails instead of being
 * skipped.
 */
#include "analysis/impact_report.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "analysis/impact_fixture.hpp"
#include "analysis/impact_totals.hpp"
#include "support/python_csv.hpp"
#include "support/temp_dir.hpp"
#include "support/xml_schema.hpp"

namespace vel {
namespace {

using test::add_rated;
using test::relate;
using Rows = test::CsvRows;
using test::read_with_python_csv;

const std::filesystem::path golden_html =
    std::filesystem::path(VELMORAND_TEST_FIXTURES) / "analysis" / "impact_report.html";

std::vector<ImpactSection> fixture_sections(const test::ReportFixture& f) {
  return impact_sections(f.model, f.service, both_impact_directions, default_impact_filter(), std::nullopt);
}

// Binary mode keeps the line ends as stored, so that the comparison with the golden page is byte
// for byte.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(EscapeHtmlText, EscapesAmpersandAndAngleBracketsOnly) {
  EXPECT_EQ(escape_html_text("a & <b> \"c\" 'd' é"), "a &amp; &lt;b&gt; \"c\" 'd' é");
  // An ampersand that already begins an entity is escaped again: the input counts as plain text,
  // not as markup.
  EXPECT_EQ(escape_html_text("&amp;"), "&amp;amp;");
}

TEST(SummarizeImpactSection, CountsCriticalitiesOwnersAndCosts) {
  test::ReportFixture f;
  const auto sections = fixture_sections(f);
  // The three rows are order, invoice and archive. Only invoice and archive have a cost, so the
  // sum is 12.05 + 0.004 = 12.054 and order is the one without.
  const ImpactTotals down = summarize_impact_section(sections[0].rows, f.model);
  EXPECT_EQ(down.element_count, 3u);
  EXPECT_EQ(down.highest, Criticality::Medium);
  using Count = std::pair<std::optional<Criticality>, std::size_t>;
  EXPECT_EQ(down.counts, (std::vector<Count>{{Criticality::Medium, 1}, {Criticality::Limited, 1}, {{}, 1}}));
  using Owner = std::pair<std::string, std::size_t>;
  EXPECT_EQ(down.owners, (std::vector<Owner>{{"IT", 2}, {"", 1}}));
  EXPECT_DOUBLE_EQ(down.total_cost, 12.054);
  EXPECT_EQ(down.without_cost, 1u);

  // Owners that differ only by surrounding blanks are one; letter case keeps them apart. Rows of missing
  // elements count as elements and nowhere else.
  Model m;
  std::vector<ImpactRow> rows;
  for (const char* owner : {"  Finance", "Finance ", "finance", "Beheer"})
    rows.push_back({{}, add_rated(m, ElementType::Process, "p", std::nullopt, owner)});
  // This id is in no model: it raises element_count to 5, while the unrated count and without_cost
  // stay at 4.
  rows.push_back({{}, new_id()});
  const ImpactTotals t = summarize_impact_section(rows, m);
  EXPECT_EQ(t.element_count, 5u);
  // The largest group comes first: two spellings of Finance merge under the trimmed name, and the
  // groups of one follow with Beheer before finance.
  EXPECT_EQ(t.owners, (std::vector<Owner>{{"Finance", 2}, {"Beheer", 1}, {"finance", 1}}));
  EXPECT_EQ(t.counts, (std::vector<Count>{{{}, 4}}));
  EXPECT_EQ(t.highest, std::nullopt);
  EXPECT_EQ(t.without_cost, 4u);
}

TEST(ImpactCsv, ReadsBackAsTheRowsThroughPythonsCsvModule) {
  const auto python = test::find_program("python3");
  ASSERT_TRUE(python) << "python3 is not installed (scripts/setup installs it)";
  test::ReportFixture f;
  test::TempDir dir;
  const std::string csv = impact_csv(f.model, f.service, fixture_sections(f));
  // Texts that begin with = or @ get a leading apostrophe, which keeps a spreadsheet from taking
  // them for a formula, while the number -0,5 stays bare. Archief has two paths: straight from the
  // service, and through invoice, which is a part of it. The arrow shows which way the
  // relationship was walked: component realises the service, so going upstream reads ←
  // Realization.
  const Rows expected = {
      {"Impactanalyse", "Klantportaal & API"},
      {"Downstream (geraakt)", "hoogste kriticiteit gemiddeld", "3 elementen", "kosten € 12,05",
       "1 zonder kosten"},
      {"Upstream (nodig)", "hoogste kriticiteit extreem", "2 elementen", "kosten € 999.999,50",
       "0 zonder kosten"},
      {},
      {"Richting", "Stap", "Naam", "Type", "Laag", "Relatie", "Kriticiteit", "Eigenaar", "Kosten", "Paden"},
      {"Downstream (geraakt)", "1", "Order; \"spoed\"", "Process", "Common", "Serving →", "gemiddeld", "IT",
       "", "1"},
      {"Downstream (geraakt)", "1", "", "Process", "Common", "Serving →", "", "", "12,05", "1"},
      {"Downstream (geraakt)", "1", "Archief", "Work Package", "Implementation & Migration", "Realization →",
       "beperkt", "IT", "0,004", "2"},
      {"Upstream (nodig)", "1", "'=HYPERLINK(\"x\")", "Application Component", "Application", "← Realization",
       "extreem", "  IT  ", "1000000", "1"},
      {"Upstream (nodig)", "2", "Regel een\r\nregel twee", "Data Object", "Application", "Access →", "geen",
       "'@beheer", "-0,5", "1"},
  };
  EXPECT_EQ(read_with_python_csv(*python, csv, dir), expected);
  // Line ends with a carriage return would put one in the first row, long before the name. The
  // next check covers the end of the last row.
  EXPECT_EQ(csv.find('\r'), csv.find("een\r\n") + 3) << "the only carriage return is the one of the name";
  EXPECT_TRUE(csv.ends_with("1\n"));
}

TEST(ImpactCsv, EmptySectionsAndAMissingElement) {
  Model m;
  const Id lonely = add_element(m, ElementType::Process, "alleen");
  const auto sections = impact_sections(m, lonely, both_impact_directions, default_impact_filter(), {});
  EXPECT_EQ(impact_csv(m, lonely, sections),
            "Impactanalyse;alleen\n"
            "Downstream (geraakt);hoogste kriticiteit onbekend;0 elementen;kosten € 0;0 zonder kosten\n"
            "Upstream (nodig);hoogste kriticiteit onbekend;0 elementen;kosten € 0;0 zonder kosten\n"
            "\n"
            "Richting;Stap;Naam;Type;Laag;Relatie;Kriticiteit;Eigenaar;Kosten;Paden\n");
  EXPECT_TRUE(impact_csv(m, new_id(), sections).starts_with("Impactanalyse;\n"));
  // For an element that is not in the model the CSV still has its headings, with an empty name,
  // but the page is empty altogether.
  EXPECT_EQ(impact_html(m, new_id(), sections), "");
  const std::string html = impact_html(m, lonely, sections);
  EXPECT_NE(html.find("<p>Eigenaren: </p><table><tr><th>Stap</th>"), std::string::npos);
  EXPECT_NE(html.find("<th>Kosten</th></tr></table></section>"), std::string::npos);
}

// Rows of elements that have gone are left out; a relationship that has gone leaves the relation empty.
TEST(ImpactCsv, LeavesOutMissingElementsAndRelations) {
  test::ReportFixture f;
  auto sections = fixture_sections(f);
  sections[0].rows[0].relationship = new_id();
  sections[1].rows[1].element = new_id();
  const std::string csv = impact_csv(f.model, f.service, sections);
  EXPECT_NE(csv.find("Downstream (geraakt);1;\"Order; \"\"spoed\"\"\";Process;Common;;gemiddeld"),
            std::string::npos);
  EXPECT_EQ(csv.find("Data Object"), std::string::npos);
  // The summary line still counts both upstream rows: it says 2 elements although only one is
  // listed.
  EXPECT_NE(csv.find("Upstream (nodig);hoogste kriticiteit extreem;2 elementen"), std::string::npos);
}

TEST(ImpactHtml, MatchesTheGoldenPageAndIsWellFormed) {
  test::ReportFixture f;
  const std::string html = impact_html(f.model, f.service, fixture_sections(f));
  EXPECT_EQ(html, read_file(golden_html));
  EXPECT_NE(html.find("<title>Impactanalyse – Klantportaal &amp; API</title>"), std::string::npos);
  EXPECT_NE(html.find("<td>Implementation &amp; Migration</td>"), std::string::npos);
  EXPECT_NE(html.find("<td>=HYPERLINK(\"x\")</td>"), std::string::npos);

  const auto xmllint = test::find_program("xmllint");
  ASSERT_TRUE(xmllint) << "xmllint is not installed (scripts/setup installs it)";
  test::TempDir dir;
  const auto file = dir.path() / "rapport.html";
  // The temporary stream closes at the end of this statement, so the page is written out before
  // xmllint opens it.
  std::ofstream(file, std::ios::binary) << html;
  const auto run = test::run_program_capturing({*xmllint, "--html", "--noout", "--nonet", file.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  // The parser knows the elements of HTML 4 only: its complaints about <main> and <section> are all it may
  // say.
  const auto count = [&](std::string_view text) {
    std::size_t n = 0;
    for (auto at = run.output.find(text); at != std::string::npos; at = run.output.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("error"), count("Tag main invalid") + count("Tag section invalid")) << run.output;
  EXPECT_EQ(count("warning"), 0u) << run.output;
}

}  // namespace
}  // namespace vel
