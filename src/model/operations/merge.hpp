#pragma once

#include <cstddef>

#include "model/document_revision.hpp"
#include "model/records.hpp"

namespace vel {

// Folds the merged element into the kept one: the kept element takes over the other's missing details, its
// relationships and its places in the views, and nothing refers to the merged element afterwards.
// Relationships that would become loops or repeats are dropped; views follow the repeat that remains. A moved
// relationship that the allowed-relationship table refuses for the kept element's kind is removed too, so
// that the document stays one that reads back.
struct MergeOutcome {
  std::size_t refused = 0;  // relationships removed since the table refuses them, for the status text
  // The kept and the merged element, the elements whose columns referred to the merged one, and every
  // relationship that touched it; nothing when nothing merged.
  DocumentChange change;
};
MergeOutcome merge_elements(Document& doc, const Id& kept, const Id& merged);

}  // namespace vel
