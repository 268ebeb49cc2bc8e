/*
 * Brings the texts up to date first, as both the search results and the repository follow them
 * with the same shift; the results go before the repository, which may filter by them.
 */
#include "panels/element_lists.hpp"

namespace vel {

void ElementLists::refresh(const Model& model, const DocumentRevision& revision, Notation notation,
                           const SearchState* search) {
  PositionShift shift;
  if (seen_ != revision.value()) {
    shift = texts_.follow(model, revision.changes_since(seen_));
    seen_ = revision.value();
  }
  results_.follow(search, texts_, shift);
  repository_.follow(texts_, model.elements, shift, notation,
                     repository_filter_active(search) ? &results_ : nullptr);
}

}  // namespace vel
