#include "document/json/json_heap.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <new>

namespace vel {
namespace {

constexpr std::size_t size_max = std::numeric_limits<std::size_t>::max();

// A request so near the largest size that adding a block's header or the bytes already held would wrap
// round is refused as out of memory, and leaves the count of held bytes as it was; every way into the heap
// takes it the same way.
TEST(JsonHeap, RefusesASizeNearTheLimitInsteadOfAWrappedSmallBlock) {
  void* held = JsonHeap().Malloc(64);
  alignas(std::max_align_t) char buffer[256];
  JsonStackAllocator stack(buffer, sizeof buffer);
  void* in_buffer = stack.Malloc(16);
  ASSERT_NE(in_buffer, nullptr);
  const std::size_t before = json_heap_use().now;
  for (std::size_t size : {size_max, size_max - 1, size_max - 15, size_max - 63, size_max / 2 + 1}) {
    EXPECT_THROW(JsonHeap().Malloc(size), std::bad_alloc) << size;
    EXPECT_THROW(JsonHeap().Realloc(nullptr, 0, size), std::bad_alloc) << size;
    EXPECT_THROW(JsonHeap().Realloc(held, 64, size), std::bad_alloc) << size;
    EXPECT_THROW(stack.Malloc(size), std::bad_alloc) << size;
    EXPECT_THROW(stack.Realloc(in_buffer, 16, size), std::bad_alloc) << size;
    EXPECT_EQ(json_heap_use().now, before) << size;
  }
  // The refused growth left the block it would have replaced whole.
  std::memset(held, 7, 64);
  void* grown = JsonHeap().Realloc(held, 64, 128);
  EXPECT_EQ(static_cast<unsigned char*>(grown)[63], 7);
  JsonHeap::Free(grown);
}

}  // namespace
}  // namespace vel
