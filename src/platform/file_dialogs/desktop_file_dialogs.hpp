#pragma once

#include <memory>

#include "platform/file_dialogs/file_dialogs.hpp"

namespace vel {

// The best file dialogs this desktop offers: the portal's when it answers, else zenity's when a display is
// set and zenity is installed, else the given fallback. Those of another process call `while_waiting` while
// they wait for the user.
std::unique_ptr<FileDialogs> desktop_file_dialogs(std::unique_ptr<FileDialogs> fallback,
                                                  const DialogWait& while_waiting = {});

}  // namespace vel
