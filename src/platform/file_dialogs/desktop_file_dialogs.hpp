#pragma once

#include <memory>

#include "platform/file_dialogs/file_dialogs.hpp"

namespace vel {

// The best file dialogs this desktop offers: the portal's when it answers, else zenity's when a display is
// set and zenity is installed, else the given fallback.
std::unique_ptr<FileDialogs> desktop_file_dialogs(std::unique_ptr<FileDialogs> fallback);

}  // namespace vel
