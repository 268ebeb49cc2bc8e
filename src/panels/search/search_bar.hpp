#pragma once

#include <cstddef>
#include <optional>

#include "panels/search/search.hpp"

namespace vel {

// What the user asked of the search bar in one frame.
struct SearchBarRequests {
  std::optional<int> step;  // -1, 0 or +1
  bool close = false;
};

// What the user asked of the replace bar in one frame.
struct ReplaceBarRequests {
  bool replace_one = false;
  bool replace_all = false;
};

// One row: the query field, the type chooser, the buttons to the previous and next hit, the hit counts
// while the search is active, and the close button at the right end. Enter and Shift+Enter in the query
// field step forward and back, and the field keeps the keyboard.
SearchBarRequests show_search_bar(SearchState& search, std::size_t view_hit_count, std::size_t model_count);

// The second row while a replacement is present: its field and the two replace buttons.
ReplaceBarRequests show_replace_bar(SearchState& search, std::size_t view_hit_count, std::size_t model_count);

// The items of the type chooser: all types, then each layer followed by its types; a choice replaces the
// filter and answers true.
bool show_search_type_menu(SearchTypeFilter& filter);

}  // namespace vel
