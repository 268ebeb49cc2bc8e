#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/document_revision.hpp"
#include "model/records.hpp"

namespace vel {

// (view id, name) of every view in document order: the labels of view references and the names the
// rename editors check against.
std::vector<std::pair<Id, std::string>> collect_view_ids_and_names(const std::vector<Diagram>& views);

// The (view id, name) pairs of the document's views, gathered again only after a change of views or of
// the list itself, so that a frame copies no name.
class ViewNamesCache {
 public:
  const std::vector<std::pair<Id, std::string>>& names(const std::vector<Diagram>& views,
                                                       const DocumentRevision& revision);

 private:
  std::optional<std::uint64_t> seen_;
  const Diagram* views_ = nullptr;
  std::size_t count_ = 0;
  std::vector<std::pair<Id, std::string>> names_;
};

// The elements a view has nodes of, gathered again only when another view is asked about or after a change
// of what views show that changed the view's list of node elements, so that asking costs no walk over the
// view's nodes in a frame without such a change, and one comparison of that list after a move.
class ViewElementsCache {
 public:
  const IdSet& elements(const Diagram& view, const DocumentRevision& revision);

 private:
  std::optional<std::uint64_t> seen_;
  const Diagram* view_ = nullptr;
  Id view_id_;
  std::vector<Id> shown_;  // the element of each node, in node order
  IdSet elements_;
};

// The relationship ids of the connections of every view but the one at `index`, view by view and within a
// view in connection order, repeats kept. Taken for the active view before anything of a frame changes, it
// is `other_view_relationships`: an operation that ends a nesting or removes an org-chart link never deletes
// from the repository a relationship that another view still draws.
std::vector<Id> collect_connection_relationship_ids(const std::vector<Diagram>& views, std::size_t index);

}  // namespace vel
