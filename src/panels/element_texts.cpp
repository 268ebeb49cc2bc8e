#include "panels/element_texts.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "model/id_index.hpp"
#include "model/text/text_fingerprint.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

// The type's line between two line feeds, lower-cased once per kind.
std::string_view lowered_type_line(ElementType kind) {
  static const std::array<std::string, element_type_count> lines = [] {
    std::array<std::string, element_type_count> out;
    for (ElementType t : all_element_types())
      out[static_cast<std::size_t>(t)] =
          unicode_lower("\n" + std::string(element_type_display_name(t)) + "\n");
    return out;
  }();
  return lines[static_cast<std::size_t>(kind)];
}

// The records are large: their ids are fetched well before a walk reads them, and the texts they point to
// once the records have come, far enough ahead that the texts of many elements are on their way at once.
// Inlined wherever it is called: a function of fetches alone, which compute nothing, would be dropped whole.
[[gnu::always_inline]] inline void fetch_ahead(std::span<const Element> elements, std::size_t i) {
  constexpr std::size_t records_ahead = 32, texts_ahead = 16;
  if (i + records_ahead < elements.size()) {
    __builtin_prefetch(&elements[i + records_ahead].id);
    __builtin_prefetch(&elements[i + records_ahead].documentation);
  }
  if (i + texts_ahead < elements.size()) {
    const Element& coming = elements[i + texts_ahead];
    __builtin_prefetch(coming.name.data());
    __builtin_prefetch(coming.documentation.data());
    if (coming.documentation.size() > 64) __builtin_prefetch(coming.documentation.data() + 64);
    if (coming.documentation.size() > 128) __builtin_prefetch(coming.documentation.data() + 128);
  }
}

// The ids of the records ahead alone, for a walk that reads the texts of none but the few listed elements.
[[gnu::always_inline]] inline void fetch_ids_ahead(std::span<const Element> elements, std::size_t i) {
  constexpr std::size_t records_ahead = 16;
  if (i + records_ahead < elements.size()) __builtin_prefetch(&elements[i + records_ahead].id);
}

// What an element's texts are made of besides its kind, in 64 bits: a whole change compares it instead of
// reading the kept text.
std::uint64_t fingerprint_of(const Element& element) {
  return text_fingerprint(element.documentation, text_fingerprint(element.name));
}

}  // namespace

std::uint32_t PositionShift::carry(std::uint32_t former) const {
  if (!moved.empty()) return former < moved.size() ? moved[former] : gone;
  return std::ranges::binary_search(changed, former) ? gone : former;
}

namespace {

// Where the value stands among the positions, or their size: blocks of positions are compared whole, which
// the compiler does many at a time, and only the block that holds it is looked at one by one.
std::size_t find_position(std::span<const std::uint32_t> positions, std::uint32_t value) {
  constexpr std::size_t block = 16;
  std::size_t at = 0;
  for (; at + block <= positions.size(); at += block) {
    bool holds = false;
    for (std::size_t i = 0; i < block; ++i) holds |= positions[at + i] == value;
    if (holds) break;
  }
  for (; at < positions.size(); ++at)
    if (positions[at] == value) break;
  return at;
}

// Drops the few positions changed without any moving: each is found, and only the rows after it shift.
void drop_few(std::vector<std::uint32_t>& positions, std::span<const std::uint32_t> changed) {
  std::vector<std::size_t> found;
  for (const std::uint32_t position : changed)
    if (const std::size_t at = find_position(positions, position); at < positions.size()) found.push_back(at);
  if (found.empty()) return;
  std::ranges::sort(found);
  std::size_t out = found.front();
  for (std::size_t i = 0; i < found.size(); ++i) {
    const std::size_t next = i + 1 < found.size() ? found[i + 1] : positions.size();
    std::copy(positions.begin() + static_cast<std::ptrdiff_t>(found[i] + 1),
              positions.begin() + static_cast<std::ptrdiff_t>(next),
              positions.begin() + static_cast<std::ptrdiff_t>(out));
    out += next - found[i] - 1;
  }
  positions.resize(out);
}

}  // namespace

void PositionShift::carry_all(std::vector<std::uint32_t>& positions) const {
  if (moved.empty() && changed.empty()) return;
  // A change of a few elements' own fields: looking for them costs less than carrying every row.
  constexpr std::size_t few = 4;
  if (moved.empty() && changed.size() <= few) {
    drop_few(positions, changed);
    return;
  }
  std::size_t kept = 0;
  for (const std::uint32_t former : positions)
    if (const std::uint32_t now = carry(former); now != gone) positions[kept++] = now;
  positions.resize(kept);
}

// An entry of the arena holds the name as the element has it, then the text. The name and the rest are
// lower-cased apart: a line feed stands between them, so the two give the same text as the whole would.
void ElementTexts::set(Lists& lists, std::size_t position, const Element& element,
                       std::uint64_t fingerprint) {
  arena_ += element.name;
  const std::size_t start = arena_.size();
  append_unicode_lower(arena_, element.name);
  lists.name_ends[position] = static_cast<std::uint32_t>(arena_.size() - start);
  arena_ += lowered_type_line(element.kind);
  append_unicode_lower(arena_, element.documentation);
  lists.starts[position] = start;
  lists.lengths[position] = static_cast<std::uint32_t>(arena_.size() - start);
  lists.name_lengths[position] = static_cast<std::uint32_t>(element.name.size());
  lists.kinds[position] = element.kind;
  lists.ids[position] = element.id;
  lists.fingerprints[position] = fingerprint;
}

void ElementTexts::Lists::resize(std::size_t size) {
  ids.resize(size);
  kinds.resize(size);
  starts.resize(size);
  lengths.resize(size);
  name_ends.resize(size);
  name_lengths.resize(size);
  fingerprints.resize(size);
}

// Room as the former entries took on average, without a walk over the records to count it; the first time,
// the room the texts take before lower-casing, and a little more for letters that lower-case longer. Room
// that falls short doubles the arena, and the heap keeps the memory of the one left behind.
void ElementTexts::rebuild(std::span<const Element> elements) {
  const std::size_t live = arena_.size() - garbage_;
  std::size_t room = 0;
  if (lists_.ids.empty()) {
    for (const Element& element : elements)
      room += 2 * element.name.size() + lowered_type_line(element.kind).size() + element.documentation.size();
    room += room / 32;
  } else {
    room = (live / lists_.ids.size() + 1) * elements.size();
  }
  arena_.clear();
  arena_.reserve(room);
  garbage_ = 0;
  lists_.resize(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    fetch_ahead(elements, i);
    set(lists_, i, elements[i], fingerprint_of(elements[i]));
  }
}

// Entries replaced by a change stay in the arena until they are half of it; then the live ones are copied
// together in position order.
void ElementTexts::compact() {
  if (garbage_ * 2 <= arena_.size()) return;
  std::string arena;
  arena.reserve(arena_.size() - garbage_);
  for (std::size_t i = 0; i < lists_.ids.size(); ++i) {
    const std::size_t name_length = lists_.name_lengths[i];
    arena.append(arena_, lists_.starts[i] - name_length, name_length + lists_.lengths[i]);
    lists_.starts[i] = arena.size() - lists_.lengths[i];
  }
  arena_ = std::move(arena);
  garbage_ = 0;
}

namespace {

// The listed ids, with a table of bits on two bytes of each id in front: most ids are not listed, and are
// told so without hashing.
class ListedIds {
 public:
  explicit ListedIds(std::span<const Id> ids) : set_(ids.begin(), ids.end()), bits_(1024) {
    for (const Id& id : ids) bits_[slot(id) / 64] |= std::uint64_t{1} << (slot(id) % 64);
  }
  bool contains(const Id& id) const {
    return (bits_[slot(id) / 64] >> (slot(id) % 64) & 1) != 0 && set_.contains(id);
  }

 private:
  IdSet set_;
  std::vector<std::uint64_t> bits_;
  static std::size_t slot(const Id& id) { return id.bytes[0] | std::size_t{id.bytes[1]} << 8; }
};

}  // namespace

// The same kind and name, and the documentation lower-cases to the kept one: what the lists read of the
// element is unchanged. The name is compared as it stands, since the lists order names that lower-case
// alike by the names themselves. The same fingerprint of name and documentation says so without reading the
// kept text; two different texts share one about once in 2^64 comparisons, and the element would then keep
// its former texts until its next change. Another fingerprint may still read the same, as documentation
// changed only in its case.
bool ElementTexts::reads_same(std::uint32_t position, const Element& element,
                              std::uint64_t fingerprint) const {
  if (lists_.kinds[position] != element.kind) return false;
  if (lists_.fingerprints[position] == fingerprint) return true;
  if (stored_name(position) != element.name) return false;
  const std::size_t documentation_start = lists_.name_ends[position] + lowered_type_line(element.kind).size();
  return is_unicode_lower_of(text(position).substr(documentation_start), element.documentation);
}

void ElementTexts::keep(Lists& next, std::size_t position, std::size_t former, const Element& element,
                        std::uint64_t fingerprint, PositionShift& shift) const {
  next.ids[position] = element.id;
  next.fingerprints[position] = fingerprint;
  next.kinds[position] = lists_.kinds[former];
  next.starts[position] = lists_.starts[former];
  next.lengths[position] = lists_.lengths[former];
  next.name_ends[position] = lists_.name_ends[former];
  next.name_lengths[position] = lists_.name_lengths[former];
  shift.moved[former] = static_cast<std::uint32_t>(position);
}

void ElementTexts::renew(Lists& next, std::size_t position, const Element& element, std::uint64_t fingerprint,
                         PositionShift& shift) {
  set(next, position, element, fingerprint);
  shift.changed.push_back(static_cast<std::uint32_t>(position));
}

// A walk fills the spare lists position by position; a former position it does not keep is gone.
void ElementTexts::begin_walk(std::size_t count, PositionShift& shift) {
  spare_.resize(count);
  shift.moved.assign(lists_.ids.size(), PositionShift::gone);
}

// The spare lists a walk filled take the place of the former ones; what no position uses is garbage.
void ElementTexts::take_spare() {
  std::swap(lists_, spare_);
  std::size_t live = 0;
  for (std::size_t i = 0; i < lists_.lengths.size(); ++i) live += entry_size(i);
  garbage_ = arena_.size() - live;
  compact();
}

namespace {

// Whether so many elements were new that lower-casing them all costs less than going on: half of those seen,
// counting the first few thousand as seen as soon as the walk starts.
bool mostly_new(const PositionShift& shift, std::size_t position, std::size_t count) {
  constexpr std::size_t sample = 4096;
  const std::size_t seen = position < sample ? std::min(sample, count) : count;
  return shift.changed.size() * 2 > seen;
}

}  // namespace

// Matches the new list with the former one and keeps the texts of the elements that read the same, so that a
// change that listed nothing costs a comparison of each element instead of lower-casing and sorting them
// all. While every position holds the element it held, or one that reads the same, the texts are kept in
// place; from the first that does not, the rest is matched by id. Gives up as soon as half of them are new,
// or half of the first few thousand: a document opened in place of another would otherwise lower-case its
// texts twice.
bool ElementTexts::diff(std::span<const Element> elements, PositionShift& shift) {
  if (lists_.ids.empty()) return false;
  const std::size_t aligned = std::min(elements.size(), lists_.ids.size());
  std::size_t i = 0;
  for (; i < aligned; ++i) {
    fetch_ahead(elements, i);
    const Element& element = elements[i];
    const std::uint64_t fingerprint = fingerprint_of(element);
    if (reads_same(static_cast<std::uint32_t>(i), element, fingerprint)) {
      // Lines left clean are not written back.
      if (lists_.ids[i] != element.id) lists_.ids[i] = element.id;
      if (lists_.fingerprints[i] != fingerprint) lists_.fingerprints[i] = fingerprint;
      continue;
    }
    if (lists_.ids[i] != element.id) break;
    garbage_ += entry_size(i);
    set(lists_, i, element, fingerprint);
    shift.changed.push_back(static_cast<std::uint32_t>(i));
    if (mostly_new(shift, i, elements.size())) return false;
  }
  if (i == elements.size() && i == lists_.ids.size()) {
    compact();
    return true;
  }
  return diff_moved(elements, i, shift);
}

// Where the element of the id stood among the former positions from `former` on: a few positions ahead are
// looked at first, as when elements were removed; then a map of the former ids, made once when first needed.
// The map is not made when the elements ahead that are new would make half of all new, `renewed` counting
// those so far: the walk then gives up.
std::optional<std::size_t> ElementTexts::find_former(std::span<const Element> ahead, std::size_t former,
                                                     std::size_t renewed,
                                                     std::optional<IdPositionMap>& places,
                                                     bool& give_up) const {
  constexpr std::size_t look_ahead = 4;
  const Id& id = ahead.front().id;
  const std::size_t count = lists_.ids.size();
  for (std::size_t k = former; k < std::min(count, former + look_ahead); ++k)
    if (lists_.ids[k] == id) return k;
  if (former == count) return std::nullopt;
  if (!places) {
    if (2 * (renewed + unknown_ahead(ahead, former)) > renewed + former + ahead.size()) {
      give_up = true;
      return std::nullopt;
    }
    places.emplace();
    places->reserve(count - former);
    for (std::size_t k = former; k < count; ++k) places->set(lists_.ids[k], static_cast<std::uint32_t>(k));
  }
  const std::uint32_t* place = places->find(id);
  if (!place || *place < former) return std::nullopt;
  return *place;
}

// How many of the elements ahead are not among the former ones from `former` on, as a few ids spread over
// them tell.
std::size_t ElementTexts::unknown_ahead(std::span<const Element> ahead, std::size_t former) const {
  constexpr std::size_t samples = 64;
  std::vector<Id> sampled;
  const std::size_t step = std::max<std::size_t>(1, ahead.size() / samples);
  for (std::size_t k = 0; k < ahead.size() && sampled.size() < samples; k += step)
    sampled.push_back(ahead[k].id);
  const ListedIds wanted(sampled);
  std::size_t known = 0;
  for (std::size_t k = former; k < lists_.ids.size(); ++k) known += wanted.contains(lists_.ids[k]) ? 1 : 0;
  return ahead.size() * (sampled.size() - std::min(known, sampled.size())) / sampled.size();
}

// The walk from the first position that no longer holds its element: the positions before it stay, the
// rest are matched by id or, for an element not found, by reading the same as the next former one.
bool ElementTexts::diff_moved(std::span<const Element> elements, std::size_t first, PositionShift& shift) {
  begin_walk(elements.size(), shift);
  for (std::size_t i = 0; i < first; ++i) keep(spare_, i, i, elements[i], lists_.fingerprints[i], shift);
  for (const std::uint32_t position : shift.changed) shift.moved[position] = PositionShift::gone;
  std::optional<IdPositionMap> places;
  std::size_t former = first;
  bool give_up = false;
  bool in_place = true;  // every element kept stands where it stood
  for (std::size_t i = first; i < elements.size(); ++i) {
    fetch_ahead(elements, i);
    const Element& element = elements[i];
    const std::optional<std::size_t> found =
        find_former(elements.subspan(i), former, shift.changed.size(), places, give_up);
    if (give_up) return false;
    const std::uint64_t fingerprint = fingerprint_of(element);
    std::optional<std::size_t> kept;
    if (found && reads_same(static_cast<std::uint32_t>(*found), element, fingerprint))
      kept = found;
    else if (!found && former < lists_.ids.size() &&
             reads_same(static_cast<std::uint32_t>(former), element, fingerprint))
      kept = former;
    if (kept) {
      keep(spare_, i, *kept, element, fingerprint, shift);
      in_place = in_place && *kept == i;
      former = *kept + 1;
      continue;
    }
    if (found == former) ++former;
    renew(spare_, i, element, fingerprint, shift);
    if (mostly_new(shift, i, elements.size())) return false;
  }
  // Elements only added at the end, or renewed in place: every former position that is gone is a changed one.
  if (in_place && elements.size() >= lists_.ids.size()) shift.moved.clear();
  take_spare();
  return true;
}

// Walks the new list beside the former one: an element not listed must be the next former one not listed,
// else the changes did not list everything and the walk gives up. The rows of kept elements that stand one
// after the other, as most do, are copied as runs; what the former entries not kept took is garbage.
bool ElementTexts::splice(std::span<const Element> elements, std::span<const Id> changes,
                          PositionShift& shift) {
  const ListedIds listed(changes);
  begin_walk(elements.size(), shift);
  std::size_t dropped = 0;
  std::size_t run_at = 0, run_former = 0, run_length = 0;
  const auto copy_run = [&] {
    const auto copy = [&](const auto& from, auto& to) {
      std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(run_former), run_length,
                  to.begin() + static_cast<std::ptrdiff_t>(run_at));
    };
    copy(lists_.ids, spare_.ids);
    copy(lists_.kinds, spare_.kinds);
    copy(lists_.starts, spare_.starts);
    copy(lists_.lengths, spare_.lengths);
    copy(lists_.name_ends, spare_.name_ends);
    copy(lists_.name_lengths, spare_.name_lengths);
    copy(lists_.fingerprints, spare_.fingerprints);
    for (std::size_t k = 0; k < run_length; ++k)
      shift.moved[run_former + k] = static_cast<std::uint32_t>(run_at + k);
    run_length = 0;
  };
  std::size_t former = 0;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    fetch_ids_ahead(elements, i);
    const Element& element = elements[i];
    if (listed.contains(element.id)) {
      renew(spare_, i, element, fingerprint_of(element), shift);
      continue;
    }
    for (; former < lists_.ids.size() && listed.contains(lists_.ids[former]); ++former)
      dropped += entry_size(former);
    if (former == lists_.ids.size() || lists_.ids[former] != element.id) return false;
    if (run_length == 0 || run_at + run_length != i || run_former + run_length != former) {
      copy_run();
      run_at = i;
      run_former = former;
    }
    ++run_length;
    ++former;
  }
  copy_run();
  for (; former < lists_.ids.size(); ++former) {
    if (!listed.contains(lists_.ids[former])) return false;
    dropped += entry_size(former);
  }
  std::swap(lists_, spare_);
  garbage_ += dropped;
  compact();
  return true;
}

PositionShift ElementTexts::follow(const Model& model, const ChangesSince& since) {
  PositionShift shift;
  const std::span<const Element> elements = model.elements;
  const bool same_count = elements.size() == lists_.ids.size();
  // Elements added or removed are listed: with none listed, only relationships or the model's own fields
  // changed.
  if (!since.whole && since.elements.empty() && same_count) return shift;
  shift.any = true;
  if (!since.whole && !since.model && same_count) {
    // Only own fields changed: every element keeps its position.
    for (const Id& id : since.elements) {
      const auto position = element_position_by_id(model.element_index, model.elements, id);
      if (!position || lists_.ids[*position] != id) return rebuilt(elements);
      garbage_ += entry_size(*position);
      set(lists_, *position, elements[*position], fingerprint_of(elements[*position]));
      shift.changed.push_back(static_cast<std::uint32_t>(*position));
    }
    std::ranges::sort(shift.changed);
    shift.changed.erase(std::unique(shift.changed.begin(), shift.changed.end()), shift.changed.end());
    compact();
    return shift;
  }
  if (!since.whole && splice(elements, since.elements, shift)) return shift;
  shift = PositionShift{.any = true};
  if (diff(elements, shift)) return shift;
  return rebuilt(elements);
}

PositionShift ElementTexts::rebuilt(std::span<const Element> elements) {
  rebuild(elements);
  return PositionShift{.any = true, .rebuilt = true};
}

}  // namespace vel
