#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/result.hpp"

typedef struct _RsvgHandle RsvgHandle;

namespace vel {

struct RsvgHandleRelease {
  void operator()(RsvgHandle* handle) const;
};

// An SVG text parsed for drawing, with its size in SVG units.
struct SvgTree {
  std::unique_ptr<RsvgHandle, RsvgHandleRelease> handle;
  double width = 0;
  double height = 0;
};

struct FreePixels {
  void operator()(unsigned char* pixels) const { std::free(pixels); }
};

// Pixels in the drawing library's native form: 32 bits each, alpha premultiplied, in the machine's byte
// order (blue, green, red, alpha in memory on little-endian machines); rows `stride` bytes apart.
struct Pixmap {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::unique_ptr<unsigned char, FreePixels> pixels;
};

// The tree of the SVG text, its text set in the carried font only; fails with "SVG lezen mislukt: {}".
Result<SvgTree> parse_svg_tree(std::string_view svg);

// Whether a picture of this size in SVG units can be held as pixels at 2 pixels per unit.
bool raster_fits(double width, double height);

// The picture at 2 pixels per SVG unit; "afbeelding te groot" when so many pixels cannot be held, checked
// before anything is allocated.
Result<Pixmap> rasterize_svg(std::string_view svg);

// The file bytes of the pixmap: PNG (8-bit RGBA, straight alpha), JPEG (8-bit RGB, quality 92; alpha is
// dropped, so the pixmap should be opaque).
Result<std::string> encode_png(const Pixmap& pixmap);
Result<std::string> encode_jpeg(const Pixmap& pixmap);

inline constexpr std::string_view pdf_page_too_large_message = "PDF maken mislukt: pagina te groot";

// Whether a picture of this size in SVG units fits on one PDF page at one point per unit.
bool pdf_page_fits(double width, double height);

// A one-page PDF of the SVG, one SVG unit to one point, its text embedded as text in a subset of the
// carried font; refused before anything is drawn when the page would be larger than a PDF page may be.
Result<std::string> convert_svg_to_pdf(std::string_view svg);

}  // namespace vel
