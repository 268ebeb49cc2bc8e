#include "panels/element_texts.hpp"

#include <algorithm>
#include <array>
#include <utility>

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

void PositionShift::carry_all(std::vector<std::uint32_t>& positions) const {
  if (moved.empty() && changed.empty()) return;
  std::size_t kept = 0;
  for (const std::uint32_t former : positions)
    if (const std::uint32_t now = carry(former); now != gone) positions[kept++] = now;
  positions.resize(kept);
}

// The name and the rest are lower-cased apart: a line feed stands between them, so the two give the same
// text as the whole would.
void ElementTexts::set(std::size_t position, const Element& element) {
  std::string text = unicode_lower(element.name);
  name_ends_[position] = static_cast<std::uint32_t>(text.size());
  text += lowered_type_line(element.kind);
  text += unicode_lower(element.documentation);
  texts_[position] = std::move(text);
  kinds_[position] = element.kind;
  ids_[position] = element.id;
}

void ElementTexts::rebuild(std::span<const Element> elements) {
  ids_.resize(elements.size());
  kinds_.resize(elements.size());
  texts_.resize(elements.size());
  name_ends_.resize(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) set(i, elements[i]);
}

// Walks the new list beside the former one: an element not listed must be the next former one not listed,
// else the changes did not list everything and the walk gives up.
bool ElementTexts::splice(std::span<const Element> elements, const IdSet& listed, PositionShift& shift) {
  ElementTexts next;
  next.ids_.resize(elements.size());
  next.kinds_.resize(elements.size());
  next.texts_.resize(elements.size());
  next.name_ends_.resize(elements.size());
  shift.moved.assign(ids_.size(), PositionShift::gone);
  std::size_t former = 0;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    if (listed.contains(element.id)) {
      next.set(i, element);
      shift.changed.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    while (former < ids_.size() && listed.contains(ids_[former])) ++former;
    if (former == ids_.size() || ids_[former] != element.id) return false;
    next.ids_[i] = element.id;
    next.kinds_[i] = kinds_[former];
    next.texts_[i] = std::move(texts_[former]);
    next.name_ends_[i] = name_ends_[former];
    shift.moved[former++] = static_cast<std::uint32_t>(i);
  }
  for (; former < ids_.size(); ++former)
    if (!listed.contains(ids_[former])) return false;
  *this = std::move(next);
  return true;
}

PositionShift ElementTexts::follow(const Model& model, const ChangesSince& since) {
  PositionShift shift;
  const std::span<const Element> elements = model.elements;
  const bool same_count = elements.size() == ids_.size();
  // Elements added or removed are listed: with none listed, only relationships or the model's own fields
  // changed.
  if (!since.whole && since.elements.empty() && same_count) return shift;
  shift.any = true;
  if (!since.whole && !since.model && same_count) {
    // Only own fields changed: every element keeps its position.
    for (const Id& id : since.elements) {
      const auto position = element_position_by_id(model.element_index, model.elements, id);
      if (!position || ids_[*position] != id) return rebuilt(elements);
      set(*position, elements[*position]);
      shift.changed.push_back(static_cast<std::uint32_t>(*position));
    }
    std::ranges::sort(shift.changed);
    const auto [first, last] = std::ranges::unique(shift.changed);
    shift.changed.erase(first, last);
    return shift;
  }
  if (!since.whole) {
    const IdSet listed(since.elements.begin(), since.elements.end());
    if (splice(elements, listed, shift)) return shift;
  }
  return rebuilt(elements);
}

PositionShift ElementTexts::rebuilt(std::span<const Element> elements) {
  rebuild(elements);
  return PositionShift{.any = true, .rebuilt = true};
}

}  // namespace vel
