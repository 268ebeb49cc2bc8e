#include "platform/large_buffers.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vel::large_buffers_test {
namespace {

std::size_t page_bytes() {
  return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The flags of the mapping that holds the address, as /proc/self/smaps lists them.
std::string mapping_flags(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > line.find(' ')) {
      inside = from <= at && at < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

bool system_has_large_pages() {
  return std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled");
}

// Small buffers take whole small pages; large ones whole large pages, from the start of one.
TEST(LargeBuffers, MapsWholePagesForEverySize) {
  const std::size_t page = page_bytes();
  for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, page, page + 1, large_buffer_bytes - 1,
                                  large_buffer_bytes, large_buffer_bytes + 1}) {
    const std::size_t size = buffer_mapping_size(bytes);
    EXPECT_GE(size, std::max<std::size_t>(bytes, 1)) << bytes;
    EXPECT_EQ(size % (bytes < large_buffer_bytes ? page : large_page_bytes), 0u) << bytes;
    auto* data = static_cast<char*>(map_buffer(bytes));
    ASSERT_NE(data, nullptr) << bytes;
    if (bytes >= large_buffer_bytes) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % large_page_bytes, 0u) << bytes;
      if (system_has_large_pages()) {
        EXPECT_NE(mapping_flags(data).find(" hg"), std::string::npos) << bytes;
      }
    }
    data[0] = 'a';
    data[size - 1] = 'z';
    EXPECT_EQ(data[0] + data[size - 1], 'a' + 'z');
    unmap_buffer(data, size);
  }
}

// Heap memory is advised in the whole large pages inside it and keeps its bytes; a small range is left alone.
TEST(LargeBuffers, AdvisesTheLargePagesInsideARange) {
  if (!system_has_large_pages()) GTEST_SKIP() << "the system has no large pages";
  std::vector<char> heap(2 * large_buffer_bytes, 'h');
  advise_large_pages(heap.data(), heap.size());
  const auto at = reinterpret_cast<std::uintptr_t>(heap.data());
  const auto inside = reinterpret_cast<const char*>((at / large_page_bytes + 1) * large_page_bytes);
  EXPECT_NE(mapping_flags(inside).find(" hg"), std::string::npos);
  EXPECT_EQ(std::string_view(heap.data(), heap.size()).find_first_not_of('h'), std::string_view::npos);

  const std::size_t below = large_buffer_bytes / 2;
  auto* small = static_cast<char*>(map_buffer(below));
  advise_large_pages(small, below);
  EXPECT_EQ(mapping_flags(small).find(" hg"), std::string::npos);
  unmap_buffer(small, buffer_mapping_size(below));
}

// The touching changes no byte, neither those written before it nor those written while it runs, and
// leaves every page of the range in memory, for ranges of fewer large pages than threads and of more, in
// either order.
TEST(LargeBuffers, TouchesPagesAheadWithoutChangingThem) {
  for (const PageToucher::Order order : {PageToucher::Order::FromEnd, PageToucher::Order::FromStart})
    for (const std::size_t bytes :
         {2 * page_bytes(), large_page_bytes + page_bytes(), large_buffer_bytes + 3 * page_bytes()}) {
      SCOPED_TRACE(order == PageToucher::Order::FromEnd ? "from the end" : "from the start");
      const std::size_t size = buffer_mapping_size(bytes);
      auto* data = static_cast<char*>(map_buffer(bytes));
      ASSERT_NE(data, nullptr);
      data[bytes - 1] = 'e';
      PageToucher toucher;
      toucher.start(data + 1, bytes - 1, order);
      for (std::size_t i = 0; i < bytes - 1; i += 512) data[i] = static_cast<char>('a' + i % 26);
      toucher.wait();
      for (std::size_t i = 0; i < bytes - 1; i += 512)
        ASSERT_EQ(data[i], static_cast<char>('a' + i % 26)) << i;
      EXPECT_EQ(data[bytes - 1], 'e');
      std::vector<unsigned char> resident(size / page_bytes());
      ASSERT_EQ(::mincore(data, size, resident.data()), 0);
      for (std::size_t page = 0; page < bytes / page_bytes(); ++page)
        EXPECT_TRUE(resident[page] & 1) << bytes << " " << page;
      unmap_buffer(data, size);
    }
}

}  // namespace
}  // namespace vel::large_buffers_test
