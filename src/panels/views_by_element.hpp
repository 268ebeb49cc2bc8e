#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/document_revision.hpp"
#include "model/id_index.hpp"
#include "model/records.hpp"
#include "panels/id_chains.hpp"

namespace vel {

// The views that show each element, kept in line with the document revision, so that naming the views of
// one element costs what the element is in instead of a look into every view. Building the index takes
// about what a few such looks cost; an opened document has it built with the open (`prepare`), while after
// another change of the whole document, of the views or of what any view shows, the first lookups look into
// every view, and the index is built only once they have cost about what building it does. Built, it follows
// the changes of what listed views show: the elements of such a view are added again, and a view that no
// longer shows an element is passed over.
class ViewsByElement {
 public:
  static constexpr int scans_before_building = 4;

  // The positions of the views that show the element, in the views' order.
  std::vector<std::size_t> showing(std::span<const Diagram> views, const Id& element,
                                   const DocumentRevision& revision);

  // Brings the index in line with the revision and builds it when it is not built.
  void prepare(std::span<const Diagram> views, const DocumentRevision& revision);

  bool built() const { return built_; }

 private:
  void follow(std::span<const Diagram> views, const DocumentRevision& revision);
  void build(std::span<const Diagram> views);
  void drop();
  void add(const Diagram& view, std::uint32_t position);

  std::optional<std::uint64_t> revision_;
  bool built_ = false;
  int scans_ = 0;                       // since the index was dropped
  IdChains<std::uint32_t> by_element_;  // element → view position
  IdPositionMap positions_;             // view id → position
  std::size_t built_size_ = 0;
};

}  // namespace vel
