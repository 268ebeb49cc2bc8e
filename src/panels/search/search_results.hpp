#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/document_revision.hpp"
#include "model/records.hpp"
#include "panels/search/search.hpp"

namespace vel {

// The lower-cased searchable texts of a model's elements, by position; a cache beside the model, never
// stored. An update lower-cases only the texts of elements whose name, documentation or kind changed since
// the last one, so that typing a query lower-cases nothing.
class SearchTexts {
 public:
  void update(std::span<const Element> elements);
  // Lower-cases again the text of the element at that position.
  void update_one(std::span<const Element> elements, std::size_t position);
  std::string_view text(std::size_t position) const { return entries_[position].lowered; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    ElementType kind = ElementType::Resource;
    std::string name;
    std::string documentation;
    std::string lowered;
  };
  std::vector<Entry> entries_;
};

// The hit rule as the gathered lists apply it. With the texts of the elements at hand (updated for exactly
// these elements), an element of them is tested on its lower-cased text; any other is lower-cased on the
// spot.
class ElementSearch {
 public:
  explicit ElementSearch(const SearchState& search) : matcher_(search) {}
  ElementSearch(const SearchState& search, std::span<const Element> elements, const SearchTexts& texts)
      : matcher_(search), elements_(elements), texts_(&texts) {}

  bool matches(const Element& element) const;

 private:
  SearchMatcher matcher_;
  std::span<const Element> elements_;
  const SearchTexts* texts_ = nullptr;
};

// The elements of the model that match the open search, in model order, worked out again when the query or
// the type filter changed; a change of some elements only retests those. A quiet frame reuses them.
class SearchResults {
 public:
  // Brings the results in line with the search and with the model as the revision says it changed.
  void refresh(const SearchState& search, const Model& model, const DocumentRevision& revision);
  // Works the results out again when the query or the type filter changed since they were worked out.
  void follow(const SearchState& search, std::span<const Element> elements);
  // Works the results out again now: after a change of element names within the frame.
  void recompute(const SearchState& search, std::span<const Element> elements);
  // While no search is open nothing is refreshed: the next refresh works the results out again.
  void invalidate() { stale_ = true; }

  const std::vector<Id>& model_hits() const { return hits_; }
  // Puts the model's hits into the list when they changed since they were last put there, or when the list
  // is none.
  void publish(std::optional<std::vector<Id>>& hits);
  ElementSearch element_search(const SearchState& search, std::span<const Element> elements) const {
    return ElementSearch(search, elements, texts_);
  }

 private:
  SearchTexts texts_;
  std::vector<Id> hits_;
  std::vector<std::size_t> hit_positions_;  // of the hits in the model's elements
  bool published_ = false;
  std::string query_;
  SearchTypeFilter filter_;
  const Element* elements_data_ = nullptr;
  std::size_t elements_size_ = 0;
  std::uint64_t seen_ = 0;
  bool stale_ = true;

  void retest(const SearchState& search, const Model& model, std::span<const Id> changed);
};

}  // namespace vel
