#pragma once

#include <cstddef>
#include <string>

#include "model/records.hpp"
#include "settings/template.hpp"

namespace vel {

// The new view's position in the document's views, and how many of the template's relationships the
// allowed-relationship table refused (they were left out).
struct AppliedTemplate {
  std::size_t view = 0;
  std::size_t refused = 0;
};

// Appends a new ArchiMate view made from the template, with new elements and relationships of its own. A
// node keeps a container only through a created nesting relationship from its parent; containments that would
// form a cycle are cut, so a damaged stored template cannot make a view whose nesting never ends.
AppliedTemplate apply_template(const Template& t, Document& doc, std::string view_name);

// A template of the view's nodes, connections and layout, under the name and description trimmed of white
// space. Connections whose relationship or ends are missing from the view are left out.
Template template_from_view(const Document& doc, const Diagram& view, std::string_view name,
                            std::string_view description);

}  // namespace vel
