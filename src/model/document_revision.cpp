/*
 * Builds change records and keeps the recent ones under a rising revision number, so that a cache
 * can ask what happened since the revision it saw. note tidies a change and stores it under the
 * next number; changes_since joins the later entries. Both give a coarser answer when lists grow
 * too long: records become a whole change, views an empty list.
 */
#include "model/document_revision.hpp"

#include <algorithm>
#include <utility>

namespace vel {

DocumentChange whole_document_change() {
  return DocumentChange{.model = true, .whole = true, .views = true, .layout = true};
}

DocumentChange records_change(std::vector<Id> elements, std::vector<Id> relationships) {
  return DocumentChange{
      .model = true, .elements = std::move(elements), .relationships = std::move(relationships)};
}

DocumentChange element_change(const Id& element) {
  return DocumentChange{.elements = {element}};
}

DocumentChange relationship_change(const Id& relationship) {
  return DocumentChange{.relationships = {relationship}};
}

DocumentChange views_change() {
  return DocumentChange{.views = true};
}

DocumentChange layout_change() {
  return DocumentChange{.layout = true};
}

DocumentChange layout_change(const Id& view) {
  return DocumentChange{.layout = true, .layout_views = {view}};
}

void join_layout(bool& layout, std::vector<Id>& views, bool other_layout,
                 const std::vector<Id>& other_views) {
  if (!other_layout) return;
  if (!layout) {
    layout = true;
    views = other_views;
  } else if (views.empty() || other_views.empty()) {
    // An empty list means any view, so the join must stay empty; appending the named views would
    // narrow the change to those alone.
    views.clear();
  } else {
    for (const Id& view : other_views)
      if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
  }
  // Lists of 40 and 30 different views make 70, over the 64 followed, and become any view.
  if (views.size() > DocumentRevision::followed_views) views.clear();
}

void DocumentRevision::note(DocumentChange change) {
  // Set before the test below, so that a change with only whole set still counts.
  if (change.whole) change.model = true;
  if (!change.model && change.elements.empty() && change.relationships.empty() && !change.views &&
      !change.layout)
    return;
  if (!change.layout || change.layout_views.size() > followed_views) change.layout_views.clear();
  if (change.whole || change.elements.size() + change.relationships.size() > followed_records) {
    change.model = true;
    change.whole = true;
    change.elements.clear();
    change.relationships.clear();
  }
  ++value_;
  recent_.push_back(Entry{value_, std::move(change)});
  if (recent_.size() > kept_changes) recent_.pop_front();
}

ChangesSince DocumentRevision::changes_since(std::uint64_t seen) const {
  ChangesSince since;
  if (seen >= value_) return since;
  // Each entry raised the revision by one, so the entries kept cover the revisions from the first one's.
  if (recent_.empty() || seen + 1 < recent_.front().value)
    return ChangesSince{.model = true, .whole = true, .views = true, .layout = true};
  // The kept values are consecutive, so the start is found by subtraction: with entries 45 to 300
  // kept, a cache that saw 50 starts at index 51 - 45 = 6. The check above keeps the index from
  // going below zero.
  for (auto entry = recent_.begin() + static_cast<std::ptrdiff_t>(seen + 1 - recent_.front().value);
       entry != recent_.end(); ++entry) {
    const DocumentChange& change = entry->change;
    since.model = since.model || change.model;
    since.whole = since.whole || change.whole;
    since.views = since.views || change.views;
    join_layout(since.layout, since.layout_views, change.layout, change.layout_views);
    // The record lists no longer matter once the result is whole, but the loop goes on to join the
    // view and layout flags of later entries.
    if (since.whole) continue;
    since.elements.insert(since.elements.end(), change.elements.begin(), change.elements.end());
    since.relationships.insert(since.relationships.end(), change.relationships.begin(),
                               change.relationships.end());
  }
  // Entries that each fit can pass the limit together: two of 3000 records make 6000. A repeated
  // id counts each time.
  if (since.whole || since.elements.size() + since.relationships.size() > followed_records) {
    since.model = true;
    since.whole = true;
    since.elements.clear();
    since.relationships.clear();
  }
  return since;
}

}  // namespace vel
