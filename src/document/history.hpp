#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "document/snapshot_text.hpp"
#include "model/document_revision.hpp"
#include "platform/large_buffers.hpp"

namespace vel {

// The undo history of whole-document snapshots. The undo queue keeps at most `max_entries` entries and
// `max_bytes` bytes of them, dropping the oldest when an entry is added, but always keeps the newest.
// Every change of the current snapshot raises the revision to a number that no history of this process has
// had before, so that equal revisions mean the same current text. Each snapshot keeps the change that led to
// it from the one before, where it is known, so that a step back or forward can say what it changes.
// Until it lets go of a large snapshot, it has no buffer to lend for the next one: it makes one with the room
// of the current snapshot then, asked to be backed by large pages and left untouched, so that it holds no
// memory while the program is idle; when it lends that buffer, threads of their own touch its pages ahead of
// the writing.
class History {
 public:
  static constexpr std::size_t default_max_entries = 200;
  static constexpr std::uint64_t default_max_bytes = 268'435'456;

  explicit History(SnapshotText current, std::size_t max_entries = default_max_entries,
                   std::uint64_t max_bytes = default_max_bytes);
  explicit History(std::string current, std::size_t max_entries = default_max_entries,
                   std::uint64_t max_bytes = default_max_bytes)
      : History(SnapshotText(std::move(current)), max_entries, max_bytes) {}

  // Offers the snapshot after an interaction, with the change that led to it from the current one when
  // known; a text equal to the current one changes nothing. Returns whether it was recorded.
  bool record_snapshot(std::string text, std::optional<DocumentChange> change = std::nullopt);
  void push_undo_entry(std::string text) { push_undo_entry(SnapshotText(std::move(text))); }
  void push_undo_entry(SnapshotText text, std::optional<DocumentChange> change = std::nullopt);
  // One step back: the snapshot to install, or none when there is nothing to undo.
  std::optional<SnapshotText> pop_undo();
  // One step forward: the snapshot to install, or none when there is nothing to redo.
  std::optional<SnapshotText> redo_step();
  // An empty text with the room of a text that the history let go, or that it made ready, to write the next
  // snapshot into, so that a snapshot of a large document does not meet fresh memory.
  std::string take_spare_buffer();
  // A snapshot is on its way: the pages of the buffer the history made ready for it are touched from now on,
  // ahead of its writing. Lending that buffer does the same when this was not called.
  void ready_spare_buffer();

  // What the next undo and the next redo change in the document: none where it is not known.
  const std::optional<DocumentChange>& undo_change() const { return current_change_; }
  std::optional<DocumentChange> redo_change() const {
    return redo_changes_.empty() ? std::nullopt : redo_changes_.back();
  }

  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  const SnapshotText& current() const { return current_; }
  std::uint64_t revision() const { return revision_; }
  const std::deque<SnapshotText>& undo_entries() const { return undo_; }
  const std::vector<SnapshotText>& redo_entries() const { return redo_; }
  // The byte length of the undo entries together.
  std::uint64_t total() const { return total_; }

 private:
  void keep_spare(std::string buffer);
  template <class Texts, class Changes>
  void keep_current_as(Texts& texts, Changes& changes);
  void trim_undo();
  void prepare_spare();

  PageToucher toucher_;  // first, so that a move waits for its touching before it drops a buffer
  std::deque<SnapshotText> undo_;
  std::deque<std::optional<DocumentChange>> undo_changes_;  // beside undo_: the change that led to each
  std::vector<SnapshotText> redo_;
  std::vector<std::optional<DocumentChange>> redo_changes_;  // beside redo_
  SnapshotText current_;
  std::optional<DocumentChange> current_change_;
  std::string spare_;
  bool spare_untouched_ = false;  // made ready by the history, not let go by a snapshot
  std::uint64_t total_ = 0;
  std::uint64_t revision_;
  std::size_t max_entries_;
  std::uint64_t max_bytes_;
};

}  // namespace vel
