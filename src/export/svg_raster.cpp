/*
 * Parses SVG text with librsvg and draws it with cairo, either into pixels in memory, which are
 * then encoded as PNG or JPEG, or straight onto a PDF page. Both ways begin with parse_svg_tree,
 * which sets the thread's font map before it reads the text, and both draw through render_tree.
 * Sizes are checked before a surface is made. A Pixmap owns its pixels and the cairo surfaces only
 * borrow them, so a surface must not be used after its pixmap is gone.
 */
#include "export/svg_raster.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "export/carried_font_map.hpp"

namespace vel {

namespace {

constexpr double pixels_per_unit = 2;
// The drawing library refuses image sides above this many pixels and images above INT_MAX bytes.
constexpr double max_pixmap_side = 32767;
constexpr int jpeg_quality = 92;

// The side in pixels of a side in SVG units: whole units, at least one, at 2 pixels each.
double pixel_side(double units) {
  // 100.2 units become 101 and then 202 pixels, and 0 units become 2 pixels. The outer rounding
  // has work to do only if the scale is not a whole number.
  return std::ceil(std::max(1.0, std::ceil(units)) * pixels_per_unit);
}
// The largest side of a page that PDF readers must show, in points (200 inches).
constexpr double max_pdf_page_side = 14400;
// Parts of a PDF page that must be rasterised get 1.5 pixels per point.
constexpr double pdf_fallback_dpi = 72 * 1.5;

// Makes a deleter without state out of a C destroy function, so that the cairo objects below are
// released on each early return.
template <class T, void (*destroy)(T*)>
struct Releaser {
  void operator()(T* p) const { destroy(p); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_t, cairo_surface_destroy>>;
using Cairo = std::unique_ptr<cairo_t, Releaser<cairo_t, cairo_destroy>>;

// Takes over the error and frees it, so the caller must not touch it afterwards; without an error
// the text is a general one.
std::string error_text(GError* error) {
  std::string text = error ? error->message : "onbekende fout";
  if (error) g_error_free(error);
  return text;
}

// The drawing library's failures in the words of the messages.
std::string drawing_reason(cairo_status_t status) {
  switch (status) {
    case CAIRO_STATUS_NO_MEMORY:
      return "onvoldoende geheugen";
    case CAIRO_STATUS_INVALID_SIZE:
      return "afmetingen te groot";
    case CAIRO_STATUS_WRITE_ERROR:
      return "schrijffout";
    case CAIRO_STATUS_FONT_TYPE_MISMATCH:
    case CAIRO_STATUS_USER_FONT_ERROR:
    case CAIRO_STATUS_FREETYPE_ERROR:
      return "lettertype onbruikbaar";
    default:
      return "tekenfout " + std::to_string(static_cast<int>(status));
  }
}

// Cairo hands over its output in pieces, so each call appends to the string that the closure
// points to. The PNG and the PDF writer both use it.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws the whole tree into the context, scaled to the viewport.
Status render_tree(const SvgTree& tree, cairo_t* cr) {
  // The viewport is in SVG units; any enlargement comes from the scale that the caller has set on
  // the context, which is 2 for pixels and none for PDF.
  const RsvgRectangle viewport{0, 0, tree.width, tree.height};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(tree.handle.get(), cr, &viewport, &error))
    return fail("SVG lezen mislukt: " + error_text(error));
  return ok_status();
}

}  // namespace

// Defined here because the header only declares the handle type and does not include GLib.
void RsvgHandleRelease::operator()(RsvgHandle* handle) const {
  g_object_unref(handle);
}

Result<SvgTree> parse_svg_tree(std::string_view svg) {
  // The default font map belongs to a thread, so it is set on the thread that parses;
  // rasterize_svg and convert_svg_to_pdf go on to draw on that same thread.
  if (Status font = use_carried_font_map(); !font)
    return Result<SvgTree>::failure("SVG lezen mislukt: " + font.error());
  GError* error = nullptr;
  SvgTree tree;
  tree.handle.reset(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!tree.handle) return Result<SvgTree>::failure("SVG lezen mislukt: " + error_text(error));
  // Sizes that cannot be turned into pixels, such as percentages, are refused, because the page or
  // pixmap takes its size from here.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(tree.handle.get(), &tree.width, &tree.height))
    return Result<SvgTree>::failure("SVG lezen mislukt: de afbeelding heeft geen afmetingen");
  return tree;
}

bool raster_fits(double width, double height) {
  const double columns = pixel_side(width);
  const double rows = pixel_side(height);
  // The product is worked out in doubles, so it cannot overflow before the comparison. A picture
  // of 10000 by 10000 units takes 20000 x 4 x 20000 = 1.6 billion bytes and fits; one of 12000 by
  // 12000 takes 2.3 billion and does not, though its sides are within the limit.
  return columns <= max_pixmap_side && rows <= max_pixmap_side && columns * 4 * rows <= INT_MAX;
}

bool pdf_page_fits(double width, double height) {
  return width <= max_pdf_page_side && height <= max_pdf_page_side;
}

Result<Pixmap> rasterize_svg(std::string_view svg) {
  auto tree = parse_svg_tree(svg);
  if (!tree) return Result<Pixmap>::failure(tree.error());
  // Judged by the size read from the SVG itself, whatever the caller checked before. It also keeps
  // the conversions to int below in range.
  if (!raster_fits(tree->width, tree->height)) return Result<Pixmap>::failure("afbeelding te groot");
  const double width = pixel_side(tree->width);
  const double height = pixel_side(tree->height);
  Pixmap pixmap;
  pixmap.width = static_cast<int>(width);
  pixmap.height = static_cast<int>(height);
  // Cairo must choose the row length, since it accepts foreign memory only with the alignment it
  // wants; it gives -1 for a width it cannot handle.
  pixmap.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixmap.width);
  const auto bytes = static_cast<std::size_t>(pixmap.stride) * static_cast<std::size_t>(pixmap.height);
  if (pixmap.stride <= 0 || bytes > INT_MAX) return Result<Pixmap>::failure("afbeelding te groot");
  // Zeroed memory is a fully transparent picture to start from. It has to come from the malloc
  // family, because the pixmap releases it with free.
  pixmap.pixels.reset(static_cast<unsigned char*>(std::calloc(bytes, 1)));
  if (!pixmap.pixels) return Result<Pixmap>::failure("afbeelding te groot");

  // Declared after the pixmap, so that an early return destroys the surface before the memory it
  // draws into.
  CairoSurface surface(cairo_image_surface_create_for_data(pixmap.pixels.get(), CAIRO_FORMAT_ARGB32,
                                                           pixmap.width, pixmap.height, pixmap.stride));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return Result<Pixmap>::failure("afbeelding te groot");
  Cairo cr(cairo_create(surface.get()));
  cairo_scale(cr.get(), pixels_per_unit, pixels_per_unit);
  if (Status drawn = render_tree(*tree, cr.get()); !drawn) return Result<Pixmap>::failure(drawn.error());
  // The context is let go and the surface flushed, so that all drawing has reached the memory
  // before others read it directly.
  cr.reset();
  cairo_surface_flush(surface.get());
  return pixmap;
}

Result<std::string> encode_png(const Pixmap& pixmap) {
  // A surface laid over the pixmap's own memory; the pixels are not copied.
  CairoSurface surface(cairo_image_surface_create_for_data(pixmap.pixels.get(), CAIRO_FORMAT_ARGB32,
                                                           pixmap.width, pixmap.height, pixmap.stride));
  std::string png;
  // Cairo returns a surface in an error state rather than null, so the status tells whether it can
  // be used.
  cairo_status_t status = cairo_surface_status(surface.get());
  if (status == CAIRO_STATUS_SUCCESS)
    status = cairo_surface_write_to_png_stream(surface.get(), append_bytes, &png);
  if (status != CAIRO_STATUS_SUCCESS)
    return Result<std::string>::failure("PNG maken mislukt: " + drawing_reason(status));
  return png;
}

Result<std::string> encode_jpeg(const Pixmap& pixmap) {
  // The native order of 32-bit pixels: blue first in memory on little-endian machines, alpha first else.
  constexpr int pixel_format = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;
  tjhandle encoder = tjInitCompress();
  if (!encoder)
    return Result<std::string>::failure(std::string("JPG maken mislukt: ") + tjGetErrorStr2(nullptr));
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 the library allocates the output itself. 4:4:4 sampling keeps
  // colour at full resolution, which keeps thin coloured lines and small text from smearing.
  const int failed = tjCompress2(encoder, pixmap.pixels.get(), pixmap.width, pixmap.stride, pixmap.height,
                                 pixel_format, &jpeg, &size, TJSAMP_444, jpeg_quality, 0);
  // Both the bytes and the error text are copied into the result here, since the buffer and the
  // encoder that hold them are released next.
  Result<std::string> out =
      failed ? Result<std::string>::failure(std::string("JPG maken mislukt: ") + tjGetErrorStr2(encoder))
             : Result<std::string>(std::string(reinterpret_cast<const char*>(jpeg), size));
  tjFree(jpeg);
  tjDestroy(encoder);
  return out;
}

Result<std::string> convert_svg_to_pdf(std::string_view svg) {
  auto tree = parse_svg_tree(svg);
  if (!tree) return Result<std::string>::failure(tree.error());
  if (!pdf_page_fits(tree->width, tree->height))
    return Result<std::string>::failure(std::string(pdf_page_too_large_message));
  // Must be declared before the surface: cairo may still write into it while the surface is being
  // destroyed on an early return.
  std::string pdf;
  CairoSurface surface(cairo_pdf_surface_create_for_stream(append_bytes, &pdf, tree->width, tree->height));
  auto failure = [](cairo_status_t status) {
    return Result<std::string>::failure("PDF maken mislukt: " + drawing_reason(status));
  };
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return failure(cairo_surface_status(surface.get()));
  cairo_surface_set_fallback_resolution(surface.get(), pdf_fallback_dpi, pdf_fallback_dpi);
  Cairo cr(cairo_create(surface.get()));
  if (Status drawn = render_tree(*tree, cr.get()); !drawn) return Result<std::string>::failure(drawn.error());
  cr.reset();
  // Finishing writes out what remains of the document, so the string is a complete PDF only after
  // this call, and a late failure shows only in the status read after it.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return failure(cairo_surface_status(surface.get()));
  return pdf;
}

}  // namespace vel
