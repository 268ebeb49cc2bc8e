/*
 * Answers lookups from an index that may hold too many entries but is checked on use. Each lookup
 * first follows the revision, which keeps, extends or drops the index, then either scans the views
 * or reads the index. The positions stored are those of the views list, so the list passed in must
 * be the one the revision describes.
 */
#include "panels/views_by_element.hpp"

#include <algorithm>

#include "panels/gathered_lists.hpp"

namespace vel {

void ViewsByElement::drop() {
  built_ = false;
  scans_ = 0;
  by_element_.clear();
  positions_.clear();
}

void ViewsByElement::add(const Diagram& view, std::uint32_t position) {
  for (const Node& node : view.nodes) by_element_.add(node.element, position);
}

void ViewsByElement::build(std::span<const Diagram> views) {
  std::size_t nodes = 0;
  for (const Diagram& view : views) nodes += view.nodes.size();
  by_element_.reserve(nodes);
  positions_.clear();
  positions_.reserve(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    positions_.set(views[i].id, static_cast<std::uint32_t>(i));
    add(views[i], static_cast<std::uint32_t>(i));
  }
  built_size_ = by_element_.size();
  built_ = true;
}

void ViewsByElement::follow(std::span<const Diagram> views, const DocumentRevision& revision) {
  if (revision_ == revision.value()) return;
  const ChangesSince since =
      revision_ ? revision.changes_since(*revision_) : ChangesSince{.model = true, .whole = true};
  revision_ = revision.value();
  // Views added, removed or moved change the positions; a layout change that names no view may have changed
  // any.
  if (since.whole || since.views || (since.layout && since.layout_views.empty())) {
    drop();
    return;
  }
  // An index that is not built needs no following, since building reads the views as they are
  // then.
  if (!built_ || !since.layout) return;
  for (const Id& id : since.layout_views) {
    const std::uint32_t* position = positions_.find(id);
    // A position that no longer leads to the named view makes every stored position doubtful.
    if (!position || *position >= views.size() || views[*position].id != id) {
      drop();
      return;
    }
    // The view's older entries stay, so an element may now have the same position twice; `showing`
    // removes the repeats.
    add(views[*position], *position);
  }
  // Every change adds entries and none leave: past twice the size built, building again is cheaper.
  if (by_element_.size() > 2 * built_size_ + 4096) drop();
}

void ViewsByElement::prepare(std::span<const Diagram> views, const DocumentRevision& revision) {
  follow(views, revision);
  if (!built_) build(views);
}

std::vector<std::size_t> ViewsByElement::showing(std::span<const Diagram> views, const Id& element,
                                                 const DocumentRevision& revision) {
  follow(views, revision);
  // After a drop four lookups scan, and the fifth builds.
  if (!built_ && scans_ < scans_before_building) {
    ++scans_;
    return views_showing_element(views, element);
  }
  if (!built_) build(views);
  std::vector<std::size_t> found;
  by_element_.each(element, [&](std::uint32_t position) {
    if (position < views.size() && contains_element(views[position], element)) found.push_back(position);
  });
  std::ranges::sort(found);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace vel
