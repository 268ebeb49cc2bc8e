#pragma once

#include <string>

namespace vel {

// The program's one window, as the per-frame update sees it.
class Window {
 public:
  virtual ~Window() = default;
  // True when the user or the window manager asked to close the window during this frame.
  virtual bool close_requested() const = 0;
  // Keeps the window open despite this frame's close request.
  virtual void cancel_close() = 0;
  // Asks the window to close after this frame.
  virtual void close() = 0;
  virtual void set_title(const std::string& title) = 0;
};

}  // namespace vel
