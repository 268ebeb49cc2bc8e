#pragma once

#include <string>
#include <string_view>

#include "model/records.hpp"

namespace vel {

// A page with the view's picture (its SVG text) and tables of the elements and relationships it shows.
std::string view_html_page(const Document& document, const Diagram& view, std::string_view svg);

}  // namespace vel
