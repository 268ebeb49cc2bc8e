// Turns an SVG file into a PNG, JPG or PDF file in a process of its own, so that a test can run it with the
// system's fonts hidden. Usage: render_svg <svg file> png|jpg|pdf <output file>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "export/svg_raster.hpp"

namespace {

vel::Result<std::string> render(const std::string& svg, const std::string& format) {
  if (format == "pdf") return vel::convert_svg_to_pdf(svg);
  auto pixmap = vel::rasterize_svg(svg);
  if (!pixmap) return vel::Result<std::string>::failure(pixmap.error());
  return format == "jpg" ? vel::encode_jpeg(*pixmap) : vel::encode_png(*pixmap);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: render_svg <svg file> png|jpg|pdf <output file>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto bytes = render(svg, argv[2]);
  if (!bytes) {
    std::cerr << bytes.error() << "\n";
    return 1;
  }
  std::ofstream(argv[3], std::ios::binary) << *bytes;
  return 0;
}
