#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vel {

// A snapshot text that is never changed once made. Copies share one buffer, so that the history's current
// text and the saved text take the memory of one, and two copies of the same text compare equal without
// reading it.
class SnapshotText {
 public:
  SnapshotText() = default;
  explicit SnapshotText(std::string text) : text_(std::make_shared<std::string>(std::move(text))) {}

  const std::string& str() const { return text_ ? *text_ : empty_text(); }
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  // The buffer, for writing a new text into, when no other copy shares it; otherwise an empty text.
  std::string release() &&;

  friend bool operator==(const SnapshotText& a, const SnapshotText& b) {
    return a.text_ == b.text_ || a.str() == b.str();
  }
  friend bool operator==(const SnapshotText& a, std::string_view b) { return a.str() == b; }

 private:
  static const std::string& empty_text();

  std::shared_ptr<std::string> text_;  // never written while shared
};

}  // namespace vel
