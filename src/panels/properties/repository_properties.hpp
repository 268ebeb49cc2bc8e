#pragma once

#include <cstddef>

#include "model/records.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {

// With several elements selected: how many, and what can be done with them together.
void show_several_items_properties(std::size_t count);

struct RepositoryPropertiesOutcome {
  bool delete_view = false;  // "View verwijderen" was clicked
  FieldEdit model_name;
  FieldEdit view_name;
};

// With nothing selected: the repository's name, the active view's name and "View verwijderen", enabled while
// the document has two views or more.
RepositoryPropertiesOutcome show_repository_properties(Document& document, std::size_t active_view);

}  // namespace vel
