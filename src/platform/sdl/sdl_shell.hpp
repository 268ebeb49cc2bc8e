#pragma once

#include <filesystem>
#include <optional>

#include "platform/application.hpp"

namespace vel {

// Opens the window, calls the creator once it exists and drives the application frame by frame until the
// window closes or the process is asked to end. The storage file and the toolkit's widget memory live in the
// data directory when it is known. Returns the process's exit status; a window that cannot be opened gives 1
// with the reason on standard error.
int run_shell(const ShellOptions& options, const std::optional<std::filesystem::path>& data_directory,
              const ApplicationCreator& create);

}  // namespace vel
