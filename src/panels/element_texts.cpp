#include "panels/element_texts.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "model/id_index.hpp"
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

// The name and the rest are lower-cased apart: a line feed stands between them, so the two give the same
// text as the whole would.
void ElementTexts::set(Lists& lists, std::size_t position, const Element& element) {
  const std::size_t start = arena_.size();
  append_unicode_lower(arena_, element.name);
  lists.name_ends[position] = static_cast<std::uint32_t>(arena_.size() - start);
  arena_ += lowered_type_line(element.kind);
  append_unicode_lower(arena_, element.documentation);
  lists.starts[position] = start;
  lists.lengths[position] = static_cast<std::uint32_t>(arena_.size() - start);
  lists.kinds[position] = element.kind;
  lists.ids[position] = element.id;
}

void ElementTexts::Lists::resize(std::size_t size) {
  ids.resize(size);
  kinds.resize(size);
  starts.resize(size);
  lengths.resize(size);
  name_ends.resize(size);
}

void ElementTexts::rebuild(std::span<const Element> elements) {
  std::size_t bytes = 0;
  for (const Element& element : elements) bytes += element.name.size() + element.documentation.size() + 32;
  arena_.clear();
  arena_.reserve(bytes);
  garbage_ = 0;
  lists_.resize(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) set(lists_, i, elements[i]);
}

// Texts replaced by a change stay in the arena until they are half of it; then the live texts are copied
// together in position order.
void ElementTexts::compact() {
  if (garbage_ * 2 <= arena_.size()) return;
  std::string arena;
  arena.reserve(arena_.size() - garbage_);
  for (std::size_t i = 0; i < lists_.ids.size(); ++i) {
    const std::size_t start = arena.size();
    arena.append(arena_, lists_.starts[i], lists_.lengths[i]);
    lists_.starts[i] = start;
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

// Whether the lower-cased text is the original lower-cased; plain ASCII is compared letter by letter.
bool reads_lowered(std::string_view lowered, std::string_view original) {
  if (lowered.size() < original.size()) return false;
  for (std::size_t i = 0; i < original.size(); ++i) {
    char c = original[i];
    if (static_cast<unsigned char>(c) >= 0x80) return lowered == unicode_lower(original);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lowered[i] != c) return false;
  }
  return lowered.size() == original.size();
}

// The records are large: their ids are fetched well before a walk reads them.
void fetch_ahead(std::span<const Element> elements, std::size_t i) {
  constexpr std::size_t fetched_ahead = 16;
  if (i + fetched_ahead < elements.size()) __builtin_prefetch(&elements[i + fetched_ahead].id);
}

}  // namespace

bool ElementTexts::reads_same(std::uint32_t position, const Element& element) const {
  const std::string_view whole = text(position);
  const std::string_view type_line = lowered_type_line(element.kind);
  const std::size_t name_end = lists_.name_ends[position];
  const std::string_view rest = whole.substr(name_end);
  return lists_.kinds[position] == element.kind && reads_lowered(whole.substr(0, name_end), element.name) &&
         rest.starts_with(type_line) && reads_lowered(rest.substr(type_line.size()), element.documentation);
}

void ElementTexts::keep(Lists& next, std::size_t position, std::size_t former, PositionShift& shift) const {
  next.ids[position] = lists_.ids[former];
  next.kinds[position] = lists_.kinds[former];
  next.starts[position] = lists_.starts[former];
  next.lengths[position] = lists_.lengths[former];
  next.name_ends[position] = lists_.name_ends[former];
  shift.moved[former] = static_cast<std::uint32_t>(position);
}

void ElementTexts::renew(Lists& next, std::size_t position, const Element& element, PositionShift& shift) {
  set(next, position, element);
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
  for (const std::uint32_t length : lists_.lengths) live += length;
  garbage_ = arena_.size() - live;
  compact();
}

// Matches the new list with the former one by id, in order, and keeps the texts of the elements that read
// the same: a change that listed nothing costs a comparison of each element instead of lower-casing and
// sorting them all. Gives up as soon as half of them are new, or half of the first few thousand: a document
// opened in place of another would otherwise lower-case its texts twice.
bool ElementTexts::diff(std::span<const Element> elements, PositionShift& shift) {
  constexpr std::size_t sample = 4096;
  if (lists_.ids.empty()) return false;
  IdPositionMap places;
  places.reserve(lists_.ids.size());
  for (std::size_t i = 0; i < lists_.ids.size(); ++i)
    places.set(lists_.ids[i], static_cast<std::uint32_t>(i));
  begin_walk(elements.size(), shift);
  std::size_t former = 0;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    fetch_ahead(elements, i);
    const Element& element = elements[i];
    const std::uint32_t* place = places.find(element.id);
    if (!place || *place < former || !reads_same(*place, element)) {
      renew(spare_, i, element, shift);
      const std::size_t seen = i < sample ? std::min(sample, elements.size()) : elements.size();
      if (shift.changed.size() * 2 > seen) return false;
    } else {
      former = *place;
      keep(spare_, i, former++, shift);
    }
  }
  take_spare();
  return true;
}

// Walks the new list beside the former one: an element not listed must be the next former one not listed,
// else the changes did not list everything and the walk gives up.
bool ElementTexts::splice(std::span<const Element> elements, std::span<const Id> changes,
                          PositionShift& shift) {
  const ListedIds listed(changes);
  begin_walk(elements.size(), shift);
  std::size_t former = 0;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    fetch_ahead(elements, i);
    const Element& element = elements[i];
    if (listed.contains(element.id)) {
      renew(spare_, i, element, shift);
      continue;
    }
    while (former < lists_.ids.size() && listed.contains(lists_.ids[former])) ++former;
    if (former == lists_.ids.size() || lists_.ids[former] != element.id) return false;
    keep(spare_, i, former++, shift);
  }
  for (; former < lists_.ids.size(); ++former)
    if (!listed.contains(lists_.ids[former])) return false;
  take_spare();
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
      garbage_ += lists_.lengths[*position];
      set(lists_, *position, elements[*position]);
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
