#include "document/history.hpp"

#include <atomic>
#include <utility>

namespace vel {

namespace {

std::uint64_t next_revision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

History::History(std::string current, std::size_t max_entries, std::uint64_t max_bytes)
    : current_(std::move(current)),
      revision_(next_revision()),
      max_entries_(max_entries),
      max_bytes_(max_bytes) {}

bool History::record_snapshot(std::string text) {
  if (text == current_) return false;
  push_undo_entry(std::exchange(current_, std::move(text)));
  redo_.clear();
  revision_ = next_revision();
  return true;
}

void History::push_undo_entry(std::string text) {
  total_ += text.size();
  undo_.push_back(std::move(text));
  while (undo_.size() > 1 && (undo_.size() > max_entries_ || total_ > max_bytes_)) {
    total_ -= undo_.front().size();
    undo_.pop_front();
  }
}

std::optional<std::string> History::pop_undo() {
  if (undo_.empty()) return std::nullopt;
  std::string previous = std::move(undo_.back());
  undo_.pop_back();
  total_ -= previous.size();
  redo_.push_back(std::exchange(current_, std::move(previous)));
  revision_ = next_revision();
  return current_;
}

std::optional<std::string> History::redo_step() {
  if (redo_.empty()) return std::nullopt;
  std::string next = std::move(redo_.back());
  redo_.pop_back();
  push_undo_entry(std::exchange(current_, std::move(next)));
  revision_ = next_revision();
  return current_;
}

}  // namespace vel
