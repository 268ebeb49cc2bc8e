/*
 * Builds one DocumentChange from the changes since a revision, or from two changes, with the
 * element and relationship ids sorted and free of duplicates. Both functions finish their lists
 * through the same helper.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "model/document_revision.hpp"

namespace vel {

inline void keep_each_id_once(std::vector<Id>& ids) {
  // std::unique only drops equal neighbours, so the sort must come first: {b, a, b} becomes {a, b,
  // b} and then {a, b}. The order in which the ids were added is lost.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// The changes since a revision as one change, each record listed once.
inline DocumentChange change_of(ChangesSince since) {
  DocumentChange change{.model = since.model,
                        .whole = since.whole,
                        .elements = std::move(since.elements),
                        .relationships = std::move(since.relationships),
                        .views = since.views,
                        .layout = since.layout,
                        .layout_views = std::move(since.layout_views)};
  keep_each_id_once(change.elements);
  keep_each_id_once(change.relationships);
  return change;
}

// Both changes as one.
inline DocumentChange joined_change(DocumentChange first, const DocumentChange& second) {
  first.model = first.model || second.model;
  first.whole = first.whole || second.whole;
  first.views = first.views || second.views;
  join_layout(first.layout, first.layout_views, second.layout, second.layout_views);
  // Once either side covers the whole document, single ids add nothing, so both lists are emptied.
  // The flags and the layout have already been joined above.
  if (first.whole) {
    first.elements.clear();
    first.relationships.clear();
    return first;
  }
  first.elements.insert(first.elements.end(), second.elements.begin(), second.elements.end());
  first.relationships.insert(first.relationships.end(), second.relationships.begin(),
                             second.relationships.end());
  keep_each_id_once(first.elements);
  keep_each_id_once(first.relationships);
  return first;
}

}  // namespace vel
