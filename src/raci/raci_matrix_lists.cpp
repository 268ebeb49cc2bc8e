/*
 * Supplies the RACI matrix with its rows, columns and cells. RaciMatrixCache rebuilds all three
 * together when its key differs, and the filter then narrows a list of activities using the same
 * cell index. refresh must have succeeded once before cells() is called, since that dereferences
 * an optional.
 */
#include "raci/raci_matrix_lists.hpp"

#include <algorithm>

#include "model/text/unicode.hpp"

namespace vel {

std::vector<Id> filter_raci_matrix_rows(std::span<const Id> activities, const Model& model,
                                        std::string_view needle, bool only_filled,
                                        std::span<const Id> parties, const RaciCellIndex& cells) {
  const IdSet shown = only_filled ? IdSet(parties.begin(), parties.end()) : IdSet();
  auto filled = [&](const Id& activity) {
    const auto row = cells.row(activity);
    // Any cell in the row will do, including an unlettered Assignment, as long as its party is
    // among those given.
    return std::any_of(row.begin(), row.end(), [&](const auto& cell) { return shown.contains(cell.first); });
  };
  std::vector<Id> kept;
  for (const Id& activity : activities) {
    const Element* e = find_element(model, activity);
    if (!e) continue;
    if (!needle.empty() && unicode_lower(e->name).find(needle) == std::string::npos) continue;
    if (only_filled && !filled(activity)) continue;
    kept.push_back(activity);
  }
  return kept;
}

void RaciMatrixCache::refresh(const Model& model, std::uint64_t revision) {
  // Addresses and sizes join the revision so that another model with an equal revision is still
  // noticed.
  const Key key{revision, model.elements.data(), model.elements.size(), model.relationships.data(),
                model.relationships.size()};
  if (key_ == key) return;
  // Keyed only once whole: a build that runs out of memory is done again at the next call.
  key_.reset();
  ++generation_;
  cells_.emplace(model);
  parties_ = build_raci_matrix_list(model.elements, {ElementType::BusinessActor, ElementType::Role});
  activities_ = build_raci_matrix_list(model.elements, {ElementType::Process, ElementType::Function});
  key_ = key;
}

}  // namespace vel
