/*
 * Tries the kinds of file dialog in order of preference and returns the first that can work here.
 * The environment is looked at before anything is started or connected, so a session without bus
 * or display goes straight to the fallback.
 */
#include "platform/file_dialogs/desktop_file_dialogs.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/file_dialogs/portal_file_dialogs.hpp"
#include "platform/file_dialogs/run_program.hpp"
#include "platform/file_dialogs/zenity_file_dialogs.hpp"

namespace vel {

namespace {

bool display_set() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Without a running session bus libdbus would try to launch one bound to the display; the portal is not worth
// that.
bool session_bus_running() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  // With the error argument a failed look counts as no bus instead of throwing.
  return runtime != nullptr && *runtime != '\0' &&
         std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

}  // namespace

std::unique_ptr<FileDialogs> desktop_file_dialogs(std::unique_ptr<FileDialogs> fallback,
                                                  const DialogWait& while_waiting) {
  if (session_bus_running()) {
    // A bus without an answering portal gives null here, and the choice moves on to zenity.
    if (auto portal = PortalFileDialogs::connect(while_waiting)) return portal;
  }
  if (display_set() && program_on_path("zenity")) return std::make_unique<ZenityFileDialogs>(while_waiting);
  return fallback;
}

}  // namespace vel
