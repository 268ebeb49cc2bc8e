#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/records.hpp"
#include "panels/element_texts.hpp"
#include "panels/search/search.hpp"

namespace vel {

// The hit rule as the gathered lists apply it. With the texts of the elements at hand (in line with exactly
// these elements), an element of them is tested on its lower-cased text; any other is lower-cased on the
// spot.
class ElementSearch {
 public:
  explicit ElementSearch(const SearchState& search) : matcher_(search) {}
  ElementSearch(const SearchState& search, std::span<const Element> elements, const ElementTexts& texts)
      : matcher_(search), elements_(elements), texts_(&texts) {}

  bool matches(const Element& element) const;

 private:
  SearchMatcher matcher_;
  std::span<const Element> elements_;
  const ElementTexts* texts_ = nullptr;
};

// The elements of the model that match the open search, by position in model order. A query that narrows
// the last one looks only among its hits; results of earlier queries are kept while the user types, so that
// going back to one costs nothing. A change of the model carries the positions along and tests only the
// elements it added or changed.
class SearchResults {
 public:
  // Brings the hits in line with the search (none: closed) and with the texts, which just followed the shift.
  void follow(const SearchState* search, const ElementTexts& texts, const PositionShift& shift);

  std::size_t count() const { return active_ ? kept_.back().positions.size() : 0; }
  std::span<const std::uint32_t> hit_positions() const;
  bool is_hit(std::uint32_t position) const {
    return position / 64 < bits_.size() && (bits_[position / 64] >> (position % 64) & 1) != 0;
  }
  // Rises whenever the hits change; a query with the same hits as the one before leaves it.
  std::uint64_t generation() const { return generation_; }

  // The hits' ids, in model order.
  const std::vector<Id>& model_hits(const ElementTexts& texts);

 private:
  // Where the query's last word first occurs in a hit's text, and the letters after it there.
  struct LastWord {
    std::uint32_t at = 0;
    std::uint8_t count = 0;   // of the letters kept
    std::uint64_t after = 0;  // up to eight letters, in memory order
  };
  struct Result {
    std::string query;
    SearchTypeFilter filter;
    SearchMatcher matcher;
    std::vector<std::uint32_t> positions;
    std::vector<LastWord> last_word;  // by hit; none after a change of the model
  };
  static constexpr std::size_t kept_results = 32;

  std::vector<Result> kept_;  // in the order they were last used: the current one last
  // The roomiest lists of the results dropped, filled by the next query.
  std::vector<std::uint32_t> spare_positions_;
  std::vector<LastWord> spare_last_word_;
  bool active_ = false;              // the search is active and its result is the last one kept
  std::vector<std::uint64_t> bits_;  // the hits as last changed
  std::size_t marked_ = 0;           // bits set
  std::uint64_t generation_ = 0;
  std::vector<Id> ids_;
  std::uint64_t ids_generation_ = 0;

  void choose(const SearchState& search, const ElementTexts& texts);
  Result narrowed(const SearchState& search, SearchMatcher matcher, const ElementTexts& texts,
                  const Result* base);
  void drop(std::vector<Result>::iterator first, std::vector<Result>::iterator last);
  void carry(const ElementTexts& texts, const PositionShift& shift);
  void changed(const ElementTexts& texts);
};

}  // namespace vel
