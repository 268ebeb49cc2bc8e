#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace vel::test {

// One <text> element of an SVG picture: its place and its characters.
struct SvgText {
  double x = 0;
  double y = 0;
  std::string text;
};

// The <text> elements of the picture in document order, also those inside groups.
inline std::vector<SvgText> svg_texts(const std::string& svg) {
  std::vector<SvgText> out;
  pugi::xml_document doc;
  if (!doc.load_buffer(svg.data(), svg.size())) return out;
  for (const pugi::xpath_node& found : doc.select_nodes("//text")) {
    const pugi::xml_node node = found.node();
    out.push_back({node.attribute("x").as_double(), node.attribute("y").as_double(), node.child_value()});
  }
  return out;
}

}  // namespace vel::test
