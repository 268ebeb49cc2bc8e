#pragma once

#include <string>

namespace vel {

// The desktop's clipboard, for text.
class SystemClipboard {
 public:
  virtual ~SystemClipboard() = default;
  virtual std::string text() const = 0;
  virtual void set_text(const std::string& text) = 0;
};

}  // namespace vel
