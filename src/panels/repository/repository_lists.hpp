#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/catalogue.hpp"
#include "model/records.hpp"
#include "panels/search/search.hpp"
#include "panels/search/search_results.hpp"

namespace vel {

// The groups of the repository list: per layer, in layer order, the ids of the elements that the notation
// lists and the search lets through, sorted by name (stable: equal names keep model order), and the number
// of elements of any kind that the search accepts. Worked out from the document, never stored.
// One group per layer, in layer order.
inline constexpr std::size_t repository_group_count = layer_count;

struct RepositoryGroups {
  std::array<std::vector<Id>, repository_group_count> ids;
  std::size_t filter_count = 0;
};

// The search narrows the list: a search is open and it has a word or a type filter.
bool repository_filter_active(const SearchState* search);

// Gathers and sorts the groups anew.
RepositoryGroups gather_repository_groups(std::span<const Element> elements, Notation notation,
                                          const ElementSearch* search);

// What the groups were worked out from. A change of the document's revision alone gathers them again only
// when an element's id, kind or name (or, while filtering, documentation) differs from last time: moving
// nodes leaves the lists as they were.
struct RepositoryStamp {
  std::uint64_t revision = 0;  // moves with every change of the document and of the history
  Notation notation = Notation::ArchiMate;
  bool filtering = false;
  std::string query;
  SearchTypeFilter type_filter;
  friend bool operator==(const RepositoryStamp&, const RepositoryStamp&) = default;
};

class RepositoryLists {
 public:
  // Brings the groups in line with the elements; the search texts are those of the open search's results.
  void refresh(std::span<const Element> elements, Notation notation, const SearchState* search,
               const SearchResults& results, std::uint64_t revision);
  const RepositoryGroups& groups() const { return groups_; }
  // The ids of the open groups one after the other: the rows as listed.
  std::vector<Id> displayed_order(const std::array<bool, repository_group_count>& open) const;

 private:
  struct Key {
    Id id;
    ElementType kind;
    std::string name;
    std::string documentation;
    friend bool operator==(const Key&, const Key&) = default;
  };
  bool same_elements(std::span<const Element> elements, bool with_documentation) const;
  void remember(std::span<const Element> elements, bool with_documentation);

  std::optional<RepositoryStamp> stamp_;
  std::vector<Key> keys_;
  RepositoryGroups groups_;
};

}  // namespace vel
