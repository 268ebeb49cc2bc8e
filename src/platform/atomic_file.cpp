/*
 * Writes a uniquely named temporary file and renames it into place once its bytes are flushed; the
 * first step that fails gives the reason, and the temporary file is then removed.
 */
#include "platform/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vel {

namespace {

std::string system_reason(int error) {
  return std::strerror(error);
}

Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(system_reason(errno));
    }
    // A write may take fewer bytes than asked, so the rest goes round again.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ok_status();
}

}  // namespace

Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
  std::string temp = path.string() + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(system_reason(errno));
  Status written = write_all(fd, bytes);
  // Flushed before the rename, lest a crash leave the new name on incomplete contents.
  if (written && ::fsync(fd) != 0) written = fail(system_reason(errno));
  if (::close(fd) != 0 && written) written = fail(system_reason(errno));
  if (written && ::rename(temp.c_str(), path.c_str()) != 0) written = fail(system_reason(errno));
  if (!written) ::unlink(temp.c_str());
  return written;
}

}  // namespace vel
