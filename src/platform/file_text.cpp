#include "platform/file_text.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/large_buffers.hpp"

namespace vel {

namespace {

// Closes the file however the read ends.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileText::FileText(FileText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      given_back_(std::exchange(other.given_back_, 0)) {}

FileText& FileText::operator=(FileText&& other) noexcept {
  if (this != &other) {
    FileText dropped(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    given_back_ = std::exchange(other.given_back_, 0);
  }
  return *this;
}

FileText::~FileText() {
  unmap_buffer(data_, capacity_);
}

// Whole large pages, so that none of them is split.
void FileText::give_back_before(std::size_t offset) {
  if (offset < given_back_ + large_page_bytes || offset > size_) return;
  const std::size_t end = offset / large_page_bytes * large_page_bytes;
  if (::madvise(data_ + given_back_, end - given_back_, MADV_DONTNEED) == 0) given_back_ = end;
}

Result<FileText, int> read_file_text(const std::string& path) {
  using Read = Result<FileText, int>;
  const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return Read::failure(errno);
  struct stat info {};
  const std::size_t expected =
      ::fstat(file.fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  FileText read;
  // Room for at least one byte past the expected size, so that the end of the file is met without growing
  // the mapping.
  const std::size_t capacity = buffer_mapping_size(expected + 1);
  void* mapped = map_buffer(capacity);
  if (!mapped) return Read::failure(errno);
  read.data_ = static_cast<char*>(mapped);
  read.capacity_ = capacity;
  // The pages the file fills are touched from the far end while the reading copies into them from the start.
  PageToucher toucher;
  if (expected >= large_buffer_bytes) toucher.start(read.data_, expected);
  for (;;) {
    if (read.size_ == read.capacity_) {
      toucher.wait();
      // The file grew since its size was taken, or has no size of its own.
      void* grown = ::mremap(read.data_, read.capacity_, 2 * read.capacity_, MREMAP_MAYMOVE);
      if (grown == MAP_FAILED) return Read::failure(errno);
      read.data_ = static_cast<char*>(grown);
      read.capacity_ *= 2;
      advise_large_pages(read.data_, read.capacity_);
    }
    const ssize_t n = ::read(file.fd, read.data_ + read.size_, read.capacity_ - read.size_);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return Read::failure(errno);
    }
    read.size_ += static_cast<std::size_t>(n);
  }
  return read;
}

}  // namespace vel
