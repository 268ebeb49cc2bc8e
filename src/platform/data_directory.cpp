#include "platform/data_directory.hpp"

#include <cstdlib>
#include <system_error>

namespace vel {

namespace {

std::optional<std::string> environment_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

UserDirectories user_directories_from_environment() {
  return {environment_value("XDG_DATA_HOME"), environment_value("HOME")};
}

std::optional<std::filesystem::path> data_directory(const UserDirectories& dirs, std::string_view name) {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (dirs.xdg_data_home && std::filesystem::path(*dirs.xdg_data_home).is_absolute()) {
    return std::filesystem::path(*dirs.xdg_data_home) / name;
  }
  if (dirs.home) return std::filesystem::path(*dirs.home) / ".local" / "share" / name;
  return std::nullopt;
}

void take_over_former_directory(const UserDirectories& dirs, std::string_view current_name,
                                std::string_view former_name) {
  auto current = data_directory(dirs, current_name);
  auto former = data_directory(dirs, former_name);
  if (!current || !former) return;
  std::error_code error;
  if (!std::filesystem::is_directory(*former, error)) return;
  // Any entry at the current path, even a dangling link, means the current directory is in use.
  if (std::filesystem::symlink_status(*current, error).type() != std::filesystem::file_type::not_found)
    return;
  std::filesystem::rename(*former, *current, error);
}

}  // namespace vel
