#include "platform/safe_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "model/id.hpp"
#include "model/text/id_text.hpp"
#include "platform/system_reason.hpp"

namespace vel {

namespace {

Status system_failure(int error) {
  return fail(system_reason(error));
}

// Writes the whole buffer, resuming after short writes and interruptions; false with errno set on failure.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The bytes of an open file from its start, or none when they cannot be read.
std::optional<std::string> read_all(int fd) {
  std::string bytes;
  char buffer[65536];
  for (off_t at = 0;;) {
    ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

// Puts the bytes at the start of the open file, cuts it to their length and flushes it; 0 or the errno.
int overwrite(int fd, std::string_view bytes) {
  if (::lseek(fd, 0, SEEK_SET) != 0 || !write_all(fd, bytes) ||
      ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
    return errno;
  return 0;
}

// Why the file may not be written, as an errno, or 0. A file marked read-only (no write permission at all) is
// refused for everyone, the administrator too.
int write_refusal(const std::filesystem::path& file, const struct stat& status) {
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return ::access(file.c_str(), W_OK) == 0 ? 0 : errno;
}

// A new file beside the target, created with the user's default permissions, or with the target's own when
// it exists; -1 with errno set when the folder takes no new file.
int create_beside(const std::filesystem::path& target, std::filesystem::path& temp,
                  const struct stat* existing) {
  const std::string suffix = ".opslaan-" + id_text(new_id()).substr(0, 8);
  // A name near the file system's limit leaves no room for the suffix: the new file takes a shorter start.
  std::string name = target.filename().string();
  if (name.size() + suffix.size() > NAME_MAX) name.resize(NAME_MAX - suffix.size());
  temp = target.parent_path() / (name + suffix);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0 && existing) ::fchmod(fd, existing->st_mode & 07777);
  return fd;
}

Status write_in_place(const std::filesystem::path& target, std::string_view bytes) {
  int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return system_failure(errno);
  // Without the memory to keep the old bytes the file is not touched.
  std::optional<std::string> old;
  try {
    old = read_all(fd);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    throw;
  }
  int error = overwrite(fd, bytes);
  if (error != 0 && old) overwrite(fd, *old);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? ok_status() : system_failure(error);
}

}  // namespace

Status write_file_safely(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(target, ec)) {
    auto resolved = std::filesystem::canonical(target, ec);
    if (!ec) target = resolved;
  }
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return system_failure(EISDIR);
  if (const int refusal = exists ? write_refusal(target, existing) : 0) return system_failure(refusal);

  std::filesystem::path temp;
  int fd = create_beside(target, temp, exists ? &existing : nullptr);
  if (fd < 0) {
    const int error = errno;
    if (exists && (error == EACCES || error == EPERM)) return write_in_place(target, bytes);
    return system_failure(error);
  }
  int error = 0;
  if (!write_all(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return system_failure(error);
  }
  return ok_status();
}

}  // namespace vel
