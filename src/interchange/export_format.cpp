/*
 * Describes the export formats, gives the reason why a format does not suit a notation, and makes
 * file names out of free text. Labels and extensions come from one table indexed by the value of
 * the format. A refusal is a text for the user, and no value means the export may go ahead.
 */
#include "interchange/export_format.hpp"

#include <glib.h>

#include "model/records.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

struct FormatRow {
  std::string_view label;
  std::string_view extension;
};

// The rows must stand in the order of ExportFormat, as its value is the index. A missing row would
// compile and leave an empty label and extension at the end.
constexpr std::array<FormatRow, export_format_count> format_rows = {{
    {"PNG-afbeelding", "png"},
    {"JPG-afbeelding", "jpg"},
    {"SVG-afbeelding", "svg"},
    {"PDF-document", "pdf"},
    {"HTML-pagina", "html"},
    {"ArchiMate Exchange (AMEFF)", "xml"},
    {"SQL (ERD)", "sql"},
    {"BPMN 2.0 XML", "bpmn"},
}};

// Relies on the formats being numbered from 0 without gaps.
constexpr std::array<ExportFormat, export_format_count> make_all_formats() {
  std::array<ExportFormat, export_format_count> all{};
  for (int i = 0; i < export_format_count; ++i) all[i] = static_cast<ExportFormat>(i);
  return all;
}
constexpr auto all_formats = make_all_formats();

bool is_refused_file_name_char(gunichar c) {
  switch (c) {
    case '"':
    case '*':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '\\':
    case '|':
      return true;
    default:
      // Control characters: 0 to 31, and 127 to 159, of which those from 128 on take two bytes in
      // UTF-8.
      return c <= 31 || (c >= 127 && c <= 159);
  }
}

std::string_view trim_dots(std::string_view text) {
  while (!text.empty() && text.front() == '.') text.remove_prefix(1);
  while (!text.empty() && text.back() == '.') text.remove_suffix(1);
  return text;
}

}  // namespace

const std::array<ExportFormat, export_format_count>& all_export_formats() {
  return all_formats;
}

std::string_view export_format_label(ExportFormat format) {
  return format_rows[static_cast<int>(format)].label;
}

std::string_view export_format_extension(ExportFormat format) {
  return format_rows[static_cast<int>(format)].extension;
}

std::optional<std::string> export_format_refusal(ExportFormat format, Notation notation) {
  // Comes first, so a RACI view gets this advice for SQL and BPMN as well.
  if (notation == Notation::Raci) return "Een RACI-view exporteer je als CSV via Repository → RACI-matrix…";
  if (format == ExportFormat::Sql && notation != Notation::Erd) return "SQL kan alleen vanuit een ERD-view.";
  if (format == ExportFormat::Bpmn && notation != Notation::Bpmn)
    return "BPMN 2.0 XML kan alleen vanuit een BPMN-view.";
  return std::nullopt;
}

std::optional<std::string> export_format_refusal(ExportFormat format, const Diagram& view) {
  return export_format_refusal(format, view.notation);
}

std::string sanitize_file_name_chars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char* at = text.data() + i;
    // An ASCII byte is a whole character and needs no decoding: "a/b:c" becomes "a-b-c".
    if (static_cast<unsigned char>(*at) < 0x80) {
      out += is_refused_file_name_char(static_cast<unsigned char>(*at)) ? '-' : *at;
      ++i;
      continue;
    }
    // GLib returns -1 for an invalid sequence and -2 for one cut off by the end of the text.
    gunichar c = g_utf8_get_char_validated(at, static_cast<gssize>(text.size() - i));
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      out += text[i++];  // invalid UTF-8 passes through unchanged
      continue;
    }
    auto length = static_cast<std::size_t>(g_utf8_next_char(at) - at);
    if (is_refused_file_name_char(c)) {
      out += '-';
    } else {
      out.append(at, length);
    }
    i += length;
  }
  return out;
}

std::string safe_file_name(std::string_view text) {
  std::string sanitized = sanitize_file_name_chars(text);
  // Trimming dots can bare new spaces, hence the second trim: ".. plan ." becomes " plan " and
  // then "plan". The result is a view into sanitized, so it is copied on return. A text of dots
  // alone ends up empty and gives "view".
  std::string_view name = unicode_trim(trim_dots(unicode_trim(sanitized)));
  if (name.empty()) return "view";
  return std::string(name);
}

}  // namespace vel
