#pragma once

#include "platform/file_dialogs/file_dialogs.hpp"
#include "platform/keyboard.hpp"
#include "platform/system_clipboard.hpp"
#include "platform/touch_gestures.hpp"
#include "platform/window.hpp"

namespace vel {

// The platform services a frame uses, borrowed from the shell (or from fakes in tests).
struct Services {
  Window& window;
  FileDialogs& file_dialogs;
  SystemClipboard& clipboard;
  const Keyboard& keyboard;
  const TouchFrame& touch;
};

}  // namespace vel
