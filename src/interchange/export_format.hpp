#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/catalogue.hpp"

namespace vel {

struct Diagram;

// The formats one view can be written in, in the order of every export menu.
enum class ExportFormat : std::uint8_t { Png, Jpg, Svg, Pdf, Html, Ameff, Sql, Bpmn };
inline constexpr int export_format_count = 8;

const std::array<ExportFormat, export_format_count>& all_export_formats();
// Menu entry and file-dialog filter name.
std::string_view export_format_label(ExportFormat format);
// File extension without the dot.
std::string_view export_format_extension(ExportFormat format);

// Why the view may not go to the format, or none when it may. Only the view's notation counts.
std::optional<std::string> export_format_refusal(ExportFormat format, Notation notation);
std::optional<std::string> export_format_refusal(ExportFormat format, const Diagram& view);

// Replaces the characters that file systems refuse (and control characters) with "-".
std::string sanitize_file_name_chars(std::string_view text);
// A name that serves as a file or folder name everywhere: sanitised, trimmed of blanks and of dots at both
// ends; "view" when nothing is left.
std::string safe_file_name(std::string_view text);

}  // namespace vel
