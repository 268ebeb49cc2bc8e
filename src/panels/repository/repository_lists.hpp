#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/catalogue.hpp"
#include "model/document_revision.hpp"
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

// The groups of the repository list, kept in line with the document. Every element the notation lists is kept
// in name order; a change of some elements' fields moves only their rows, a change of the model gathers and
// sorts them again. A search takes its groups from that order, so opening, narrowing and closing it never
// sorts.
class RepositoryLists {
 public:
  // Brings the groups in line with the model; the search texts are those of the open search's results.
  void refresh(const Model& model, Notation notation, const SearchState* search, const SearchResults& results,
               const DocumentRevision& revision);
  const RepositoryGroups& groups() const { return filtering_ ? filtered_ : all_; }
  // The ids of the open groups one after the other: the rows as listed.
  std::vector<Id> displayed_order(const std::array<bool, repository_group_count>& open) const;

 private:
  struct FilterStamp {
    std::string query;
    SearchTypeFilter type_filter;
    friend bool operator==(const FilterStamp&, const FilterStamp&) = default;
  };
  void follow(const Model& model, std::span<const Id> changed);

  std::optional<std::uint64_t> seen_;  // the revision the groups of all elements follow
  Notation notation_ = Notation::ArchiMate;
  RepositoryGroups all_;
  bool filtering_ = false;
  std::optional<FilterStamp> filter_;  // of `filtered_`, taken from `all_` as it was then
  RepositoryGroups filtered_;
};

}  // namespace vel
