#include "panels/repository/repository_lists.hpp"

#include <algorithm>
#include <utility>

#include "model/text/name_order.hpp"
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
    const std::vector<const Element*> shown =
        collect_repository_list_elements(elements, static_cast<Layer>(layer), notation, search);
    std::vector<std::pair<std::string, const Element*>> keyed;
    keyed.reserve(shown.size());
    for (const Element* e : shown) keyed.emplace_back(name_sort_key(e->name), e);
    // Lower-cased text, then the names' own bytes; equal names keep model order.
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) {
      if (const int order = a.first.compare(b.first); order != 0) return order < 0;
      return a.second->name < b.second->name;
    });
    auto& ids = groups.ids[layer];
    ids.reserve(keyed.size());
    for (const auto& [key, e] : keyed) ids.push_back(e->id);
  }
  if (search) groups.filter_count = ids_matching_search(elements, *search).size();
  return groups;
}

void RepositoryLists::refresh(const Model& model, Notation notation, const SearchState* search,
                              const SearchResults& results, const DocumentRevision& revision) {
  bool moved = false;
  if (!seen_ || notation != notation_) {
    moved = true;
    all_ = gather_repository_groups(model.elements, notation, nullptr);
  } else if (*seen_ != revision.value()) {
    const ChangesSince since = revision.changes_since(*seen_);
    notation_ = notation;
    if (since.model) {
      all_ = gather_repository_groups(model.elements, notation, nullptr);
      moved = true;
    } else if (!since.elements.empty()) {
      follow(model, since.elements);
      moved = true;
    }
  }
  seen_ = revision.value();
  notation_ = notation;
  filtering_ = repository_filter_active(search);
  if (!filtering_) {
    filter_.reset();
    return;
  }
  FilterStamp stamp{search->query, search->type_filter};
  if (!moved && filter_ == stamp) return;
  filter_ = std::move(stamp);
  const ElementSearch element_search = results.element_search(*search, model.elements);
  filtered_ = RepositoryGroups{};
  for (std::size_t layer = 0; layer < repository_group_count; ++layer) {
    for (const Id& id : all_.ids[layer]) {
      const Element* element = find_element(model, id);
      if (element && element_search.matches(*element)) filtered_.ids[layer].push_back(id);
    }
  }
  filtered_.filter_count = ids_matching_search(model.elements, element_search).size();
}

// Each changed element leaves its row and, when the notation lists it, goes to its place by name; equal names
// keep model order, as the stable sort of a full gathering does.
void RepositoryLists::follow(const Model& model, std::span<const Id> changed) {
  IdSet done;
  for (const Id& id : changed) {
    if (!done.insert(id).second) continue;
    const Element* element = find_element(model, id);
    // The group the row belongs in, none (past the groups) when the list leaves it out.
    std::size_t home = all_.ids.size();
    if (element) {
      const Layer layer = element_type_layer(element->kind);
      if (next_repository_list_element(std::span(element, 1), 0, layer, notation_, nullptr))
        home = static_cast<std::size_t>(layer);
    }
    const auto goes_before = [&](const Id& other) {
      const Element* row = find_element(model, other);
      if (!row) return true;
      const std::strong_ordering order = compare_names(row->name, element->name);
      return order < 0 || (order == 0 && row < element);
    };
    bool placed = false;
    for (std::size_t group = 0; group < all_.ids.size(); ++group) {
      auto& ids = all_.ids[group];
      const auto at = std::ranges::find(ids, id);
      if (at == ids.end()) continue;
      if (group != home) {
        ids.erase(at);
        continue;
      }
      // A row that stays in its group turns only the rows between its old and its new place.
      const auto left = std::partition_point(ids.begin(), at, goes_before);
      if (left != at) {
        std::rotate(left, at, at + 1);
      } else {
        std::rotate(at, at + 1, std::partition_point(at + 1, ids.end(), goes_before));
      }
      placed = true;
    }
    if (home == all_.ids.size() || placed) continue;
    auto& ids = all_.ids[home];
    ids.insert(std::ranges::partition_point(ids, goes_before), id);
  }
}

std::vector<Id> RepositoryLists::displayed_order(const std::array<bool, repository_group_count>& open) const {
  const RepositoryGroups& shown = groups();
  std::vector<Id> order;
  for (std::size_t layer = 0; layer < repository_group_count; ++layer)
    if (open[layer]) order.insert(order.end(), shown.ids[layer].begin(), shown.ids[layer].end());
  return order;
}

}  // namespace vel
