#include "platform/heap_settings.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/address_checker.hpp"

namespace vel::heap_settings_test {
namespace {

std::size_t resident_kilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::strtoull(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Whether a part of the heap is asked to be backed by large pages, as /proc/self/smaps lists it.
bool heap_has_large_page_advice() {
  std::ifstream smaps("/proc/self/smaps");
  bool heap = false;
  for (std::string line; std::getline(smaps, line);) {
    if (line.find(" [heap]") != std::string::npos) {
      heap = true;
    } else if (line.starts_with("VmFlags:")) {
      if (heap && line.find(" hg") != std::string::npos) return true;
      heap = false;
    }
  }
  return false;
}

// The program's heap settings for the test, and the process's own back after it.
struct ProgramHeap : ::testing::Test {
  void SetUp() override {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
  }
  void TearDown() override {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    malloc_trim(0);
  }
};

// The growth for a document's records is readied without the process holding it, on large pages, and the
// blocks that follow take it.
TEST_F(ProgramHeap, ReadiedGrowthHoldsNoMemoryAndComesOnLargePages) {
#ifdef VELMORAND_ADDRESS_CHECKER
  GTEST_SKIP() << "the address checker's allocator keeps no heap of its own settings";
#endif
  constexpr std::size_t bytes = std::size_t{96} << 20;
  const std::size_t before = resident_kilobytes();
  prepare_heap_growth(bytes);
  EXPECT_LT(resident_kilobytes(), before + 8 * 1024);
  if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
    EXPECT_TRUE(heap_has_large_page_advice());
  }
  auto* block = static_cast<char*>(std::malloc(bytes / 2));
  ASSERT_NE(block, nullptr);
  std::memset(block, 7, bytes / 2);
  EXPECT_EQ(block[bytes / 2 - 1], 7);
  std::free(block);
  // Too little to be worth large pages, or more than the heap keeps at its end: nothing breaks.
  prepare_heap_growth(1024);
  prepare_heap_growth(std::size_t{8} << 30);
  EXPECT_LT(resident_kilobytes(), before + bytes / 1024 + 8 * 1024);
}

}  // namespace
}  // namespace vel::heap_settings_test
