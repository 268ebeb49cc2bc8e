/*
 * Pins the texts a user sees when exporting: the label and extension of each format, the reason
 * why a format is refused for a notation, and the file name made from a view name.
 */
#include "interchange/export_format.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

// The separator after each entry makes a missing, added or moved format change the whole string.
TEST(ExportFormat, LabelsAndExtensionsInMenuOrder) {
  std::string labels, extensions;
  for (ExportFormat f : all_export_formats()) {
    labels += std::string(export_format_label(f)) + "|";
    extensions += std::string(export_format_extension(f)) + "|";
  }
  EXPECT_EQ(
      labels,
      "PNG-afbeelding|JPG-afbeelding|SVG-afbeelding|PDF-document|HTML-pagina|ArchiMate Exchange (AMEFF)|"
      "SQL (ERD)|BPMN 2.0 XML|");
  EXPECT_EQ(extensions, "png|jpg|svg|pdf|html|xml|sql|bpmn|");
}

// The RACI message also goes ahead of the messages that SQL and BPMN have of their own.
TEST(ExportFormat, RaciViewsAreRefusedForEveryFormatWithTheRaciMessage) {
  for (ExportFormat f : all_export_formats())
    EXPECT_EQ(export_format_refusal(f, Notation::Raci),
              "Een RACI-view exporteer je als CSV via Repository → RACI-matrix…");
}

TEST(ExportFormat, SqlOnlyFromErdAndBpmnOnlyFromBpmn) {
  const std::string sql = "SQL kan alleen vanuit een ERD-view.";
  const std::string bpmn = "BPMN 2.0 XML kan alleen vanuit een BPMN-view.";
  EXPECT_EQ(export_format_refusal(ExportFormat::Sql, Notation::Bpmn), sql);
  EXPECT_EQ(export_format_refusal(ExportFormat::Sql, Notation::ArchiMate), sql);
  EXPECT_EQ(export_format_refusal(ExportFormat::Bpmn, Notation::Erd), bpmn);
  EXPECT_EQ(export_format_refusal(ExportFormat::Bpmn, Notation::Dmn), bpmn);
  // An empty result means that the format is allowed.
  EXPECT_FALSE(export_format_refusal(ExportFormat::Sql, Notation::Erd));
  EXPECT_FALSE(export_format_refusal(ExportFormat::Bpmn, Notation::Bpmn));
  for (Notation n : {Notation::ArchiMate, Notation::Bpmn, Notation::Erd, Notation::Organigram, Notation::Dmn})
    for (ExportFormat f : {ExportFormat::Png, ExportFormat::Jpg, ExportFormat::Svg, ExportFormat::Pdf,
                           ExportFormat::Html, ExportFormat::Ameff})
      EXPECT_FALSE(export_format_refusal(f, n));
}

// A replaced character gives one dash, also when it takes two bytes, as U+0085 does. Dots and
// spaces come off the ends, but ". .x" keeps its second dot. When nothing is left the name is
// "view".
TEST(SafeFileName, ReplacesTrimsAndFallsBack) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a/b:c", "a-b-c"},
      {"\"*<>?\\|", "-------"},
      {"...", "view"},
      {"", "view"},
      {"  \u00a0 ", "view"},
      {". .x", ".x"},
      {"\tabc", "-abc"},
      {std::string("a\0b", 3), "a-b"},
      {"x\u0085y\u007f", "x-y-"},
      {"versie 1.2", "versie 1.2"},
      {"  Plan. ", "Plan"},
      {"Café ☕", "Café ☕"},
  };
  for (const auto& c : cases) EXPECT_EQ(safe_file_name(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vel
