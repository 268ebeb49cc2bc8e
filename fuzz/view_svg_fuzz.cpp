// The SVG writer on every view of a document read from any text: each picture whose size can be written is
// well-formed XML, made in bounded time and memory (the dashes of all lines are bounded, sides never cast
// unchecked). Seed corpus: the document fixtures.
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

#include "../tests/ui/painter/painter_fixture.hpp"
#include "document/document_reader.hpp"
#include "export/view_svg.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto read = vel::parse_document(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.ok()) return 0;
  for (const vel::Diagram& view : read->diagrams) {
    auto svg = vel::view_svg(vel::testing::carried_font(), *read, view);
    if (!svg.ok()) continue;
    pugi::xml_document xml;
    if (!xml.load_buffer(svg->data(), svg->size())) __builtin_trap();
  }
  return 0;
}
