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
using StructuredWriter = Bytes (*)(const Document& document, std::size_t view_index);

// The writers of the formats that are no picture of the view. A format without one is not offered.
StructuredWriter structured_writer(ExportFormat format) {
  switch (format) {
    case ExportFormat::Ameff:
      return [](const Document& document, std::size_t view_index) -> Bytes {
        return write_ameff(document, view_index);
      };
    case ExportFormat::Sql:
      return [](const Document& document, std::size_t view_index) -> Bytes {
        return view_sql_script(document.model, document.diagrams[view_index]);
      };
    case ExportFormat::Bpmn:
      return [](const Document& document, std::size_t view_index) -> Bytes {
        auto written = write_bpmn_xml(document, view_index);
        if (!written) return Bytes::failure(written.error());
        return std::move(written->text);
      };
    default:
      return nullptr;
  }
}

bool is_picture(ExportFormat format) {
  return format <= ExportFormat::Html;
}

// PNG, JPG and PDF are made from the SVG text; the page embeds it.
Bytes picture_of(std::string svg, const Document& document, const Diagram& view, ExportFormat format) {
  if (format == ExportFormat::Svg) return svg;
  if (format == ExportFormat::Html) return view_html_page(document, view, svg);
  if (format == ExportFormat::Pdf) return convert_svg_to_pdf(svg);
  auto pixmap = rasterize_svg(svg);
  if (!pixmap) return Bytes::failure(pixmap.error());
  return format == ExportFormat::Jpg ? encode_jpeg(*pixmap) : encode_png(*pixmap);
}

}  // namespace

bool export_format_available(ExportFormat format) {
  return is_picture(format) || structured_writer(format) != nullptr;
}

Bytes export_view(const ImFont& font, const Document& document, std::size_t view_index, ExportFormat format) {
  if (view_index >= document.diagrams.size()) return Bytes::failure("deze view bestaat niet");
  const Diagram& view = document.diagrams[view_index];
  if (auto refusal = export_format_refusal(format, view)) return Bytes::failure(*refusal);
  if (!is_picture(format)) {
    const StructuredWriter writer = structured_writer(format);
    if (!writer) return Bytes::failure("dit formaat kan nog niet geëxporteerd worden");
    return writer(document, view_index);
  }
  auto svg = view_svg(font, document, view);
  if (!svg) return Bytes::failure(std::string(empty_view_message));
  return picture_of(std::move(*svg), document, view, format);
}

std::optional<std::string> export_view_note(const Document& document, std::size_t view_index,
                                            ExportFormat format) {
  if (format != ExportFormat::Bpmn || view_index >= document.diagrams.size()) return std::nullopt;
  const std::size_t changed =
      build_bpmn_export_context(document, document.diagrams[view_index]).flows_as_association;
  if (changed == 0) return std::nullopt;
  return changed == 1 ? std::string("1 stroom als associatie geschreven")
                      : std::to_string(changed) + " stromen als associatie geschreven";
}

}  // namespace vel
