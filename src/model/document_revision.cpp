#include "model/document_revision.hpp"

#include <utility>

namespace vel {

DocumentChange whole_document_change() {
  return DocumentChange{.model = true, .elements = {}, .views = true, .layout = true};
}

DocumentChange element_change(const Id& element) {
  return DocumentChange{.model = false, .elements = {element}, .views = false, .layout = false};
}

DocumentChange layout_change() {
  return DocumentChange{.model = false, .elements = {}, .views = false, .layout = true};
}

void DocumentRevision::note(DocumentChange change) {
  if (!change.model && change.elements.empty() && !change.views && !change.layout) return;
  if (change.elements.size() > followed_elements) {
    change.model = true;
    change.elements.clear();
  }
  ++value_;
  recent_.push_back(Entry{value_, std::move(change)});
  if (recent_.size() > kept_changes) recent_.pop_front();
}

ChangesSince DocumentRevision::changes_since(std::uint64_t seen) const {
  ChangesSince since;
  if (seen >= value_) return since;
  // Each entry raised the revision by one, so the entries kept cover the revisions from the first one's.
  if (recent_.empty() || seen + 1 < recent_.front().value) return ChangesSince{true, {}, true, true};
  for (auto entry = recent_.begin() + static_cast<std::ptrdiff_t>(seen + 1 - recent_.front().value);
       entry != recent_.end(); ++entry) {
    const DocumentChange& change = entry->change;
    since.model = since.model || change.model;
    since.views = since.views || change.views;
    since.layout = since.layout || change.layout;
    if (!since.model)
      since.elements.insert(since.elements.end(), change.elements.begin(), change.elements.end());
  }
  if (since.model || since.elements.size() > followed_elements) {
    since.model = true;
    since.elements.clear();
  }
  return since;
}

}  // namespace vel
