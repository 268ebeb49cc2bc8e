/*
 * Turns small SVG pictures into PNG, JPEG and PDF and checks the result from the outside. The
 * raster formats are decoded again with stb_image and TurboJPEG into one plain RGB form, so that
 * colours and ink can be measured per pixel; the PDF is inspected with the poppler tools.
 * Rasterising uses two pixels per SVG unit, so pixel positions in the tests are twice the
 * drawing's coordinates. Further tests compare bytes to show that the text does not depend on
 * installed fonts, and cover the refusal of broken or oversized pictures.
 */
#include "export/svg_raster.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>
#include <turbojpeg.h>

#include <array>
#include <fstream>

#include "export/export_view.hpp"
#include "export/svg_shapes.hpp"
#include "export_test_support.hpp"
#include "paint/view_renderer_fixture.hpp"
#include "support/temp_dir.hpp"

namespace vel {
namespace {

using Rgb = std::array<int, 3>;

// 160 by 100 units: white, with a red and a blue block and a label.
std::string sample_svg(std::string_view font_family = "Ubuntu, 'Helvetica Neue', Arial, sans-serif",
                       std::string_view label = "Bestelling géïnd") {
  // The blocks end at y 50 and the label stands on y 80, so there is flat colour around the points
  // the tests sample. An empty label gives the same picture without text.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"100\" viewBox=\"0 0 160 100\">"
         "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>"
         "<rect x=\"10\" y=\"10\" width=\"60\" height=\"40\" fill=\"#ff0000\"/>"
         "<rect x=\"90\" y=\"10\" width=\"60\" height=\"40\" fill=\"#0000ff\"/>"
         "<text x=\"10\" y=\"80\" font-family=\"" +
         std::string(font_family) +
         "\" font-weight=\"300\" font-size=\"14\" xml:space=\"preserve\" fill=\"#000000\">" +
         std::string(label) + "</text></svg>\n";
}

// Pixels as three bytes each, rows from top to bottom without padding. A picture whose header
// cannot be read leaves rgb empty, so tests check the size before they call at().
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  Rgb at(int x, int y) const {
    // In a picture 320 wide, pixel (80, 60) starts at byte (60 * 320 + 80) * 3 = 57840. The
    // coordinates are not checked.
    const auto* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

Decoded decode_png(const std::string& png) {
  Decoded out;
  int channels = 0;
  // The final 3 asks for RGB whatever the file holds; the file's own channel count goes to
  // channels and is not used. On failure the result is null, which the copy skips.
  unsigned char* pixels =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                            &out.width, &out.height, &channels, 3);
  if (pixels) out.rgb.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height * 3);
  stbi_image_free(pixels);
  return out;
}

Decoded decode_jpeg(const std::string& jpeg) {
  Decoded out;
  tjhandle decoder = tjInitDecompress();
  auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
  int subsampling = 0, colourspace = 0;
  // The header is read first because the buffer can only be sized once width and height are known.
  if (tjDecompressHeader3(decoder, data, jpeg.size(), &out.width, &out.height, &subsampling, &colourspace) ==
      0) {
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    // The zero after the width is the row pitch and means tightly packed rows, the layout at()
    // counts on.
    tjDecompress2(decoder, data, jpeg.size(), out.rgb.data(), out.width, 0, out.height, TJPF_RGB, 0);
  }
  tjDestroy(decoder);
  return out;
}

// Compares channel by channel, so that a failure names the channel that is off.
void expect_colour_near(Rgb got, Rgb want, int tolerance) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "channel " << i;
}

TEST(SvgRaster, PngAndJpgAreTwiceTheSizeAndKeepTheirColours) {
  const auto pixmap = rasterize_svg(sample_svg());
  ASSERT_TRUE(pixmap) << pixmap.error();
  EXPECT_EQ(pixmap->width, 320);
  EXPECT_EQ(pixmap->height, 200);
  const auto png = encode_png(*pixmap);
  const auto jpg = encode_jpeg(*pixmap);
  ASSERT_TRUE(png && jpg);
  // PNG is lossless and must match exactly; JPEG changes values slightly, hence the tolerance of 6
  // per channel.
  const struct {
    const char* name;
    Decoded picture;
    int tolerance;
  } cases[] = {{"png", decode_png(*png), 0}, {"jpg", decode_jpeg(*jpg), 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.picture.width, 320);
    ASSERT_EQ(c.picture.height, 200);
    // Pixel (80, 60) is unit (40, 30), the middle of the red block that spans 10 to 70 by 10 to
    // 50. The next two points are the middle of the blue block and the empty corner at the lower
    // right.
    expect_colour_near(c.picture.at(80, 60), {255, 0, 0}, c.tolerance);
    expect_colour_near(c.picture.at(240, 60), {0, 0, 255}, c.tolerance);
    expect_colour_near(c.picture.at(300, 190), {255, 255, 255}, c.tolerance);
  }
}

// No system font is consulted: the family named in the picture makes no difference.
TEST(SvgRaster, EveryTextIsSetInTheCarriedFont) {
  const auto carried = rasterize_svg(sample_svg());
  const auto serif = rasterize_svg(sample_svg("DejaVu Serif, serif"));
  const auto unlabelled = rasterize_svg(sample_svg("Ubuntu", ""));
  ASSERT_TRUE(carried && serif && unlabelled);
  // The strings are compared inside EXPECT_TRUE so that a failure does not print two binary files.
  EXPECT_TRUE(*encode_png(*carried) == *encode_png(*serif));
  // Guards the comparison above, which would also hold if no text were drawn at all.
  EXPECT_FALSE(*encode_png(*carried) == *encode_png(*unlabelled)) << "the label must show";
}

// A label drawn in the picture is as wide as the layout measured it: its ink ends inside the laid-out run.
TEST(SvgRaster, ALabelsInkFitsTheWidthItWasLaidOutWith) {
  for (const char* label : {"VARCHAR(255)", "Klantgegevens beheren en archiveren"}) {
    SCOPED_TRACE(label);
    const LaidOutText text = layout_text(testing::carried_font(), label, 12, no_wrap, black);
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"260\" height=\"40\" viewBox=\"0 0 260 40\">"
        "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>";
    write_svg_shapes(svg, Shape{TextShape{{10, 10}, text, black, std::nullopt, 0}});
    svg += "</svg>\n";
    const auto pixmap = rasterize_svg(svg);
    ASSERT_TRUE(pixmap) << pixmap.error();
    const Decoded picture = decode_png(*encode_png(*pixmap));
    // Start values outside the picture: if no dark pixel is found, last stays at -1 and the
    // assertion below the loop fails before anything is measured.
    int first = picture.width, last = -1;
    // The red channel is enough to find ink, as the picture holds only black on white and the
    // greys between them.
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        if (picture.at(x, y)[0] < 160) first = std::min(first, x), last = std::max(last, x);
    ASSERT_GE(last, first);
    // The laid-out width runs from the start of the row to the end of the last glyph's advance.
    const float laid = text.rows[0].glyphs.back().x + text.rows[0].glyphs.back().advance;
    // Both end columns count, hence the + 1: ink from column 20 to column 139 is 120 pixels, or 60
    // units.
    const float ink = static_cast<float>(last + 1 - first) / 2;  // two pixels a unit
    EXPECT_LE(ink, laid + 0.5f);
    // The lower bound catches a label drawn too narrow or with letters missing, which the upper
    // bound alone would accept.
    EXPECT_GE(ink, 0.9f * laid);
    EXPECT_GE(first / 2.0f, 10.0f - 0.5f);
  }
}

// An ERD table's long name, column name and type are cut at its box in the pictures made from the SVG.
TEST(SvgRaster, AnErdTablesTextsKeepTheirInkInsideTheTable) {
  testing::SampleView s(Notation::Erd);
  const Id table =
      s.node(ElementType::Artifact, "Klantgegevens_historie_archief_per_kwartaal", {{0, 0}, {140, 70}});
  find_element_mut(s.doc.model, table)->columns = {
      Column{"identificatienummer_van_de_klant", "VARCHAR(255) NOT NULL DEFAULT ''", true}};
  // The table is 140 by 70 units. With the margin it runs from 20 to 160 across and from 20 to 90
  // down, in pixels 40 to 320 and 40 to 180; the whole picture is 180 units wide.
  const int box_min = 2 * 20, box_max_x = 2 * 160, box_max_y = 2 * 90;  // the table at a margin of 20
  for (ExportFormat format : {ExportFormat::Png, ExportFormat::Jpg}) {
    SCOPED_TRACE(static_cast<int>(format));
    const auto bytes = export_view(testing::carried_font(), s.doc, 0, format);
    ASSERT_TRUE(bytes) << bytes.error();
    const std::string file(bytes->begin(), bytes->end());
    const Decoded picture = format == ExportFormat::Png ? decode_png(file) : decode_jpeg(file);
    ASSERT_EQ(picture.width, 2 * 180);
    int outside = 0, band_ink = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const bool dark = picture.at(x, y)[0] < 200;
        // Two pixels of slack on each side leave room for the table's border and its soft edge.
        const bool in_box = x >= box_min - 2 && x < box_max_x + 2 && y >= box_min - 2 && y < box_max_y + 2;
        if (dark && !in_box) ++outside;
        // Looks only at the strip near the top where the name stands, and keeps clear of the
        // border so that its line does not count as text.
        if (dark && y > box_min + 8 && y < box_min + 44 && x > box_min + 4 && x < box_max_x - 4) ++band_ink;
      }
    EXPECT_EQ(outside, 0);
    // Without this check the test would also pass if the texts vanished altogether.
    EXPECT_GT(band_ink, 50) << "the name must show inside its band";
  }
}

TEST(SvgRaster, SameBytesWithTheSystemsFontsHidden) {
  test::TempDir temp;
  const auto svg_file = temp.path() / "plaat.svg";
  const auto config = temp.path() / "fonts.conf";
  std::ofstream(svg_file, std::ios::binary) << sample_svg();
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  // The reference picture is made in this process before the font configuration is replaced.
  const auto pixmap = rasterize_svg(sample_svg());
  ASSERT_TRUE(pixmap);

  ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
  // Where fc-list exists, it proves that the replaced configuration really hides the fonts;
  // otherwise the comparison below would show little.
  if (program_on_path("fc-list")) {
    const auto fonts = run_program({"fc-list"});
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->output, "") << "the system's fonts are not hidden";
  }
  for (const char* format : {"png", "jpg"}) {
    const auto out = temp.path() / (std::string("plaat.") + format);
    // A separate program does the drawing, so it starts with the changed environment and cannot
    // reuse fonts loaded earlier in this process.
    const auto run = run_program({VELMORAND_RENDER_SVG, svg_file.string(), format, out.string()});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exit_status, 0);
    const std::string here = std::string(format) == "png" ? *encode_png(*pixmap) : *encode_jpeg(*pixmap);
    EXPECT_TRUE(test::read_file(out) == here) << format;
  }
  ::unsetenv("FONTCONFIG_FILE");
}

TEST(SvgToPdf, PageInPointsWithTheCarriedFontEmbeddedAsASubset) {
  ASSERT_TRUE(program_on_path("pdfinfo") && program_on_path("pdffonts"))
      << "poppler-utils is not installed (scripts/setup installs it)";
  const auto pdf = convert_svg_to_pdf(sample_svg());
  ASSERT_TRUE(pdf) << pdf.error();
  const auto info = test::run_on_bytes({"pdfinfo"}, *pdf, "pdf");
  ASSERT_TRUE(info);
  // One SVG unit becomes one point here, without the doubling of the raster formats.
  EXPECT_NE(info->output.find("Page size:       160 x 100 pts"), std::string::npos) << info->output;
  EXPECT_NE(info->output.find("Pages:           1\n"), std::string::npos) << info->output;
  const auto fonts = test::run_on_bytes({"pdffonts"}, *pdf, "pdf");
  ASSERT_TRUE(fonts);
  // One font: a subset ("ABCDEF+" before its name) of the carried face, embedded.
  const std::string& listing = fonts->output;
  const auto at = listing.find("+Ubuntu-Light ");
  ASSERT_NE(at, std::string::npos) << listing;
  // Cuts the listing down to this font's own line, so that the flags of another font cannot
  // satisfy the check.
  const std::string line = listing.substr(at, listing.find('\n', at) - at);
  // The pdffonts columns for embedded and subset stand side by side, so two adjacent yes values
  // cover both.
  EXPECT_NE(line.find(" yes yes "), std::string::npos) << line;
  EXPECT_EQ(listing.find("+Ubuntu-Light ", at + 1), std::string::npos) << listing;
}

TEST(SvgRaster, RefusalsOfTheParserAndOfOversizedPictures) {
  // Only the start of the message is fixed; the parser's own explanation follows it.
  EXPECT_TRUE(rasterize_svg("<svg").error().starts_with("SVG lezen mislukt: "));
  EXPECT_TRUE(convert_svg_to_pdf("geen svg").error().starts_with("SVG lezen mislukt: "));
  // At two pixels a unit this picture would be 32768 pixels wide, and it is refused for that side
  // alone, although it is only 10 units high.
  EXPECT_EQ(
      rasterize_svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16384\" height=\"10\"/>").error(),
      "afbeelding te groot");
  // Each side fits, the whole does not: refused before any memory is taken.
  EXPECT_EQ(
      rasterize_svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16000\" height=\"16000\"/>").error(),
      "afbeelding te groot");
}

TEST(ExportView, AViewTooLargeToRasteriseIsStillWrittenAsSvgAndHtml) {
  testing::SampleView s;
  s.node(ElementType::Goal, "Links", {{0, 0}, {120, 60}});
  // The second node stretches the view to more than 40000 units, over 80000 pixels when
  // rasterised, while its content stays tiny. That shows that the limit belongs to the raster
  // formats and not to the view.
  s.node(ElementType::Goal, "Ver weg", {{40000, 0}, {40120, 60}});
  const ImFont& font = testing::carried_font();
  EXPECT_EQ(export_view(font, s.doc, 0, ExportFormat::Png).error(), "afbeelding te groot");
  EXPECT_EQ(export_view(font, s.doc, 0, ExportFormat::Jpg).error(), "afbeelding te groot");
  EXPECT_TRUE(export_view(font, s.doc, 0, ExportFormat::Svg));
  EXPECT_TRUE(export_view(font, s.doc, 0, ExportFormat::Html));
}

}  // namespace
}  // namespace vel
