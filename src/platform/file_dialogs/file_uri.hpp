#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vel {

// The local path of a file:// URI, percent-decoded; nothing for another scheme, a remote host or a broken
// escape.
std::optional<std::filesystem::path> path_from_file_uri(std::string_view uri);

}  // namespace vel
