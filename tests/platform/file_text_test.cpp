#include "platform/file_text.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/large_buffers.hpp"

namespace vel {
namespace {

std::string text_of(const std::string& path) {
  auto read = read_file_text(path);
  EXPECT_TRUE(read) << path;
  return read ? std::string(read->text()) : std::string();
}

// Sizes around the page and mapping bounds, the empty file included.
TEST(FileText, ReadsWholeFilesOfAnySize) {
  const auto file =
      std::filesystem::path(VELMORAND_TEST_OUTPUT) / ("file-text-" + std::to_string(::getpid()));
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, page - 1, page, page + 1, 3 * page}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    { std::ofstream(file, std::ios::binary) << bytes; }
    EXPECT_EQ(text_of(file.string()), bytes) << size;
  }
  std::filesystem::remove(file);
}

// A pipe has no size to go by: the mapping grows until the end of what is written.
TEST(FileText, ReadsAStreamWithoutASize) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::string bytes(3 * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + 7, 'x');
  bytes.back() = '\n';
  ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(ends[1]);
  EXPECT_EQ(text_of("/proc/self/fd/" + std::to_string(ends[0])), bytes);
  ::close(ends[0]);
}

TEST(FileText, AFailedReadGivesTheSystemsReason) {
  const auto dir = std::filesystem::path(VELMORAND_TEST_OUTPUT);
  auto missing = read_file_text((dir / "bestaat-niet").string());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), ENOENT);
  auto folder = read_file_text(dir.string());
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), EISDIR);
}

// Whole large pages before the offset read as zeros once given back; the bytes from the large page that
// holds the offset on stay. A file of large pages and one of small pages alike.
TEST(FileText, GivesBackWholeLargePagesBeforeAnOffset) {
  const auto file =
      std::filesystem::path(VELMORAND_TEST_OUTPUT) / ("file-text-back-" + std::to_string(::getpid()));
  for (const std::size_t size : {large_buffer_bytes - 1000, large_buffer_bytes + 1000}) {
    const std::string bytes(size, 'q');
    { std::ofstream(file, std::ios::binary) << bytes; }
    auto read = read_file_text(file.string());
    std::filesystem::remove(file);
    ASSERT_TRUE(read);
    const std::string_view text = read->text();
    read->give_back_before(large_page_bytes - 1);
    EXPECT_EQ(text.front(), 'q') << size;
    const std::size_t offset = 2 * large_page_bytes + 100;
    read->give_back_before(offset);
    const std::size_t kept = 2 * large_page_bytes;
    EXPECT_EQ(text.substr(0, kept).find_first_not_of('\0'), std::string_view::npos) << size;
    EXPECT_EQ(text.substr(kept), bytes.substr(kept)) << size;
  }
}

TEST(FileText, MovingHandsOverTheBytes) {
  const auto file =
      std::filesystem::path(VELMORAND_TEST_OUTPUT) / ("file-text-move-" + std::to_string(::getpid()));
  { std::ofstream(file, std::ios::binary) << "inhoud"; }
  auto read = read_file_text(file.string());
  std::filesystem::remove(file);
  ASSERT_TRUE(read);
  FileText kept = std::move(*read);
  EXPECT_EQ(kept.text(), "inhoud");
  EXPECT_TRUE(read->text().empty());
  kept = FileText();
  EXPECT_TRUE(kept.text().empty());
}

}  // namespace
}  // namespace vel
