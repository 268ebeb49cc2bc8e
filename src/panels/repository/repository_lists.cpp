#include "panels/repository/repository_lists.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#include "panels/gathered_lists.hpp"

namespace vel {

namespace {

std::size_t group_of(ElementType kind) {
  return static_cast<std::size_t>(element_type_layer(kind));
}

// A row with sixteen bytes of its sort key from some offset on, as two numbers that compare as the bytes
// do, zeros past the key's end: a key that is less in these bytes is less in the whole order.
struct KeyedRow {
  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t position;
};

constexpr std::size_t key_part_bytes = 16;
// Rows still tied after this many bytes of their keys are put in order by the whole comparison.
constexpr std::size_t keyed_bytes = 4 * key_part_bytes;

std::uint64_t big_endian_word(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
}

void load_key_part(KeyedRow& row, std::string_view key, std::size_t offset) {
  char part[key_part_bytes] = {};
  if (offset < key.size())
    std::memcpy(part, key.data() + offset, std::min(key_part_bytes, key.size() - offset));
  row.high = big_endian_word(part);
  row.low = big_endian_word(part + 8);
}

// The keys lie apart in the texts: each is fetched well before its part is loaded, so that many are on their
// way at once.
void load_key_parts(std::span<KeyedRow> rows, std::size_t offset, const ElementTexts& texts) {
  constexpr std::size_t ahead = 16;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i + ahead < rows.size()) {
      const std::string_view coming = texts.sort_key(rows[i + ahead].position);
      __builtin_prefetch(coming.data() + std::min(offset, coming.size()));
    }
    load_key_part(rows[i], texts.sort_key(rows[i].position), offset);
  }
}

bool same_key_part(const KeyedRow& a, const KeyedRow& b) {
  return a.high == b.high && a.low == b.low;
}

// Orders the rows by the part of their keys at `offset`, then each run of equal parts by the next part
// while a key of the run goes on past this one, and at last by the whole comparison. Most names differ in
// their first bytes, so the rows are mostly ordered by numbers kept side by side instead of by names read
// from all over the texts.
template <class Before>
void sort_keyed_rows(std::span<KeyedRow> rows, std::size_t offset, const ElementTexts& texts,
                     const Before& before) {
  load_key_parts(rows, offset, texts);
  std::ranges::sort(rows, [](const KeyedRow& a, const KeyedRow& b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
  });
  const std::size_t next = offset + key_part_bytes;
  for (std::size_t first = 0; first < rows.size();) {
    std::size_t end = first + 1;
    while (end < rows.size() && same_key_part(rows[end], rows[first])) ++end;
    const std::span<KeyedRow> tied = rows.subspan(first, end - first);
    first = end;
    if (tied.size() < 2) continue;
    const bool goes_on = std::ranges::any_of(
        tied, [&](const KeyedRow& row) { return texts.sort_key(row.position).size() > next; });
    if (goes_on && next < keyed_bytes) {
      sort_keyed_rows(tied, next, texts, before);
      continue;
    }
    std::ranges::sort(tied,
                      [&](const KeyedRow& a, const KeyedRow& b) { return before(a.position, b.position); });
  }
}

// The name order from the kept texts alone, the names as the texts keep them.
bool is_kept_row_before(const ElementTexts& texts, std::uint32_t a, std::uint32_t b) {
  if (const int order = texts.sort_key(a).compare(texts.sort_key(b)); order != 0) return order < 0;
  if (const int order = texts.name(a).compare(texts.name(b)); order != 0) return order < 0;
  return a < b;
}

void sort_kept_rows(std::span<std::uint32_t> rows, const ElementTexts& texts) {
  std::vector<KeyedRow> keyed(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keyed[i].position = rows[i];
  sort_keyed_rows(std::span(keyed), 0, texts,
                  [&](std::uint32_t a, std::uint32_t b) { return is_kept_row_before(texts, a, b); });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].position;
}

// Puts the `count` first rows by the name order at the front, in no order among themselves. The rows are
// picked by the part of their keys at `offset`, as numbers; of the rows tied in that part of which only some
// are needed, the next part picks, and past the keyed bytes or the keys' ends the whole comparison.
void select_first_rows(std::span<KeyedRow> rows, std::size_t count, std::size_t offset,
                       const ElementTexts& texts) {
  if (count == 0 || count >= rows.size()) return;
  load_key_parts(rows, offset, texts);
  const auto key_before = [](const KeyedRow& a, const KeyedRow& b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
  };
  std::ranges::nth_element(rows, rows.begin() + static_cast<std::ptrdiff_t>(count - 1), key_before);
  const KeyedRow last = rows[count - 1];
  const auto less_end =
      std::partition(rows.begin(), rows.end(), [&](const KeyedRow& row) { return key_before(row, last); });
  const auto tied_end =
      std::partition(less_end, rows.end(), [&](const KeyedRow& row) { return same_key_part(row, last); });
  const std::span<KeyedRow> tied(less_end, tied_end);
  const std::size_t needed = count - static_cast<std::size_t>(less_end - rows.begin());
  const std::size_t next = offset + key_part_bytes;
  const bool goes_on = std::ranges::any_of(
      tied, [&](const KeyedRow& row) { return texts.sort_key(row.position).size() > next; });
  if (goes_on && next < keyed_bytes) {
    select_first_rows(tied, needed, next, texts);
    return;
  }
  if (needed < tied.size())
    std::ranges::nth_element(tied, tied.begin() + static_cast<std::ptrdiff_t>(needed),
                             [&](const KeyedRow& a, const KeyedRow& b) {
                               return is_kept_row_before(texts, a.position, b.position);
                             });
}

// Moves the first `count` of the rows, in order, to the end of `ordered`; the others stay in no order.
void take_first_rows(std::vector<std::uint32_t>& rows, std::size_t count, std::vector<std::uint32_t>& ordered,
                     const ElementTexts& texts) {
  std::vector<KeyedRow> keyed(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keyed[i].position = rows[i];
  select_first_rows(std::span(keyed), count, 0, texts);
  const auto pick = keyed.begin() + static_cast<std::ptrdiff_t>(count);
  sort_keyed_rows(std::span(keyed).first(count), 0, texts,
                  [&](std::uint32_t a, std::uint32_t b) { return is_kept_row_before(texts, a, b); });
  for (auto row = keyed.begin(); row != pick; ++row) ordered.push_back(row->position);
  rows.clear();
  for (auto row = pick; row != keyed.end(); ++row) rows.push_back(row->position);
}

// A filtered group whose hits were all put in order at once.
constexpr std::size_t walked_all = SIZE_MAX;

}  // namespace

bool repository_filter_active(const SearchState* search) {
  return search && search_is_active(*search);
}

bool is_repository_row_before(const ElementTexts& texts, std::span<const Element> elements, std::uint32_t a,
                              std::uint32_t b) {
  if (const int order = texts.sort_key(a).compare(texts.sort_key(b)); order != 0) return order < 0;
  if (const int order = elements[a].name.compare(elements[b].name); order != 0) return order < 0;
  return a < b;
}

void sort_repository_rows(std::vector<std::uint32_t>& rows, const ElementTexts& texts,
                          std::span<const Element> elements) {
  std::vector<KeyedRow> keyed(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keyed[i].position = rows[i];
  sort_keyed_rows(std::span(keyed), 0, texts, [&](std::uint32_t a, std::uint32_t b) {
    return is_repository_row_before(texts, elements, a, b);
  });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].position;
}

RepositoryGroups gather_repository_groups(const ElementTexts& texts, std::span<const Element> elements) {
  RepositoryGroups groups;
  const auto size = static_cast<std::uint32_t>(texts.size());
  for (std::uint32_t position = 0; position < size; ++position)
    groups.rows[group_of(texts.kind(position))].push_back(position);
  for (auto& rows : groups.rows) sort_repository_rows(rows, texts, elements);
  return groups;
}

void RepositoryLists::follow(const ElementTexts& texts, std::span<const Element> elements,
                             const PositionShift& shift, Notation notation, const SearchResults* results) {
  const bool rows_moved = !built_ || shift.any;
  if (!built_ || shift.rebuilt) {
    gather(texts);
    built_ = true;
  } else if (shift.any) {
    for (auto& rows : all_.rows) shift.carry_all(rows);
    for (auto& rows : unordered_) shift.carry_all(rows);
    merge_changed(texts, elements, shift.changed);
  }
  const bool relisted = rows_moved || notation != notation_;
  if (relisted) {
    notation_ = notation;
    select_listed(texts);
  }
  if (!results) {
    filtering_ = false;
    return;
  }
  if (!filtering_ || relisted || results->generation() != filtered_generation_)
    filter(texts, elements, *results);
  filtering_ = true;
}

// Every row in no order yet.
void RepositoryLists::gather(const ElementTexts& texts) {
  for (auto& rows : all_.rows) rows.clear();
  for (auto& rows : unordered_) rows.clear();
  const auto size = static_cast<std::uint32_t>(texts.size());
  for (std::uint32_t position = 0; position < size; ++position)
    unordered_[group_of(texts.kind(position))].push_back(position);
}

void RepositoryLists::order_first(std::size_t group, std::size_t count, const ElementTexts& texts) const {
  std::vector<std::uint32_t>& ordered = all_.rows[group];
  std::vector<std::uint32_t>& rest = unordered_[group];
  if (ordered.size() >= count || rest.empty()) return;
  constexpr std::size_t least = 256;
  const std::size_t take = std::max({count - ordered.size(), ordered.size(), least});
  if (take < rest.size() / 4) {
    take_first_rows(rest, take, ordered, texts);
    return;
  }
  sort_kept_rows(rest, texts);
  ordered.insert(ordered.end(), rest.begin(), rest.end());
  std::vector<std::uint32_t>().swap(rest);
}

void RepositoryLists::order_all(const ElementTexts& texts) const {
  for (std::size_t group = 0; group < repository_group_count; ++group) order_first(group, SIZE_MAX, texts);
}

// Each group's changed rows go in by binary search; the rows between two of them move once. Behind rows in no
// order, those that come after the last row in order join them.
void RepositoryLists::merge_changed(const ElementTexts& texts, std::span<const Element> elements,
                                    std::span<const std::uint32_t> changed) {
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    return is_repository_row_before(texts, elements, a, b);
  };
  std::array<std::vector<std::uint32_t>, repository_group_count> fresh;
  for (const std::uint32_t position : changed) fresh[group_of(texts.kind(position))].push_back(position);
  for (std::size_t group = 0; group < repository_group_count; ++group) {
    auto& added = fresh[group];
    if (added.empty()) continue;
    sort_repository_rows(added, texts, elements);
    auto& rows = all_.rows[group];
    if (!unordered_[group].empty()) {
      const auto after = rows.empty() ? added.begin()
                                      : std::ranges::partition_point(
                                            added, [&](std::uint32_t p) { return before(p, rows.back()); });
      unordered_[group].insert(unordered_[group].end(), after, added.end());
      added.erase(after, added.end());
      if (added.empty()) continue;
    }
    std::size_t kept = rows.size();
    std::size_t end = rows.size() + added.size();
    rows.resize(end);
    for (std::size_t j = added.size(); j-- > 0;) {
      const auto place = static_cast<std::size_t>(
          std::lower_bound(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept), added[j], before) -
          rows.begin());
      std::move_backward(rows.begin() + static_cast<std::ptrdiff_t>(place),
                         rows.begin() + static_cast<std::ptrdiff_t>(kept),
                         rows.begin() + static_cast<std::ptrdiff_t>(end));
      end -= kept - place;
      kept = place;
      rows[--end] = added[j];
    }
  }
}

// The notation's rows are taken from the whole order.
void RepositoryLists::select_listed(const ElementTexts& texts) {
  if (notation_ == Notation::ArchiMate) return;
  order_all(texts);
  for (std::size_t group = 0; group < repository_group_count; ++group) {
    auto& rows = listed_.rows[group];
    rows.clear();
    for (const std::uint32_t position : all_.rows[group])
      if (is_listed_for(texts.kind(position), notation_)) rows.push_back(position);
  }
}

const RepositoryGroups& RepositoryLists::unfiltered() const {
  return notation_ == Notation::ArchiMate ? all_ : listed_;
}

const RepositoryGroups& RepositoryLists::groups(const ElementTexts& texts,
                                                const SearchResults& results) const {
  if (!filtering_) {
    order_all(texts);
    return unfiltered();
  }
  for (std::size_t group = 0; group < repository_group_count; ++group)
    first_rows(group, filtered_counts_[group], texts, results);
  return filtered_;
}

std::size_t RepositoryLists::row_count(std::size_t group) const {
  return filtering_ ? filtered_counts_[group] : unfiltered().rows[group].size() + unordered_[group].size();
}

// The rows walked for the search's hits are put in order as the walk reaches them.
std::span<const std::uint32_t> RepositoryLists::first_rows(std::size_t group, std::size_t count,
                                                           const ElementTexts& texts,
                                                           const SearchResults& results) const {
  if (!filtering_) {
    order_first(group, count, texts);
    return std::span(unfiltered().rows[group]).first(std::min(count, row_count(group)));
  }
  auto& rows = filtered_.rows[group];
  const std::vector<std::uint32_t>& from = unfiltered().rows[group];
  std::size_t& walked = walked_[group];
  while (walked != walked_all && rows.size() < count) {
    for (; rows.size() < count && walked < from.size(); ++walked)
      if (results.is_hit(from[walked])) rows.push_back(from[walked]);
    if (rows.size() >= count || unordered_[group].empty()) break;
    order_first(group, from.size() + 1, texts);
  }
  return std::span(rows).first(std::min(count, rows.size()));
}

// Few hits are put in order among themselves at once; many are only counted by group here and picked from
// the rows in order when they are asked for.
void RepositoryLists::filter(const ElementTexts& texts, std::span<const Element> elements,
                             const SearchResults& results) {
  filtered_generation_ = results.generation();
  const std::span<const std::uint32_t> hits = results.hit_positions();
  filtered_.filter_count = hits.size();
  for (auto& rows : filtered_.rows) rows.clear();
  filtered_counts_.fill(0);
  walked_.fill(0);
  const bool few = hits.size() * 32 < texts.size();
  for (const std::uint32_t position : hits) {
    const ElementType kind = texts.kind(position);
    if (!is_listed_for(kind, notation_)) continue;
    ++filtered_counts_[group_of(kind)];
    if (few) filtered_.rows[group_of(kind)].push_back(position);
  }
  if (!few) return;
  for (std::size_t group = 0; group < repository_group_count; ++group) {
    sort_repository_rows(filtered_.rows[group], texts, elements);
    walked_[group] = walked_all;
  }
}

std::vector<Id> RepositoryLists::displayed_order(const ElementTexts& texts, const SearchResults& results,
                                                 const std::array<bool, repository_group_count>& open) const {
  const RepositoryGroups& shown = groups(texts, results);
  std::vector<Id> order;
  for (std::size_t group = 0; group < repository_group_count; ++group)
    if (open[group])
      for (const std::uint32_t position : shown.rows[group]) order.push_back(texts.id(position));
  return order;
}

}  // namespace vel
