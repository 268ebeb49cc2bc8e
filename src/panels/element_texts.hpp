#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue.hpp"
#include "model/document_revision.hpp"
#include "model/id.hpp"
#include "model/id_index.hpp"
#include "model/records.hpp"

namespace vel {

// Where the elements kept at their positions before a change stand after it. Elements added or changed
// count as new: their former rows are dropped and they are placed again.
struct PositionShift {
  static constexpr std::uint32_t gone = UINT32_MAX;

  bool any = false;                    // something changed
  bool rebuilt = false;                // everything was worked out anew: no position carries over
  std::vector<std::uint32_t> moved;    // by former position: the new one, or `gone`; empty when none moved
  std::vector<std::uint32_t> changed;  // the positions of the elements added or changed, ascending

  // The new position of a row kept from before, or `gone` when its element left or changed.
  std::uint32_t carry(std::uint32_t former) const;
  // Renumbers the positions, keeping their order, and drops those that are `gone`.
  void carry_all(std::vector<std::uint32_t>& positions) const;
};

// The lower-cased texts of the model's elements, by position, kept beside the model and never stored: each
// element's searchable text (name, type name and documentation on three lines) and, as its first line, the
// name's sort key; beside them each name as the element has it and a fingerprint of its name and
// documentation. A change lower-cases only the elements it lists, or, when it lists none, those that no
// longer read as kept; the rest move with their positions. An element that reads as the one kept at its
// position takes over that position's texts under its own id.
class ElementTexts {
 public:
  // Brings the texts in line with the model as the changes say; answers where positions went.
  PositionShift follow(const Model& model, const ChangesSince& since);
  // Lower-cases every element's texts anew.
  void rebuild(std::span<const Element> elements);

  std::size_t size() const { return lists_.ids.size(); }
  std::string_view text(std::uint32_t position) const {
    return std::string_view(arena_).substr(lists_.starts[position], lists_.lengths[position]);
  }
  std::string_view sort_key(std::uint32_t position) const {
    return std::string_view(arena_).substr(lists_.starts[position], lists_.name_ends[position]);
  }
  ElementType kind(std::uint32_t position) const { return lists_.kinds[position]; }
  // The name as the element has it.
  std::string_view name(std::uint32_t position) const { return stored_name(position); }
  const Id& id(std::uint32_t position) const { return lists_.ids[position]; }

 private:
  struct Lists {
    std::vector<Id> ids;
    std::vector<ElementType> kinds;
    std::vector<std::size_t> starts;  // of the texts in the arena
    std::vector<std::uint32_t> lengths;
    std::vector<std::uint32_t> name_ends;     // the length of the sort key at the start of the text
    std::vector<std::uint32_t> name_lengths;  // of the name as the element has it, just before the text
    std::vector<std::uint64_t> fingerprints;  // of the name and documentation the text was made from
    void resize(std::size_t size);
  };
  Lists lists_;
  Lists spare_;              // the lists a splice fills, kept for the next one
  std::string arena_;        // the names and texts one after the other, mostly in position order
  std::size_t garbage_ = 0;  // bytes of the arena that no position uses

  void compact();
  void set(Lists& lists, std::size_t position, const Element& element, std::uint64_t fingerprint);
  PositionShift rebuilt(std::span<const Element> elements);
  bool splice(std::span<const Element> elements, std::span<const Id> changes, PositionShift& shift);
  std::string_view stored_name(std::uint32_t position) const {
    return std::string_view(arena_).substr(lists_.starts[position] - lists_.name_lengths[position],
                                           lists_.name_lengths[position]);
  }
  std::size_t entry_size(std::size_t position) const {
    return std::size_t{lists_.name_lengths[position]} + lists_.lengths[position];
  }
  bool reads_same(std::uint32_t position, const Element& element, std::uint64_t fingerprint) const;
  void keep(Lists& next, std::size_t position, std::size_t former, const Element& element,
            std::uint64_t fingerprint, PositionShift& shift) const;
  void renew(Lists& next, std::size_t position, const Element& element, std::uint64_t fingerprint,
             PositionShift& shift);
  void begin_walk(std::size_t count, PositionShift& shift);
  void take_spare();
  bool diff(std::span<const Element> elements, PositionShift& shift);
  bool diff_moved(std::span<const Element> elements, std::size_t first, PositionShift& shift);
  std::optional<std::size_t> find_former(std::span<const Element> ahead, std::size_t former,
                                         std::size_t renewed, std::optional<IdPositionMap>& places,
                                         bool& give_up) const;
  std::size_t unknown_ahead(std::span<const Element> ahead, std::size_t former) const;
};

}  // namespace vel
