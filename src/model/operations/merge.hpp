#pragma once

#include <cstddef>

#include "model/records.hpp"

namespace vel {

// Folds the merged element into the kept one: the kept element takes over the other's missing details, its
// relationships and its places in the views, and nothing refers to the merged element afterwards.
// Relationships that would become loops or repeats are dropped; views follow the repeat that remains. A moved
// relationship that the allowed-relationship table refuses for the kept element's kind is removed too, so
// that the document stays one that reads back; gives how many were removed so, for the status text.
std::size_t merge_elements(Document& doc, const Id& kept, const Id& merged);

}  // namespace vel
