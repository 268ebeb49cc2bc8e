#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace vel {

// A whole file's bytes in a memory mapping of their own, outside the heap, so that dropping them gives their
// pages back to the system at once instead of leaving a free range in the heap. A large file's mapping is
// backed by large pages, which the system fills far faster than small ones.
class FileText {
 public:
  FileText() = default;
  FileText(FileText&& other) noexcept;
  FileText& operator=(FileText&& other) noexcept;
  FileText(const FileText&) = delete;
  FileText& operator=(const FileText&) = delete;
  ~FileText();

  std::string_view text() const { return {data_, size_}; }

  // Gives the bytes before `offset` back to the system in whole large pages, for a reader that goes through
  // the text once: those bytes read as zeros from then on.
  void give_back_before(std::size_t offset);

 private:
  friend Result<FileText, int> read_file_text(const std::string& path);
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t given_back_ = 0;
};

// Reads the whole file, however many bytes it turns out to hold; the system's error number on failure.
Result<FileText, int> read_file_text(const std::string& path);

}  // namespace vel
