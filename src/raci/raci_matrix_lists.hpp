#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/records.hpp"
#include "raci/raci_rules.hpp"

namespace vel {

// Keeps the activities whose element exists, whose lower-cased name holds the needle (already trimmed and
// lower-cased; an empty needle is held by every name) and, when `only_filled`, that have a letter from at
// least one of the parties. The order is kept.
std::vector<Id> filter_raci_matrix_rows(std::span<const Id> activities, const Model& model,
                                        std::string_view needle, bool only_filled,
                                        std::span<const Id> parties, const RaciCellIndex& cells);

// The cells of the repository and its RACI parties and activities in matrix order, worked out again only
// when the document changed: a quiet frame of a large repository looks every cell up in the index at hand.
// Never stored.
class RaciMatrixCache {
 public:
  // Brings the cache in line with the model at the revision (raised by every change of the document).
  void refresh(const Model& model, std::uint64_t revision);

  const RaciCellIndex& cells() const { return *cells_; }
  // Raised whenever the cells and lists are worked out again.
  std::uint64_t generation() const { return generation_; }
  const std::vector<Id>& parties() const { return parties_; }
  const std::vector<Id>& activities() const { return activities_; }

 private:
  struct Key {
    std::uint64_t revision = 0;
    const Element* elements = nullptr;
    std::size_t element_count = 0;
    const Relationship* relationships = nullptr;
    std::size_t relationship_count = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  std::optional<Key> key_;
  std::uint64_t generation_ = 0;
  std::optional<RaciCellIndex> cells_;
  std::vector<Id> parties_;
  std::vector<Id> activities_;
};

}  // namespace vel
