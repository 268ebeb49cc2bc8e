/*
 * Routes the global operator new forms into two helpers over malloc and aligned_alloc, which
 * compare the request with a shared limit before touching the heap. The nothrow forms call the
 * same helpers and turn the exception into a null pointer, so a refusal counts the same there. The
 * limit and the counter are process-wide atomics: a limit set on one thread also hits the others.
 * Lifting the limit leaves the counter standing, so callers compare two readings of it.
 */
#include "memory/failing_allocations.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace vel::test {

namespace {

std::atomic<std::size_t> limit{std::numeric_limits<std::size_t>::max()};
std::atomic<std::uint64_t> refused{0};

void* allocate(std::size_t bytes) {
  // The limit itself is refused: with 32768 set, 32767 bytes are served and 32768 throw. With 1
  // set, only a request of zero bytes gets through.
  if (bytes >= limit.load(std::memory_order_relaxed)) {
    refused.fetch_add(1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  // malloc may answer null for zero bytes, which would read as a full heap here, so one byte is
  // asked. A genuine malloc failure throws too but is not counted as refused.
  if (void* data = std::malloc(bytes == 0 ? 1 : bytes)) return data;
  throw std::bad_alloc();
}

void* allocate_aligned(std::size_t bytes, std::align_val_t alignment) {
  if (bytes >= limit.load(std::memory_order_relaxed)) {
    refused.fetch_add(1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  const auto align = static_cast<std::size_t>(alignment);
  // Rounds up to a multiple of the alignment, as aligned_alloc requires: 100 bytes at 64 become
  // 163 / 64 * 64 = 128. Zero bytes round to 0 and take one whole alignment instead.
  const std::size_t rounded = (bytes + align - 1) / align * align;
  if (void* data = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return data;
  throw std::bad_alloc();
}

}  // namespace

void refuse_allocations_from(std::size_t bytes) {
  limit.store(bytes, std::memory_order_relaxed);
}

void allow_all_allocations() {
  limit.store(std::numeric_limits<std::size_t>::max(), std::memory_order_relaxed);
}

std::uint64_t refused_allocations() {
  return refused.load(std::memory_order_relaxed);
}

}  // namespace vel::test

// Every form of the global operator new and delete is replaced, so that none of them pairs with an allocator
// of another kind.
void* operator new(std::size_t bytes) {
  return vel::test::allocate(bytes);
}
void* operator new[](std::size_t bytes) {
  return vel::test::allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return vel::test::allocate(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return operator new(bytes, std::nothrow);
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
  return vel::test::allocate_aligned(bytes, alignment);
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
  return vel::test::allocate_aligned(bytes, alignment);
}
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return vel::test::allocate_aligned(bytes, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return operator new(bytes, alignment, std::nothrow);
}

// free accepts memory from malloc and aligned_alloc alike, so the delete forms can ignore size and
// alignment.
void operator delete(void* data) noexcept {
  std::free(data);
}
void operator delete[](void* data) noexcept {
  std::free(data);
}
void operator delete(void* data, std::size_t) noexcept {
  std::free(data);
}
void operator delete[](void* data, std::size_t) noexcept {
  std::free(data);
}
void operator delete(void* data, const std::nothrow_t&) noexcept {
  std::free(data);
}
void operator delete[](void* data, const std::nothrow_t&) noexcept {
  std::free(data);
}
void operator delete(void* data, std::align_val_t) noexcept {
  std::free(data);
}
void operator delete[](void* data, std::align_val_t) noexcept {
  std::free(data);
}
void operator delete(void* data, std::size_t, std::align_val_t) noexcept {
  std::free(data);
}
void operator delete[](void* data, std::size_t, std::align_val_t) noexcept {
  std::free(data);
}
void operator delete(void* data, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(data);
}
void operator delete[](void* data, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(data);
}
