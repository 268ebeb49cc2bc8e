#pragma once

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "model/records.hpp"

namespace vel {

// The positions in the model's relationship list of the relationships with the element at either end, in
// list order: one pass over the list.
std::vector<std::size_t> relationships_touching(const Model& model, const Id& element);

// The elements the view has a node for.
IdSet elements_shown(const Diagram& view);

// The same for a batch of work on many elements, from one pass over the list. It follows relationships
// appended since, and indexes again when one it had indexed was removed or moved. An element outside the
// batch costs a pass of its own.
class RelationshipsOfElements {
 public:
  RelationshipsOfElements(const Model& model, std::span<const Id> elements);
  std::span<const std::size_t> of(const Model& model, const Id& element);

 private:
  void index_from(const Model& model, std::size_t first);

  std::unordered_map<Id, std::vector<std::size_t>, IdHash> positions_;
  std::size_t indexed_ = 0;
  Id last_indexed_;
};

}  // namespace vel
