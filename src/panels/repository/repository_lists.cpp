#include "panels/repository/repository_lists.hpp"

#include <algorithm>

#include "panels/compare_names.hpp"
#include "panels/gathered_lists.hpp"

namespace vel {

bool repository_filter_active(const SearchState* search) {
  return search && search_is_active(*search);
}

RepositoryGroups gather_repository_groups(std::span<const Element> elements, Notation notation,
                                          const ElementSearch* search) {
  RepositoryGroups groups;
  for (std::size_t layer = 0; layer < repository_group_count; ++layer) {
    std::vector<const Element*> shown =
        collect_repository_list_elements(elements, static_cast<Layer>(layer), notation, search);
    std::ranges::stable_sort(
        shown, [](const Element* a, const Element* b) { return compare_names(a->name, b->name) < 0; });
    auto& ids = groups.ids[layer];
    ids.reserve(shown.size());
    for (const Element* e : shown) ids.push_back(e->id);
  }
  if (search) groups.filter_count = ids_matching_search(elements, *search).size();
  return groups;
}

void RepositoryLists::refresh(std::span<const Element> elements, Notation notation, const SearchState* search,
                              const SearchResults& results, std::uint64_t revision) {
  const bool filtering = repository_filter_active(search);
  RepositoryStamp stamp{revision, notation, filtering};
  if (filtering) {
    stamp.query = search->query;
    stamp.type_filter = search->type_filter;
  }
  if (stamp_ == stamp) return;
  bool only_revision_moved = false;
  if (stamp_) {
    RepositoryStamp previous = *stamp_;
    previous.revision = revision;
    only_revision_moved = previous == stamp;
  }
  stamp_ = stamp;
  if (only_revision_moved && same_elements(elements, filtering)) return;
  if (filtering) {
    const ElementSearch element_search = results.element_search(*search, elements);
    groups_ = gather_repository_groups(elements, notation, &element_search);
  } else {
    groups_ = gather_repository_groups(elements, notation, nullptr);
  }
  remember(elements, filtering);
}

std::vector<Id> RepositoryLists::displayed_order(const std::array<bool, repository_group_count>& open) const {
  std::vector<Id> order;
  for (std::size_t layer = 0; layer < repository_group_count; ++layer)
    if (open[layer]) order.insert(order.end(), groups_.ids[layer].begin(), groups_.ids[layer].end());
  return order;
}

bool RepositoryLists::same_elements(std::span<const Element> elements, bool with_documentation) const {
  if (elements.size() != keys_.size()) return false;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    const Key& k = keys_[i];
    if (e.id != k.id || e.kind != k.kind || e.name != k.name) return false;
    if (with_documentation && e.documentation != k.documentation) return false;
  }
  return true;
}

void RepositoryLists::remember(std::span<const Element> elements, bool with_documentation) {
  keys_.resize(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    keys_[i] = Key{e.id, e.kind, e.name, with_documentation ? e.documentation : std::string()};
  }
}

}  // namespace vel
