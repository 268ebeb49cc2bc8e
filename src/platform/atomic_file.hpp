#pragma once

#include <filesystem>
#include <string_view>

#include "model/result.hpp"

namespace vel {

// Writes the bytes to a temporary file beside the path and renames it over the path, so that a reader sees
// the old file or the new one, never a part. The failure carries the system's reason.
Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vel
