#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/id_index.hpp"
#include "model/records.hpp"

namespace vel {

// The elements the view has a node for.
IdSet elements_shown(const Diagram& view);

// How far a batch has read a list it follows: the count read and the key of the last record read. Keys are
// unique, so that record still in its place means none before it was removed or moved; the batch then reads
// only what was appended since, otherwise the whole list again.
struct ListReading {
  std::size_t read = 0;
  Id last;

  // The position to read on from: `read`, or 0 after a removal or move (the reader starts over).
  template <class List, class KeyOf>
  std::size_t resume_at(const List& list, KeyOf key_of) const {
    const bool in_place = read <= list.size() && (read == 0 || key_of(list[read - 1]) == last);
    return in_place ? read : 0;
  }
  template <class List, class KeyOf>
  void finish(const List& list, KeyOf key_of) {
    read = list.size();
    if (read > 0) last = key_of(list.back());
  }
};

// The same for a batch of work on many elements, from one pass over the list at the first question. It
// follows relationships appended since, and indexes again when one it had indexed was removed or moved. An
// element outside the batch costs a pass of its own.
class RelationshipsOfElements {
 public:
  explicit RelationshipsOfElements(std::span<const Id> elements);
  std::span<const std::size_t> of(const Model& model, const Id& element);

 private:
  void index_from(const Model& model, std::size_t first);

  std::vector<std::size_t>& positions_of(const Id& element);

  IdPositionMap slots_;                              // element to its place in positions_
  std::vector<std::vector<std::size_t>> positions_;  // ascending, for each element
  ListReading reading_;
};

// The relationships a view draws a connection for, for a batch of work on the view: gathered once, it
// follows connections appended since, and gathers again when one it had gathered was removed or moved. A
// question costs a set lookup, however many connections the view has.
class RelationshipsDrawn {
 public:
  bool contains(const Diagram& view, const Id& relationship);

 private:
  IdSet drawn_;
  ListReading reading_;
};

// The nestings a batch ends: the relationships other views draw, which stay in the model, and the nesting
// relationships whose records leave the model together when the batch is done.
struct NestingsEnding {
  IdSet kept;
  IdSet leaving;
};

// What a batch of placements into one view looks up for each placed element, gathered once for the batch:
// the relationships touching its elements, the elements the view shows (the batch adds each element it
// places), and the relationships the view draws. A batch that ends nestings together sets `ending`; the
// lookups then pass over the relationships leaving the model.
struct PlacementLookups {
  PlacementLookups(const Diagram& view, std::span<const Id> elements)
      : relationships(elements), shown(elements_shown(view)) {}
  RelationshipsOfElements relationships;
  IdSet shown;
  RelationshipsDrawn drawn;
  std::optional<NestingsEnding> ending;
};

// The first relationship touching the element, in list order, that `picks` accepts; none without one.
template <class Picks>
const Relationship* first_relationship_touching(const Model& model, PlacementLookups& lookups,
                                                const Id& element, Picks picks) {
  for (const std::size_t p : lookups.relationships.of(model, element)) {
    const Relationship& r = model.relationships[p];
    if (lookups.ending && lookups.ending->leaving.contains(r.id)) continue;
    if (picks(r)) return &r;
  }
  return nullptr;
}

// Draws the relationship in the view unless the batch finds it drawn already.
void add_connection_once(Diagram& view, PlacementLookups& lookups, const Id& relationship, Routing routing);

// Connects the element's node to the other elements the view shows, for each relationship not drawn yet;
// the lookups are shared by the elements of a batch.
void connect_element_in_view(const Model& model, Diagram& view, const Id& element, Routing routing,
                             PlacementLookups& lookups);

}  // namespace vel
