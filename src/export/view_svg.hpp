#pragma once

#include <optional>
#include <string>

#include "model/records.hpp"

struct ImFont;

namespace vel {

// The view as the canvas draws it, at zoom 1 in black ink on white, with a margin of 20 units around its
// content; none for a view with nothing on it. Text is laid out by the font, as on the canvas.
std::optional<std::string> view_svg(const ImFont& font, const Document& document, const Diagram& view);

}  // namespace vel
