#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vel {

// What tells one content of a file from another without reading it: its size and modification time.
struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t modified_ns = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file the path names (links followed), or none when there is no such file.
std::optional<FileStamp> read_file_stamp(const std::filesystem::path& path);

}  // namespace vel
