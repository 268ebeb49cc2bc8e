#include "raci/raci_matrix_lists.hpp"

#include <algorithm>

#include "model/text/unicode.hpp"

namespace vel {

std::vector<Id> filter_raci_matrix_rows(std::span<const Id> activities, const Model& model,
                                        std::string_view needle, bool only_filled,
                                        std::span<const Id> parties, const RaciCellIndex& cells) {
  std::vector<Id> kept;
  for (const Id& activity : activities) {
    const Element* e = find_element(model, activity);
    if (!e) continue;
    if (!needle.empty() && unicode_lower(e->name).find(needle) == std::string::npos) continue;
    if (only_filled && std::none_of(parties.begin(), parties.end(),
                                    [&](const Id& party) { return cells.cell(party, activity).has_value(); }))
      continue;
    kept.push_back(activity);
  }
  return kept;
}

void RaciMatrixCache::refresh(const Model& model, std::uint64_t revision) {
  const Key key{revision, model.elements.data(), model.elements.size(), model.relationships.data(),
                model.relationships.size()};
  if (key_ == key) return;
  key_ = key;
  cells_.emplace(model);
  parties_ = build_raci_matrix_list(model.elements, {ElementType::BusinessActor, ElementType::Role});
  activities_ = build_raci_matrix_list(model.elements, {ElementType::Process, ElementType::Function});
}

}  // namespace vel
