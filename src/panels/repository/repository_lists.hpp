#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/catalogue.hpp"
#include "model/records.hpp"
#include "panels/element_texts.hpp"
#include "panels/search/search.hpp"
#include "panels/search/search_results.hpp"

namespace vel {

// One group per layer, in layer order.
inline constexpr std::size_t repository_group_count = layer_count;

// The groups of the repository list: per layer, in layer order, the positions of the elements that the
// notation lists and the search lets through, in name order (equal names in model order), and the number of
// elements of any kind that the search accepts.
struct RepositoryGroups {
  std::array<std::vector<std::uint32_t>, repository_group_count> rows;
  std::size_t filter_count = 0;
  friend bool operator==(const RepositoryGroups&, const RepositoryGroups&) = default;
};

// The search narrows the list: a search is open and it has a word or a type filter.
bool repository_filter_active(const SearchState* search);

// The name order of two elements by position: the kept sort keys (lower-cased names), then the names' own
// bytes, then model order.
bool is_repository_row_before(const ElementTexts& texts, std::span<const Element> elements, std::uint32_t a,
                              std::uint32_t b);

// Puts the positions in that order.
void sort_repository_rows(std::vector<std::uint32_t>& rows, const ElementTexts& texts,
                          std::span<const Element> elements);

// Gathers the groups of every element anew from the kept sort keys.
RepositoryGroups gather_repository_groups(const ElementTexts& texts, std::span<const Element> elements);

// The groups of the repository list, kept in line with the document. Each layer's elements are kept in name
// order as far as the list has asked for them, the rest behind them in no order: a document opened in place
// of another puts in order only the rows in sight, and scrolling on puts more in order, twice as many each
// time. A change drops the rows of the elements it added, removed or changed, renumbers the others and
// merges the changed ones in by their kept keys, among the rows in order when they belong there. The
// notation's kinds and the search's hits are taken from that order, so switching views, typing a query and
// closing the search never sort anew. While the search filters, a group's rows are picked from that order
// only as far as they are asked for, and counted from the hits.
class RepositoryLists {
 public:
  // Follows the shift the texts just made, the notation and the hits of the search while it filters (none
  // when it does not).
  void follow(const ElementTexts& texts, std::span<const Element> elements, const PositionShift& shift,
              Notation notation, const SearchResults* results);
  // Every group's rows, with the hits of the results it last followed.
  const RepositoryGroups& groups(const ElementTexts& texts, const SearchResults& results) const;
  std::size_t filter_count() const { return filtering_ ? filtered_.filter_count : 0; }
  std::size_t row_count(std::size_t group) const;
  // The first rows of the group, up to `count`.
  std::span<const std::uint32_t> first_rows(std::size_t group, std::size_t count, const ElementTexts& texts,
                                            const SearchResults& results) const;
  // The ids of the open groups one after the other: the rows as listed.
  std::vector<Id> displayed_order(const ElementTexts& texts, const SearchResults& results,
                                  const std::array<bool, repository_group_count>& open) const;

 private:
  mutable RepositoryGroups all_;  // each group's rows in order, as far as they were put in order
  mutable std::array<std::vector<std::uint32_t>, repository_group_count> unordered_;  // the rows after them
  bool built_ = false;
  Notation notation_ = Notation::ArchiMate;
  RepositoryGroups listed_;  // of the notation when it lists fewer kinds than all
  bool filtering_ = false;
  std::uint64_t filtered_generation_ = 0;
  std::array<std::size_t, repository_group_count> filtered_counts_{};
  mutable RepositoryGroups filtered_;  // each group's rows as far as they were asked for
  mutable std::array<std::size_t, repository_group_count> walked_{};  // of the unfiltered rows, by group

  void gather(const ElementTexts& texts);
  void merge_changed(const ElementTexts& texts, std::span<const Element> elements,
                     std::span<const std::uint32_t> changed);
  void select_listed(const ElementTexts& texts);
  void filter(const ElementTexts& texts, std::span<const Element> elements, const SearchResults& results);
  // Puts at least the group's first `count` rows in order, or all of them.
  void order_first(std::size_t group, std::size_t count, const ElementTexts& texts) const;
  void order_all(const ElementTexts& texts) const;
  const RepositoryGroups& unfiltered() const;
};

}  // namespace vel
