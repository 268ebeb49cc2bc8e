#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/file_dialogs/file_dialogs.hpp"
#include "platform/key_value_store.hpp"
#include "platform/keyboard.hpp"
#include "platform/system_clipboard.hpp"
#include "platform/touch_gestures.hpp"
#include "platform/window.hpp"
#include "platform/window_icon.hpp"

namespace vel {

// What the program asks of the shell's window.
struct ShellOptions {
  std::string title;
  std::string application_id;
  int width = 0;
  int height = 0;
  IconImage icon;
};

// The platform services the shell hands to the program once the window exists.
struct ShellServices {
  Window& window;
  FileDialogs& file_dialogs;
  SystemClipboard& clipboard;
  const Keyboard& keyboard;
  KeyValueStore* storage;   // none when the per-user data directory is unknown
  const TouchFrame& touch;  // this frame's touch, renewed by the shell before each frame
};

// The program as the shell drives it.
class Application {
 public:
  virtual ~Application() = default;
  // Called once per frame between the toolkit's new frame and its rendering.
  virtual void update_frame() = 0;
  // Called every `kStoreIntervalSeconds` and once at exit, before the storage is written.
  virtual void store_settings(KeyValueStore& storage) = 0;
};

inline constexpr double kStoreIntervalSeconds = 30.0;

using ApplicationCreator = std::function<std::unique_ptr<Application>(ShellServices&)>;

}  // namespace vel
