#include "panels/search/search_results.hpp"

#include <functional>

namespace vel {

void SearchTexts::update(std::span<const Element> elements) {
  entries_.resize(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    Entry& entry = entries_[i];
    if (entry.kind == element.kind && entry.name == element.name &&
        entry.documentation == element.documentation && !entry.lowered.empty())
      continue;
    entry.kind = element.kind;
    entry.name = element.name;
    entry.documentation = element.documentation;
    entry.lowered = searchable_text(element);
  }
}

bool ElementSearch::matches(const Element& element) const {
  if (!matcher_.type_passes(element.kind)) return false;
  const std::less_equal<const Element*> not_after;
  if (texts_ && !elements_.empty() && not_after(elements_.data(), &element) &&
      not_after(&element, &elements_.back())) {
    const auto position = static_cast<std::size_t>(&element - elements_.data());
    if (position < texts_->size()) return matcher_.text_matches(texts_->text(position));
  }
  return matcher_.matches(element);
}

void SearchResults::refresh(const SearchState& search, std::span<const Element> elements,
                            std::uint64_t revision, bool input) {
  const bool unchanged = !input && !stale_ && revision == revision_ && search.query == query_ &&
                         search.type_filter == filter_ && elements.data() == elements_data_ &&
                         elements.size() == elements_size_;
  revision_ = revision;
  stale_ = false;
  if (!unchanged) recompute(search, elements);
}

void SearchResults::follow(const SearchState& search, std::span<const Element> elements) {
  if (search.query != query_ || search.type_filter != filter_ || elements.data() != elements_data_ ||
      elements.size() != elements_size_)
    recompute(search, elements);
}

void SearchResults::recompute(const SearchState& search, std::span<const Element> elements) {
  query_ = search.query;
  filter_ = search.type_filter;
  elements_data_ = elements.data();
  elements_size_ = elements.size();
  hits_.clear();
  published_ = false;
  if (!search_is_active(search)) return;
  texts_.update(elements);
  const SearchMatcher matcher(search);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (matcher.type_passes(elements[i].kind) && matcher.text_matches(texts_.text(i)))
      hits_.push_back(elements[i].id);
  }
}

void SearchResults::publish(std::optional<std::vector<Id>>& hits) {
  if (published_ && hits) return;
  hits = hits_;
  published_ = true;
}

}  // namespace vel
