// Draws every symbol, shape and line of the painters at three zooms into one SVG in the build tree, so that a
// person can look at it, and checks that it is well-formed XML.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "export/svg_shapes.hpp"
#include "model/catalogue.hpp"
#include "paint/bpmn_shapes.hpp"
#include "paint/connection_painter.hpp"
#include "paint/dmn_shapes.hpp"
#include "paint/element_symbols.hpp"
#include "paint/view_symbols.hpp"
#include "ui/painter/painter_fixture.hpp"

namespace vel {
namespace {

// The gallery walks this list with a fixed count of 20 in rows of ten, so a kind added here also
// needs a larger count and perhaps another row in paint_gallery.
constexpr BpmnKind bpmn_kinds[] = {BpmnKind::Pool,
                                   BpmnKind::Lane,
                                   BpmnKind::Task,
                                   BpmnKind::UserTask,
                                   BpmnKind::ManualTask,
                                   BpmnKind::ServiceTask,
                                   BpmnKind::ScriptTask,
                                   BpmnKind::SubProcess,
                                   BpmnKind::CallActivity,
                                   BpmnKind::StartEvent,
                                   BpmnKind::IntermediateEvent,
                                   BpmnKind::EndEvent,
                                   BpmnKind::ExclusiveGateway,
                                   BpmnKind::ParallelGateway,
                                   BpmnKind::InclusiveGateway,
                                   BpmnKind::DataObject,
                                   BpmnKind::DataStore,
                                   BpmnKind::Message,
                                   BpmnKind::Group,
                                   BpmnKind::Annotation};

// Position matters here: the gallery sets one flag for the first entry and another for the second,
// and its loop runs to a fixed count of 7.
constexpr DmnKind dmn_kinds[] = {DmnKind::Decision,        DmnKind::InputData,       DmnKind::KnowledgeModel,
                                 DmnKind::KnowledgeSource, DmnKind::DecisionService, DmnKind::Group,
                                 DmnKind::Annotation};

// Counts through the kinds by number, which needs them to be numbered from zero without gaps.
// Access is expanded into its four variants and Association into undirected and directed, so the
// result has four entries more than there are kinds.
std::vector<RelationshipType> every_relationship_type() {
  std::vector<RelationshipType> out;
  for (int k = 0; k < relationship_kind_count; ++k) {
    const auto kind = static_cast<RelationshipKind>(k);
    if (kind == RelationshipKind::Access) {
      for (auto a : {AccessKind::Access, AccessKind::Read, AccessKind::Write, AccessKind::ReadWrite}) {
        out.push_back(RelationshipType::access_of(a));
      }
    } else if (kind == RelationshipKind::Association) {
      out.push_back(RelationshipType::association(false));
      out.push_back(RelationshipType::association(true));
    } else {
      out.push_back(RelationshipType::of(kind));
    }
  }
  return out;
}

using ConnectionPainter = void (*)(Painter&, RelationshipType, std::span<const Point>, bool, float, Colour,
                                   Colour);

// Paints one zoom's gallery with its top at y and returns the height it took.
float paint_gallery(ShapeRecorder& p, float y, float z) {
  // Each section below draws at y and then moves y past itself, so a new section only has to do
  // the same to fit in. The coordinates already include the zoom z.
  const float top = y;
  const Colour ink = black;
  auto label = [&](Point at, std::string_view text) {
    paint_text(p, at, p.layout_text(text, 9 * z, no_wrap, rgb(90, 90, 90), TextAlign::Left));
  };
  label({10, y}, "zoom " + svg_number(z));
  y += 16 * z;

  // Element symbols, in boxes the way the canvas frames them, with a wide one per row to show stretching.
  const float cell = 90 * z;
  // Twelve symbols a row: number 13 lands in column 1 of row 1. Each cell is 90 units wide, with a
  // box of 40 by 40 set in 20 from the left and the name beneath it.
  for (int i = 0; i < element_type_count; ++i) {
    const Point at{10 + static_cast<float>(i % 12) * cell, y + static_cast<float>(i / 12) * cell};
    const auto kind = all_element_types()[static_cast<std::size_t>(i)];
    paint_element_icon(p, kind, {{at.x + 20 * z, at.y}, {at.x + 60 * z, at.y + 40 * z}}, ink);
    label({at.x, at.y + 46 * z}, element_type_display_name(kind));
  }
  // Four rows are reserved whatever the number of symbols, which is room for 48.
  y += 4 * cell;
  paint_element_icon(p, ElementType::Capability, {{10, y}, {10 + 160 * z, y + 60 * z}}, ink);
  paint_element_icon(p, ElementType::Event, {{20 + 160 * z, y}, {20 + 320 * z, y + 60 * z}}, ink);
  paint_view_reference_icon(p, {{30 + 320 * z, y}, {30 + 380 * z, y + 60 * z}}, ink);
  // The folder symbol is drawn twice because its last argument selects between two states.
  paint_folder_icon(p, {{40 + 380 * z, y}, {40 + 440 * z, y + 60 * z}}, ink, false);
  paint_folder_icon(p, {{50 + 440 * z, y}, {50 + 500 * z, y + 60 * z}}, ink, true);
  y += 80 * z;

  // BPMN shapes.
  const float bw = 130 * z, bh = 80 * z;
  // Two rows of ten, each shape in a box of 130 by 80 units, with 10 units between columns and 20
  // between rows.
  for (int i = 0; i < 20; ++i) {
    const Point at{10 + static_cast<float>(i % 10) * (bw + 10 * z),
                   y + static_cast<float>(i / 10) * (bh + 20 * z)};
    paint_bpmn_shape(p, bpmn_kinds[i], {at, {at.x + bw, at.y + bh}}, ink);
  }
  y += 2 * (bh + 20 * z);

  // DMN nodes.
  for (int i = 0; i < 7; ++i) {
    // Steps of 150 units for boxes of 130 leave 20 between neighbours. The name is long for its
    // box, so the way a node fits its text shows as well.
    const Point at{10 + static_cast<float>(i) * 150 * z, y};
    paint_dmn_node(p, dmn_kinds[i], "Beslis over kredietaanvraag", {at, {at.x + 130 * z, at.y + 80 * z}},
                   i == 1, z, i == 0, ink);
  }
  y += 100 * z;

  // Lines: every relationship type in each notation's painter, with a corner in each.
  const std::pair<const char*, ConnectionPainter> painters[] = {{"ArchiMate", paint_connection},
                                                                {"BPMN", paint_bpmn_flow},
                                                                {"DMN", paint_dmn_connection},
                                                                {"Organigram", paint_org_connection}};
  const auto types = every_relationship_type();
  for (const auto& [name, paint] : painters) {
    label({10, y}, name);
    for (std::size_t i = 0; i < types.size(); ++i) {
      const float x = 90 * z + static_cast<float>(i) * 75 * z;
      // Goes 50 units to the right and then 36 down, so each line has one corner and its two ends
      // point in different directions.
      const Point line[] = {{x, y + 4 * z}, {x + 50 * z, y + 4 * z}, {x + 50 * z, y + 40 * z}};
      // Only the first line of each row gets the flag set, which puts both of its states in the
      // picture.
      paint(p, types[i], std::span<const Point>(line), i == 0, z, ink, white);
    }
    y += 55 * z;
  }
  return y - top;
}

TEST(SvgGallery, EverySymbolShapeAndLineIsWellFormedSvg) {
  // The recorder takes the place of a real painter: it keeps the shapes in the order they were
  // painted, and they are turned into SVG afterwards.
  ShapeRecorder recorder(testing::carried_font());
  float y = 10;
  // The height that comes back moves y down for the next zoom, with 20 units between galleries.
  // After the loop y is the height of the whole picture.
  for (float z : {0.5f, 1.0f, 2.0f}) y += paint_gallery(recorder, y, z) + 20;
  const int width = static_cast<int>(std::ceil(12 * 90 * 2 + 20));
  const int height = static_cast<int>(std::ceil(y));
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
                    " " + std::to_string(height) +
                    "\"><rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>";
  for (const Shape& s : recorder.shapes()) write_svg_shapes(svg, s);
  svg += "</svg>\n";
  // Written before the checks, so the picture can still be looked at when one of them fails.
  std::ofstream(VELMORAND_TEST_OUTPUT "/painter_gallery.svg", std::ios::binary) << svg;

  pugi::xml_document doc;
  // Parsing the finished text catches an unclosed tag or an unescaped character from any of the
  // shapes; on failure the message gives the offset in the text.
  const auto parsed = doc.load_string(svg.c_str());
  ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
  // Every element type has its name drawn at each of the three zooms. The count must be higher
  // than that, since the headings and the names of the painters add texts of their own.
  EXPECT_GT(doc.child("svg").select_nodes("text").size(), 3u * element_type_count);
  // A low bound rather than an exact count, so that a symbol can be redrawn with a few paths more
  // or less without breaking the test.
  EXPECT_GT(doc.child("svg").select_nodes("path").size(), 500u);
}

}  // namespace
}  // namespace vel
