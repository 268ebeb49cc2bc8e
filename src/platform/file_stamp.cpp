/*
 * Takes size and modification time from a single stat call, so both describe the same moment.
 */
#include "platform/file_stamp.hpp"

#include <sys/stat.h>

namespace vel {

std::optional<FileStamp> read_file_stamp(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  // 2 s and 5 ns become 2000000005; the cast keeps the product in 64 bits.
  return FileStamp{static_cast<std::uintmax_t>(status.st_size),
                   static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace vel
