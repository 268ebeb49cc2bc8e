#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vel {

struct Document;

// The ArchiMate Exchange Format text of the document: the model form (every element, relationship and view,
// and the views tree as organizations) when no view position is given, else the view form of that view (its
// elements, the relationships it draws or nests, and only that view). Never fails.
std::string write_ameff(const Document& doc, std::optional<std::size_t> view_position = std::nullopt);

}  // namespace vel
