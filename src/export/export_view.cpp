/*
 * Turns one view into the file bytes of the chosen format. The index and the format's own refusal
 * are checked first; then the structured formats go to their writers, while the picture formats
 * pass the size checks and are all made from one SVG text. Errors come back as messages in the
 * result. The note on a BPMN export is worked out separately from the document.
 */
#include "export/export_view.hpp"

#include "erd/sql_scripts.hpp"
#include "export/svg_raster.hpp"
#include "export/view_html.hpp"
#include "export/view_svg.hpp"
#include "interchange/ameff_writer.hpp"
#include "interchange/bpmn_export_context.hpp"
#include "interchange/bpmn_xml_writer.hpp"

namespace vel {

namespace {

using Bytes = Result<std::string>;

// The formats that are no picture of the view, each from its own writer.
Bytes structured_text(const Document& document, std::size_t view_index, ExportFormat format) {
  if (format == ExportFormat::Ameff) return write_ameff(document, view_index);
  if (format == ExportFormat::Sql) return view_sql_script(document.model, document.diagrams[view_index]);
  // BPMN is what remains after the tests above, so a new format that is no picture needs its own
  // test before this line.
  auto written = write_bpmn_xml(document, view_index);
  if (!written) return Bytes::failure(written.error());
  return std::move(written->text);
}

bool is_picture(ExportFormat format) {
  // The order of the enumerators matters here: picture formats must stand no later than Html, and
  // the others after it.
  return format <= ExportFormat::Html;
}

// PNG, JPG and PDF are made from the SVG text; the page embeds it.
Bytes picture_of(std::string svg, const Document& document, const Diagram& view, ExportFormat format) {
  if (format == ExportFormat::Svg) return svg;
  if (format == ExportFormat::Html) return view_html_page(document, view, svg);
  if (format == ExportFormat::Pdf) return convert_svg_to_pdf(svg);
  auto pixmap = rasterize_svg(svg);
  if (!pixmap) return Bytes::failure(pixmap.error());
  // PNG is the remaining case, just as BPMN is among the structured formats.
  return format == ExportFormat::Jpg ? encode_jpeg(*pixmap) : encode_png(*pixmap);
}

}  // namespace

Bytes export_view(const ImFont& font, const Document& document, std::size_t view_index, ExportFormat format) {
  // Comes first because the lines below index the diagrams without a check of their own.
  if (view_index >= document.diagrams.size()) return Bytes::failure("deze view bestaat niet");
  const Diagram& view = document.diagrams[view_index];
  if (auto refusal = export_format_refusal(format, view)) return Bytes::failure(*refusal);
  if (!is_picture(format)) return structured_text(document, view_index, format);
  // The size is judged before anything is drawn, so that a picture too large is refused at once.
  const auto frame = view_picture_frame(document, view);
  if (!frame) return Bytes::failure(std::string(empty_view_message));
  const bool raster = format == ExportFormat::Png || format == ExportFormat::Jpg;
  // The general limit holds for all pictures, the pixel limit only for PNG and JPG: an SVG or HTML
  // page may be larger than a pixmap could be.
  if (!picture_fits(*frame) || (raster && !raster_fits(frame->width, frame->height)))
    return Bytes::failure(std::string(picture_too_large_message));
  if (format == ExportFormat::Pdf && !pdf_page_fits(frame->width, frame->height))
    return Bytes::failure(std::string(pdf_page_too_large_message));
  return picture_of(view_svg(font, document, view, *frame), document, view, format);
}

std::optional<std::string> export_view_note(const Document& document, std::size_t view_index,
                                            ExportFormat format) {
  if (format != ExportFormat::Bpmn || view_index >= document.diagrams.size()) return std::nullopt;
  // The context is built anew rather than taken from the export, so the count matches the written
  // file only if the document has not changed in between.
  const std::size_t changed =
      build_bpmn_export_context(document, document.diagrams[view_index]).flows_as_association;
  if (changed == 0) return std::nullopt;
  return changed == 1 ? std::string("1 stroom als associatie geschreven")
                      : std::to_string(changed) + " stromen als associatie geschreven";
}

}  // namespace vel
