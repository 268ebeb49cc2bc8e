#include "document/history.hpp"

#include <atomic>
#include <new>
#include <utility>

namespace vel {

namespace {

std::uint64_t next_revision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

History::History(SnapshotText current, std::size_t max_entries, std::uint64_t max_bytes)
    : current_(std::move(current)),
      revision_(next_revision()),
      max_entries_(max_entries),
      max_bytes_(max_bytes) {
  prepare_spare();
}

bool History::record_snapshot(std::string text, std::optional<DocumentChange> change) {
  if (current_ == text) {
    keep_spare(std::move(text));
    return false;
  }
  SnapshotText next(std::move(text));
  keep_current_as(undo_, undo_changes_);
  total_ += undo_.back().size();
  current_ = std::move(next);
  current_change_ = std::move(change);
  trim_undo();
  for (SnapshotText& undone : redo_) keep_spare(std::move(undone).release());
  redo_.clear();
  redo_changes_.clear();
  revision_ = next_revision();
  prepare_spare();
  return true;
}

void History::push_undo_entry(SnapshotText text, std::optional<DocumentChange> change) {
  undo_.push_back(std::move(text));
  try {
    undo_changes_.push_back(std::move(change));
  } catch (...) {
    undo_.pop_back();
    throw;
  }
  total_ += undo_.back().size();
  trim_undo();
}

// The current snapshot and its change join the end of the texts and changes, both or neither: without the
// memory for it, the history stays as it was.
template <class Texts, class Changes>
void History::keep_current_as(Texts& texts, Changes& changes) {
  texts.push_back(std::move(current_));
  try {
    changes.push_back(std::move(current_change_));
  } catch (...) {
    current_ = std::move(texts.back());
    texts.pop_back();
    throw;
  }
}

void History::trim_undo() {
  while (undo_.size() > 1 && (undo_.size() > max_entries_ || total_ > max_bytes_)) {
    total_ -= undo_.front().size();
    keep_spare(std::move(undo_.front()).release());
    undo_.pop_front();
    undo_changes_.pop_front();
  }
}

std::optional<SnapshotText> History::pop_undo() {
  if (undo_.empty()) return std::nullopt;
  keep_current_as(redo_, redo_changes_);
  current_ = std::move(undo_.back());
  undo_.pop_back();
  current_change_ = std::move(undo_changes_.back());
  undo_changes_.pop_back();
  total_ -= current_.size();
  revision_ = next_revision();
  return current_;
}

std::optional<SnapshotText> History::redo_step() {
  if (redo_.empty()) return std::nullopt;
  keep_current_as(undo_, undo_changes_);
  total_ += undo_.back().size();
  current_ = std::move(redo_.back());
  redo_.pop_back();
  current_change_ = std::move(redo_changes_.back());
  redo_changes_.pop_back();
  trim_undo();
  revision_ = next_revision();
  return current_;
}

// The room is the writer's estimate, well above what it writes: only the length of a snapshot is touched.
std::string History::take_spare_buffer() {
  ready_spare_buffer();
  return std::move(spare_);
}

void History::ready_spare_buffer() {
  if (std::exchange(spare_untouched_, false))
    toucher_.start(spare_.data(), current_.size(), PageToucher::Order::FromStart);
}

// One spare is kept, the roomiest.
void History::keep_spare(std::string buffer) {
  if (buffer.capacity() <= spare_.capacity()) return;
  spare_ = std::move(buffer);
  spare_untouched_ = false;
}

// Small snapshots are left to the heap, which keeps what it frees. Without the memory for it the history
// lends nothing, and the next snapshot finds its own room.
void History::prepare_spare() {
  const std::size_t room = current_.str().capacity();
  if (room < large_buffer_bytes || spare_.capacity() >= room) return;
  spare_ = std::string();
  try {
    spare_.reserve(room);
  } catch (const std::bad_alloc&) {
    return;
  }
  advise_large_pages(spare_.data(), spare_.capacity());
  spare_untouched_ = true;
}

}  // namespace vel
