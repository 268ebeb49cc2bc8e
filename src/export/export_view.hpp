#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "export/view_svg.hpp"
#include "interchange/export_format.hpp"
#include "model/records.hpp"
#include "model/result.hpp"

struct ImFont;

namespace vel {

// The file bytes of the view at the index in the format, or the message that says why there are none:
// "deze view bestaat niet", the format's refusal, "de view is leeg" for a picture of a view without
// content, or the message of the writer. Pictures lay out their text with the font, as the canvas does.
Result<std::string> export_view(const ImFont& font, const Document& document, std::size_t view_index,
                                ExportFormat format);

// What the status text adds after a successful export of the view: for BPMN 2.0 XML, how many flows were
// written as associations because BPMN does not allow them where they stand.
std::optional<std::string> export_view_note(const Document& document, std::size_t view_index,
                                            ExportFormat format);

}  // namespace vel
