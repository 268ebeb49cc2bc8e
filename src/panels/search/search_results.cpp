#include "panels/search/search_results.hpp"

#include <algorithm>
#include <functional>

namespace vel {

void SearchTexts::update(std::span<const Element> elements) {
  entries_.resize(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    const Entry& entry = entries_[i];
    if (entry.kind == element.kind && entry.name == element.name &&
        entry.documentation == element.documentation && !entry.lowered.empty())
      continue;
    update_one(elements, i);
  }
}

void SearchTexts::update_one(std::span<const Element> elements, std::size_t position) {
  const Element& element = elements[position];
  Entry& entry = entries_[position];
  entry.kind = element.kind;
  entry.name = element.name;
  entry.documentation = element.documentation;
  entry.lowered = searchable_text(element);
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

void SearchResults::refresh(const SearchState& search, const Model& model, const DocumentRevision& revision) {
  const std::span<const Element> elements = model.elements;
  const ChangesSince since =
      stale_ ? ChangesSince{.model = true, .whole = true} : revision.changes_since(seen_);
  seen_ = revision.value();
  stale_ = false;
  if (since.model || search.query != query_ || search.type_filter != filter_ ||
      elements.data() != elements_data_ || elements.size() != elements_size_) {
    recompute(search, elements);
  } else if (!since.elements.empty()) {
    retest(search, model, since.elements);
  }
}

// Each changed element's text is lower-cased again and its place among the hits, which keep model order,
// follows whether it matches now.
void SearchResults::retest(const SearchState& search, const Model& model, std::span<const Id> changed) {
  if (!search_is_active(search)) return;
  const std::span<const Element> elements = model.elements;
  const SearchMatcher matcher(search);
  for (const Id& id : changed) {
    const Element* element = find_element(model, id);
    if (!element) continue;
    const auto position = static_cast<std::size_t>(element - elements.data());
    texts_.update_one(elements, position);
    const bool hit = matcher.type_passes(element->kind) && matcher.text_matches(texts_.text(position));
    const auto place = std::lower_bound(hit_positions_.begin(), hit_positions_.end(), position);
    const bool listed = place != hit_positions_.end() && *place == position;
    if (hit == listed) continue;
    const auto offset = place - hit_positions_.begin();
    if (hit) {
      hit_positions_.insert(place, position);
      hits_.insert(hits_.begin() + offset, id);
    } else {
      hit_positions_.erase(place);
      hits_.erase(hits_.begin() + offset);
    }
    published_ = false;
  }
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
  hit_positions_.clear();
  published_ = false;
  if (!search_is_active(search)) return;
  texts_.update(elements);
  const SearchMatcher matcher(search);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (!matcher.type_passes(elements[i].kind) || !matcher.text_matches(texts_.text(i))) continue;
    hits_.push_back(elements[i].id);
    hit_positions_.push_back(i);
  }
}

void SearchResults::publish(std::optional<std::vector<Id>>& hits) {
  if (published_ && hits) return;
  hits = hits_;
  published_ = true;
}

}  // namespace vel
