#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/app_state.hpp"

namespace vel::test {

// What the lists an application keeps follow besides the document: the notation, the search, the selection
// and the active view, with the document's revision.
struct ListsInputs {
  std::uint64_t revision = 0;
  Notation notation{};
  std::optional<std::string> search;  // the query and the type filter of the open search
  Selection selection;
  std::size_t active_view = 0;
  friend bool operator==(const ListsInputs&, const ListsInputs&) = default;
};

ListsInputs lists_inputs(const AppState& state);

// The lists the application keeps between frames (the repository's groups and the search's hits, the views
// tree's order, the RACI matrix's parties, activities and cells, the view names, the relation rows of the
// selected element with the relationships by end, the views by element and the owners the owner field
// offers, the elements of the active view) equal lists gathered afresh from the document as it is; each is
// compared only when what it follows changed since `before` (all of them without it). To be called after a
// frame that changed nothing, whose start brought the lists in line.
void expect_kept_lists_fresh(AppState& state, const ListsInputs* before);

}  // namespace vel::test
