#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/document_revision.hpp"
#include "model/records.hpp"
#include "panels/element_texts.hpp"
#include "panels/repository/repository_lists.hpp"
#include "panels/search/search_results.hpp"

namespace vel {

// What the Repository pane and the search bar gather from the elements, kept together because they address
// elements by position: the lower-cased texts, the search's hits and the repository's groups follow each
// change of the document in one step. Worked out from the document, never stored.
class ElementLists {
 public:
  // Brings everything in line with the model as the revision says it changed, with the notation of the
  // active view and with the open search (none: closed).
  void refresh(const Model& model, const DocumentRevision& revision, Notation notation,
               const SearchState* search);

  const ElementTexts& texts() const { return texts_; }
  const SearchResults& search_results() const { return results_; }
  const RepositoryLists& repository() const { return repository_; }
  // Every group's rows; a pane that shows some asks for them by count.
  const RepositoryGroups& repository_groups() const { return repository_.groups(texts_, results_); }
  std::size_t repository_filter_count() const { return repository_.filter_count(); }
  std::size_t repository_row_count(Layer layer) const {
    return repository_.row_count(static_cast<std::size_t>(layer));
  }
  // The first rows of the layer's group, up to `count`.
  std::span<const std::uint32_t> repository_rows(Layer layer, std::size_t count) const {
    return repository_.first_rows(static_cast<std::size_t>(layer), count, texts_, results_);
  }

  // The ids of the search's hits in model order.
  const std::vector<Id>& model_hits() { return results_.model_hits(texts_); }
  ElementSearch element_search(const SearchState& search, const Model& model) const {
    return ElementSearch(search, model.elements, texts_);
  }
  std::vector<Id> displayed_order(const std::array<bool, repository_group_count>& open) const {
    return repository_.displayed_order(texts_, results_, open);
  }
  // The ids of one group's rows as listed.
  std::vector<Id> group_ids(Layer layer) const {
    std::array<bool, repository_group_count> open{};
    open[static_cast<std::size_t>(layer)] = true;
    return displayed_order(open);
  }

 private:
  std::uint64_t seen_ = 0;
  ElementTexts texts_;
  SearchResults results_;
  RepositoryLists repository_;
};

}  // namespace vel
