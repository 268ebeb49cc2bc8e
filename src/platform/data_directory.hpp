#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vel {

// The two environment values that place the per-user data directories.
struct UserDirectories {
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;
};

UserDirectories user_directories_from_environment();

// $XDG_DATA_HOME/<name> when that variable holds an absolute path, else $HOME/.local/share/<name>; nothing
// without either. Creates nothing.
std::optional<std::filesystem::path> data_directory(const UserDirectories& dirs, std::string_view name);

// Moves the directory of the former name to the current name's place when only the former one exists. Every
// failure leaves things as they are, without a message.
void take_over_former_directory(const UserDirectories& dirs, std::string_view current_name,
                                std::string_view former_name);

}  // namespace vel
