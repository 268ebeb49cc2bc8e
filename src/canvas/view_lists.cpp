/*
 * Gathers names, elements and relationship ids from the views, and caches the first two between
 * frames. Both caches store the revision of their last call and ask what changed since; they
 * return references to their own members, whose contents a later call may replace.
 */
#include "canvas/view_lists.hpp"

#include <algorithm>

namespace vel {

std::vector<std::pair<Id, std::string>> collect_view_ids_and_names(const std::vector<Diagram>& views) {
  std::vector<std::pair<Id, std::string>> out;
  out.reserve(views.size());
  for (const auto& view : views) out.emplace_back(view.id, view.name);
  return out;
}

const std::vector<std::pair<Id, std::string>>& ViewNamesCache::names(const std::vector<Diagram>& views,
                                                                     const DocumentRevision& revision) {
  const bool moved =
      !seen_ || revision.changes_since(*seen_).views || views_ != views.data() || count_ != views.size();
  seen_ = revision.value();
  if (!moved) return names_;
  names_ = collect_view_ids_and_names(views);
  views_ = views.data();
  count_ = views.size();
  return names_;
}

const IdSet& ViewElementsCache::elements(const Diagram& view, const DocumentRevision& revision) {
  // The id is compared too, since another view can come to lie at the same address when the list
  // shifts.
  bool moved = !seen_ || view_ != &view || view_id_ != view.id;
  if (!moved) {
    const ChangesSince since = revision.changes_since(*seen_);
    // A change of what views show may leave this view's elements as they were: a move or a resize.
    moved = (since.model || since.layout || since.views) &&
            !std::ranges::equal(view.nodes, shown_, {}, &Node::element);
  }
  seen_ = revision.value();
  if (!moved) return elements_;
  view_ = &view;
  view_id_ = view.id;
  shown_.clear();
  elements_.clear();
  elements_.reserve(view.nodes.size());
  for (const Node& node : view.nodes) {
    shown_.push_back(node.element);
    elements_.insert(node.element);
  }
  return elements_;
}

std::vector<Id> collect_connection_relationship_ids(const std::vector<Diagram>& views, std::size_t index) {
  std::vector<Id> out;
  for (std::size_t i = 0; i < views.size(); ++i) {
    // An index past the views skips none, so the ids of all views come back.
    if (i == index) continue;
    for (const auto& c : views[i].connections) out.push_back(c.relationship);
  }
  return out;
}

}  // namespace vel
