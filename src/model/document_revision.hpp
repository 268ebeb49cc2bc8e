#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/id.hpp"

namespace vel {

// Which records one change of the document touched. A change that touches nothing is no change.
struct DocumentChange {
  bool model = false;  // elements or relationships added or removed, relationships or the model's own fields
                       // changed: what depends on the shape of the model works it out again
  bool whole = false;  // with `model`: the records touched are not listed (a document installed, or a change
                       // too large to follow); without it, every record added, removed or changed is listed
  std::vector<Id> elements;       // elements added, removed or changed; without `model` only their own fields
                                  // changed (name, documentation, properties); a change of kind changes what
                                  // relationships allow, and is a change of the model
  std::vector<Id> relationships;  // relationships added, removed or changed; without `model` only their own
                                  // fields changed (name, access kind, direction, cardinality)
  bool views = false;             // views or folders added, removed, renamed or moved
  bool layout = false;            // what views show: nodes, connections, notes, their places and looks
  std::vector<Id> layout_views;   // with `layout`: the views whose layout changed; empty when any view may
                                  // have changed
};

// Every record touched: a document installed or restored.
DocumentChange whole_document_change();
// Records added, removed or changed in any way, each listed: a change of the model that a cache of rows can
// follow by looking up just these ids.
DocumentChange records_change(std::vector<Id> elements, std::vector<Id> relationships);
DocumentChange element_change(const Id& element);
DocumentChange relationship_change(const Id& relationship);
DocumentChange views_change();
// A change of what views show; with a view, of what that view alone shows.
DocumentChange layout_change();
DocumentChange layout_change(const Id& view);
// Joins another layout change into one: the views both list, each once, or none (any view) when either
// lists none or they list more than are followed.
void join_layout(bool& layout, std::vector<Id>& views, bool other_layout, const std::vector<Id>& other_views);

// The changes after a revision a cache saw, joined. Unless `whole`, the lists name every record added,
// removed or changed since; `whole` (always with `model`) also stands for rows too many to follow one by one.
struct ChangesSince {
  bool model = false;
  bool whole = false;
  std::vector<Id> elements;       // in change order, an element may repeat
  std::vector<Id> relationships;  // in change order, a relationship may repeat
  bool views = false;
  bool layout = false;
  std::vector<Id> layout_views;  // with `layout`: the views whose layout changed, each once; empty when any
                                 // view may have changed, which also stands for views too many to follow
  bool any() const {
    return model || whole || !elements.empty() || !relationships.empty() || views || layout;
  }
};

// The one revision of the open document. It rises exactly when the document changes; each rise keeps what
// the change touched, so that a cache keyed on the revision can follow the changes since it looked instead of
// working everything out again. Only the recent changes are kept: older ones answer as a change of the
// whole model.
class DocumentRevision {
 public:
  static constexpr std::size_t kept_changes = 256;
  static constexpr std::size_t followed_records = 4096;
  static constexpr std::size_t followed_views = 64;

  std::uint64_t value() const { return value_; }
  // Raises the revision for a change; a change that touches nothing leaves it.
  void note(DocumentChange change);
  ChangesSince changes_since(std::uint64_t seen) const;

 private:
  struct Entry {
    std::uint64_t value;
    DocumentChange change;
  };
  std::uint64_t value_ = 1;
  std::deque<Entry> recent_;
};

}  // namespace vel
