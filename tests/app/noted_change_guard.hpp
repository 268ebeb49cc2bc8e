#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <unordered_map>

#include "app/app_state.hpp"
#include "document/snapshot.hpp"
#include "model/text/id_text.hpp"

namespace vel::test {

// Fails a frame after which the document differs from the one it kept while the revision stayed: a control
// (or a test) changed the document without noting it, which would leave no undo step, keep every cache stale
// and let the unsaved-changes gate close the document without asking. It also fails a frame after which the
// revision moved on but the changes noted since do not list a record that changed: a cache that follows the
// listed records would keep that record's old rows. The document is kept at the end of each frame, so a
// change a test makes between frames counts towards the next one: a test that changes the document directly
// notes the change as a control would (note_document_change).
class NotedChangeGuard {
 public:
  // A larger document is not compared: serialising it on every frame would make a test of a large
  // repository slow. The documents the window tests build are a few kilobytes.
  static constexpr std::size_t checked_bytes = std::size_t{1} << 20;

  explicit NotedChangeGuard(const AppState& state) { keep(state); }

  void check(const AppState& state) {
    if (state.revision.value() != revision_) {
      if (state.revision.value() > revision_ && text_.size() <= checked_bytes &&
          !(state.document == document_))
        check_listed(state.document, state.revision.changes_since(revision_));
      keep(state);
      return;
    }
    if (text_.size() > checked_bytes) return;
    // The same records give the same text: only a document that differs in its records is serialised, which
    // spares most frames, those that change nothing, the cost of writing the text.
    if (state.document == document_) return;
    spare_ = serialize_document_snapshot(state.document, std::move(spare_));
    if (spare_ != text_) {
      ADD_FAILURE() << "the document changed while its revision stayed at " << revision_
                    << ": a control, or the test between frames, changed it without noting the change\n"
                    << "  before: " << excerpt(text_, spare_) << "\n  after:  " << excerpt(spare_, text_);
    }
    text_.swap(spare_);
    document_ = state.document;
  }
  // Takes the document as it is now as the kept one: for a test that replaces the whole application state
  // (whose revision starts again), or that changes the document behind the application's back on purpose.
  void keep(const AppState& state) {
    revision_ = state.revision.value();
    text_ = serialize_document_snapshot(state.document, std::move(text_));
    document_ = text_.size() > checked_bytes ? Document{} : state.document;
  }

 private:
  // Compares the records of the kept document with those of the document now, by id, and reports each one
  // that changed beyond what the changes since the kept revision say of it.
  void check_listed(const Document& now, const ChangesSince& changes) const {
    if (changes.whole) return;
    std::ostringstream missed;
    const IdSet elements(changes.elements.begin(), changes.elements.end());
    const IdSet relationships(changes.relationships.begin(), changes.relationships.end());
    const IdSet layout_views(changes.layout_views.begin(), changes.layout_views.end());
    const auto record = [&](const std::string& what, const auto& r, bool listed, bool needs_model) {
      const std::string named = what + " \"" + r.name + "\" " + id_text(r.id);
      if (!listed) missed << "\n  " << named << " is not listed";
      if (needs_model && !changes.model) missed << "\n  " << named << " needs `model`";
    };
    if (now.model.name != document_.model.name && !changes.model)
      missed << "\n  the model's name needs `model`";
    const auto same_order = [](const auto& a, const auto& b) {
      return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                        [](const auto& x, const auto& y) { return x.id == y.id; });
    };
    if (!changes.model && !(same_order(now.model.elements, document_.model.elements) &&
                            same_order(now.model.relationships, document_.model.relationships)))
      missed << "\n  records in another order need `model`";

    const auto what = [](const void* kept, const void* now, const char* record) {
      return std::string(!kept ? "added " : !now ? "removed " : "changed ") + record;
    };
    each_difference(document_.model.elements, now.model.elements, [&](const Element* k, const Element* e) {
      record(what(k, e, "element"), e ? *e : *k, elements.contains((e ? e : k)->id),
             !k || !e || k->kind != e->kind);
    });
    each_difference(
        document_.model.relationships, now.model.relationships,
        [&](const Relationship* k, const Relationship* r) {
          const bool ends =
              k && r && k->kind.kind == r->kind.kind && k->source == r->source && k->target == r->target;
          record(what(k, r, "relationship"), r ? *r : *k, relationships.contains((r ? r : k)->id), !ends);
        });

    // Views or folders added, removed, renamed or moved need `views`; what a view shows needs `layout` and,
    // when the views are listed, the view among them.
    bool views_changed = now.folders != document_.folders || now.diagrams.size() != document_.diagrams.size();
    for (std::size_t i = 0; !views_changed && i < now.diagrams.size(); ++i)
      views_changed = now.diagrams[i].id != document_.diagrams[i].id ||
                      now.diagrams[i].name != document_.diagrams[i].name ||
                      now.diagrams[i].folder != document_.diagrams[i].folder;
    if (views_changed && !changes.views) missed << "\n  views or folders changed without `views`";
    each_difference(document_.diagrams, now.diagrams, [&](const Diagram* k, const Diagram* view) {
      if (!k || !view ||
          (k->nodes == view->nodes && k->connections == view->connections &&
           k->view_refs == view->view_refs && k->notes == view->notes && k->notation == view->notation))
        return;
      if (!changes.layout)
        missed << "\n  what view " << id_text(view->id) << " shows changed without `layout`";
      else if (!changes.layout_views.empty() && !layout_views.contains(view->id))
        missed << "\n  what view " << id_text(view->id) << " shows changed without being listed";
    });
    if (!missed.str().empty())
      ADD_FAILURE() << "the revision moved from " << revision_
                    << " but the changes noted since list too little:" << missed.str();
  }

  // Hands each record that the lists hold differently, by id, to the call: (kept, none) for one removed,
  // (none, now) for one added, (kept, now) for one changed.
  template <class Record, class Call>
  static void each_difference(const std::vector<Record>& kept, const std::vector<Record>& now, Call call) {
    std::unordered_map<Id, const Record*, IdHash> by_id;
    for (const Record& r : kept) by_id.emplace(r.id, &r);
    for (const Record& r : now) {
      const auto found = by_id.find(r.id);
      if (found == by_id.end()) {
        call(nullptr, &r);
        continue;
      }
      if (!(*found->second == r)) call(found->second, &r);
      by_id.erase(found);
    }
    for (const auto& [id, r] : by_id) call(r, nullptr);
  }

  // The part of a text around the first place where it differs from the other.
  static std::string excerpt(const std::string& text, const std::string& other) {
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(text.begin(), text.end(), other.begin(), other.end()).first - text.begin());
    const std::size_t from = at > 60 ? at - 60 : 0;
    return "…" + text.substr(from, 120) + "…";
  }

  std::uint64_t revision_ = 0;
  std::string text_;
  std::string spare_;
  Document document_;
};

}  // namespace vel::test
