#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/app_state.hpp"
#include "document/snapshot.hpp"

namespace vel::test {

// Fails a frame after which the document differs from the one it kept while the revision stayed: a control
// (or a test) changed the document without noting it, which would leave no undo step, keep every cache stale
// and let the unsaved-changes gate close the document without asking. The document is kept as its snapshot
// text at the end of each frame, so a change a test makes between frames counts towards the next one: a test
// that changes the document directly notes the change as a control would (note_document_change).
class NotedChangeGuard {
 public:
  // A larger document is not compared: serialising it on every frame would make a test of a large
  // repository slow. The documents the window tests build are a few kilobytes.
  static constexpr std::size_t checked_bytes = std::size_t{1} << 20;

  explicit NotedChangeGuard(const AppState& state) { keep(state); }

  void check(const AppState& state) {
    if (state.revision.value() != revision_) {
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
