#include "panels/element_lists.hpp"

#include <utility>

namespace vel {

PreparedElementLists prepare_element_lists(std::span<const Element> elements) {
  PreparedElementLists prepared;
  prepared.texts.rebuild(elements);
  prepared.groups = gather_repository_groups(prepared.texts, elements);
  return prepared;
}

void ElementLists::adopt(PreparedElementLists prepared, std::uint64_t revision) {
  texts_ = std::move(prepared.texts);
  repository_.adopt(std::move(prepared.groups));
  seen_ = revision;
  adopted_ = true;
}

// After an adoption the search's hits are of other elements, and the repository's groups are picked anew
// from the adopted ones, moved on by what changed since.
void ElementLists::refresh(const Model& model, const DocumentRevision& revision, Notation notation,
                           const SearchState* search) {
  PositionShift shift;
  if (seen_ != revision.value()) {
    shift = texts_.follow(model, revision.changes_since(seen_));
    seen_ = revision.value();
  }
  if (std::exchange(adopted_, false)) {
    shift.any = true;
    results_.follow(search, texts_, PositionShift{.any = true, .rebuilt = true});
    repository_.follow(texts_, model.elements, shift, notation,
                       repository_filter_active(search) ? &results_ : nullptr);
    return;
  }
  results_.follow(search, texts_, shift);
  repository_.follow(texts_, model.elements, shift, notation,
                     repository_filter_active(search) ? &results_ : nullptr);
}

}  // namespace vel
