#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/records.hpp"

namespace vel {

// (view id, name) of every view in document order: the labels of view references and the names the
// rename editors check against.
std::vector<std::pair<Id, std::string>> collect_view_ids_and_names(const std::vector<Diagram>& views);

// The relationship ids of the connections of every view but the one at `index`, view by view and within a
// view in connection order, repeats kept. Taken for the active view before anything of a frame changes, it
// is `other_view_relationships`: an operation that ends a nesting or removes an org-chart link never deletes
// from the repository a relationship that another view still draws.
std::vector<Id> collect_connection_relationship_ids(const std::vector<Diagram>& views, std::size_t index);

}  // namespace vel
