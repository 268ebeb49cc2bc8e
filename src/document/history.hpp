#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vel {

// The undo history of whole-document snapshots. The undo queue keeps at most `max_entries` entries and
// `max_bytes` bytes of them, dropping the oldest when an entry is added, but always keeps the newest.
// Every change of the current snapshot raises the revision to a number that no history of this process has
// had before, so that equal revisions mean the same current text.
class History {
 public:
  static constexpr std::size_t default_max_entries = 200;
  static constexpr std::uint64_t default_max_bytes = 268'435'456;

  explicit History(std::string current, std::size_t max_entries = default_max_entries,
                   std::uint64_t max_bytes = default_max_bytes);

  // Offers the snapshot after an interaction; a text equal to the current one changes nothing. Returns
  // whether it was recorded.
  bool record_snapshot(std::string text);
  void push_undo_entry(std::string text);
  // One step back: the snapshot to install, or none when there is nothing to undo.
  std::optional<std::string> pop_undo();
  // One step forward: the snapshot to install, or none when there is nothing to redo.
  std::optional<std::string> redo_step();

  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  const std::string& current() const { return current_; }
  std::uint64_t revision() const { return revision_; }
  const std::deque<std::string>& undo_entries() const { return undo_; }
  const std::vector<std::string>& redo_entries() const { return redo_; }
  // The byte length of the undo entries together.
  std::uint64_t total() const { return total_; }

 private:
  std::deque<std::string> undo_;
  std::vector<std::string> redo_;
  std::string current_;
  std::uint64_t total_ = 0;
  std::uint64_t revision_;
  std::size_t max_entries_;
  std::uint64_t max_bytes_;
};

}  // namespace vel
