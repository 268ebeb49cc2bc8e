#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/document_revision.hpp"
#include "model/records.hpp"
#include "panels/id_chains.hpp"

namespace vel {

// The relationships at each end (an element, or a relationship that another one connects to), kept in line
// with the document revision, so that what the panes show of one element costs what the element has instead
// of a walk over every relationship. Building the index takes a walk that costs several plain scans of the
// relationships; an opened document has it built with the open (`prepare`), while after another change of the
// whole document the first lookups scan, and the index is built only once those scans have cost about what
// building it does. It holds positions in the model's list
// and follows listed changes that keep them: relationships changed in place or added at the end are added
// again under their ends as they are now; a change that removes or moves relationships drops the index.
class RelationshipEnds {
 public:
  static constexpr int scans_before_building = 8;

  // The relationships that have one of the ends at an end, each once, in model order.
  std::vector<const Relationship*> at(const Model& model, std::span<const Id> ends,
                                      const DocumentRevision& revision);

  // Brings the index in line with the revision and builds it when it is not built.
  void prepare(const Model& model, const DocumentRevision& revision);

  bool built() const { return built_; }

 private:
  void follow(const Model& model, const DocumentRevision& revision);
  bool follow_listed(const Model& model, std::span<const Id> listed);
  std::vector<const Relationship*> look_up(const Model& model, std::span<const Id> ends);
  void build(const Model& model);
  void drop();
  std::size_t group_of(const Id& end) const { return IdHash{}(end) & (group_starts_.size() - 2); }

  std::optional<std::uint64_t> revision_;
  bool built_ = false;
  int scans_ = 0;  // since the index was dropped
  // The positions of the relationships indexed, grouped by the hash of each end: the group of a hash runs
  // from its start to the next hash's start.
  std::vector<std::uint32_t> group_starts_;
  std::vector<std::uint32_t> grouped_;
  IdChains<std::uint32_t> added_;               // end → position, for relationships listed since the build
  const Relationship* indexed_list_ = nullptr;  // the model's list as indexed
  std::size_t indexed_count_ = 0;
  // The last answer for one end, kept for the revision.
  struct Answer {
    explicit Answer(const Id& at) : end(at) {}
    Id end;
    std::vector<Id> relationships;
  };
  std::optional<Answer> last_;
};

}  // namespace vel
