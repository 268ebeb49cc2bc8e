#pragma once

#include "model/records.hpp"

namespace vel {

// Folds the merged element into the kept one: the kept element takes over the other's missing details, its
// relationships and its places in the views, and nothing refers to the merged element afterwards.
// Relationships that would become loops or repeats are dropped; views follow the repeat that remains.
void merge_elements(Document& doc, const Id& kept, const Id& merged);

}  // namespace vel
