#include "panels/search/search_results.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <iterator>
#include <utility>

namespace vel {

namespace {

bool hit_at(const SearchMatcher& matcher, const ElementTexts& texts, std::uint32_t position) {
  return matcher.type_passes(texts.kind(position)) && matcher.text_matches(texts.text(position));
}

// Up to eight letters as they stand in memory.
std::uint64_t eight_letters(std::string_view letters) {
  std::uint64_t bits = 0;
  if (!letters.empty()) std::memcpy(&bits, letters.data(), std::min<std::size_t>(letters.size(), 8));
  return bits;
}

// The kept letters without the first `count` of them.
std::uint64_t drop_letters(std::uint64_t letters, std::size_t count) {
  if (count >= 8) return 0;
  if constexpr (std::endian::native == std::endian::little) return letters >> (8 * count);
  return letters << (8 * count);
}

}  // namespace

bool ElementSearch::matches(const Element& element) const {
  if (!matcher_.type_passes(element.kind)) return false;
  const std::less_equal<const Element*> not_after;
  if (texts_ && !elements_.empty() && not_after(elements_.data(), &element) &&
      not_after(&element, &elements_.back())) {
    const auto position = static_cast<std::size_t>(&element - elements_.data());
    if (position < texts_->size())
      return matcher_.text_matches(texts_->text(static_cast<std::uint32_t>(position)));
  }
  return matcher_.matches(element);
}

std::span<const std::uint32_t> SearchResults::hit_positions() const {
  if (!active_) return {};
  return kept_.back().positions;
}

void SearchResults::follow(const SearchState* search, const ElementTexts& texts, const PositionShift& shift) {
  if (!search) {
    if (!kept_.empty() || active_) {
      drop(kept_.begin(), kept_.end());
      active_ = false;
      changed(texts);
    }
    return;
  }
  if (shift.any) carry(texts, shift);
  choose(*search, texts);
}

// Earlier results hold positions from before the change: only the current one is carried along.
void SearchResults::carry(const ElementTexts& texts, const PositionShift& shift) {
  if (!active_ || shift.rebuilt) {
    drop(kept_.begin(), kept_.end());
    if (active_) {
      active_ = false;
      changed(texts);
    }
    return;
  }
  drop(kept_.begin(), kept_.end() - 1);
  Result& current = kept_.back();
  current.last_word.clear();  // looked for afresh by the next query
  shift.carry_all(current.positions);
  std::vector<std::uint32_t> fresh;
  for (const std::uint32_t position : shift.changed)
    if (hit_at(current.matcher, texts, position)) fresh.push_back(position);
  if (!fresh.empty()) {
    const auto middle = static_cast<std::ptrdiff_t>(current.positions.size());
    current.positions.insert(current.positions.end(), fresh.begin(), fresh.end());
    std::inplace_merge(current.positions.begin(), current.positions.begin() + middle,
                       current.positions.end());
  }
  changed(texts);
}

void SearchResults::choose(const SearchState& search, const ElementTexts& texts) {
  if (!search_is_active(search)) {
    if (active_) {
      active_ = false;
      changed(texts);
    }
    return;
  }
  if (active_ && kept_.back().query == search.query && kept_.back().filter == search.type_filter) return;
  SearchMatcher matcher(search);
  const auto same = std::ranges::find_if(kept_, [&](const Result& r) { return r.matcher == matcher; });
  if (same != kept_.end()) {
    std::rotate(same, same + 1, kept_.end());
  } else {
    // The narrowest earlier result that holds every hit of the new query.
    const Result* base = nullptr;
    for (const Result& earlier : kept_)
      if (matcher.narrows(earlier.matcher) && (!base || earlier.positions.size() < base->positions.size()))
        base = &earlier;
    kept_.push_back(narrowed(search, std::move(matcher), texts, base));
    // The oldest results leave while too many are kept or they hold more hits than four times the elements.
    std::size_t held = 0;
    for (const Result& kept : kept_) held += kept.positions.size();
    while (kept_.size() > 1 && (kept_.size() > kept_results || held > 4 * texts.size())) {
      held -= kept_.front().positions.size();
      drop(kept_.begin(), kept_.begin() + 1);
    }
  }
  kept_.back().query = search.query;
  kept_.back().filter = search.type_filter;
  const bool same_hits =
      active_ && kept_.back().positions.size() == marked_ &&
      std::ranges::all_of(kept_.back().positions, [&](std::uint32_t p) { return is_hit(p); });
  active_ = true;
  if (!same_hits) changed(texts);
}

// Looks for the query among the base's hits, or among all elements without one. Words the base already
// found are not looked for again. A last word that only grew is looked for from where the base found the
// shorter one, since each of its places begins with it; while the letters kept after that place match the
// letters typed, the text is not read at all.
SearchResults::Result SearchResults::narrowed(const SearchState& search, SearchMatcher matcher,
                                              const ElementTexts& texts, const Result* base) {
  Result result{search.query, search.type_filter, std::move(matcher), std::move(spare_positions_),
                std::move(spare_last_word_)};
  result.positions.clear();
  result.last_word.clear();
  const std::vector<std::string>& words = result.matcher.words();
  const std::vector<std::string> none;
  const std::vector<std::string>& found = base ? base->matcher.words() : none;
  const bool last_grew = !words.empty() && words.size() == found.size() && !base->last_word.empty() &&
                         std::equal(words.begin(), words.end() - 1, found.begin()) &&
                         words.back().starts_with(found.back());
  std::vector<std::string_view> sought;
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (std::ranges::find(found, words[i]) == found.end()) sought.push_back(words[i]);
  const std::string_view last = words.empty() ? std::string_view() : std::string_view(words.back());
  const std::string_view typed = last_grew ? last.substr(found.back().size()) : std::string_view();
  const std::uint64_t typed_letters = eight_letters(typed);
  const std::uint64_t typed_mask = eight_letters(std::string(std::min<std::size_t>(typed.size(), 8), '\xff'));
  const auto keep = [&](std::uint32_t position, LastWord place) {
    result.positions.push_back(position);
    result.last_word.push_back(place);
  };
  // The place of the last word at or after `from` in the text, with the letters after it.
  const auto look = [&](std::uint32_t position, std::size_t from) {
    const std::string_view text = texts.text(position);
    const std::size_t at = find_word(text, last, from);
    if (at == std::string_view::npos) return;
    LastWord place{static_cast<std::uint32_t>(at), 0, {}};
    const std::string_view after = text.substr(at + last.size());
    place.count = static_cast<std::uint8_t>(std::min<std::size_t>(after.size(), 8));
    place.after = eight_letters(after);
    keep(position, place);
  };
  const auto test = [&](std::uint32_t position) {
    if (!result.matcher.type_passes(texts.kind(position))) return;
    const std::string_view text = texts.text(position);
    for (const std::string_view word : sought)
      if (find_word(text, word) == std::string_view::npos) return;
    if (words.empty()) return keep(position, {});
    look(position, 0);
  };
  const std::size_t candidates = base ? base->positions.size() : texts.size();
  result.positions.reserve(candidates);
  if (!words.empty()) result.last_word.reserve(candidates);
  if (!base) {
    const auto size = static_cast<std::uint32_t>(texts.size());
    for (std::uint32_t position = 0; position < size; ++position) test(position);
  } else if (!last_grew) {
    for (const std::uint32_t position : base->positions) test(position);
  } else {
    for (std::size_t i = 0; i < base->positions.size(); ++i) {
      const std::uint32_t position = base->positions[i];
      if (!result.matcher.type_passes(texts.kind(position))) continue;
      LastWord place = base->last_word[i];
      if (typed.size() <= place.count && ((place.after ^ typed_letters) & typed_mask) == 0) {
        place.count = static_cast<std::uint8_t>(place.count - typed.size());
        place.after = drop_letters(place.after, typed.size());
        keep(position, place);
      } else {
        look(position, place.at);
      }
    }
  }
  if (result.positions.size() * 2 < candidates) {
    result.positions.shrink_to_fit();
    result.last_word.shrink_to_fit();
  }
  return result;
}

// The lists of a big result are kept for the next one: fresh memory of that size costs more to touch than
// to fill.
void SearchResults::drop(std::vector<Result>::iterator first, std::vector<Result>::iterator last) {
  for (auto it = first; it != last; ++it) {
    if (it->positions.capacity() > spare_positions_.capacity()) spare_positions_ = std::move(it->positions);
    if (it->last_word.capacity() > spare_last_word_.capacity()) spare_last_word_ = std::move(it->last_word);
  }
  kept_.erase(first, last);
}

void SearchResults::changed(const ElementTexts& texts) {
  ++generation_;
  bits_.assign((texts.size() + 63) / 64, 0);
  marked_ = hit_positions().size();
  for (const std::uint32_t position : hit_positions())
    bits_[position / 64] |= std::uint64_t{1} << (position % 64);
}

const std::vector<Id>& SearchResults::model_hits(const ElementTexts& texts) {
  if (ids_generation_ != generation_) {
    ids_.clear();
    for (const std::uint32_t position : hit_positions()) ids_.push_back(texts.id(position));
    ids_generation_ = generation_;
  }
  return ids_;
}

}  // namespace vel
