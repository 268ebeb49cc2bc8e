/*
 * Serves JSON allocations from malloc while counting the bytes handed out against a limit and
 * recording their peak. Both allocators share heap_block, which reserves, allocates and fills in
 * the header, and release, which reads that header to undo it. The stack allocator puts the same
 * header at the front of a caller's buffer, so its block can go through release too. The counters
 * are atomics shared by the whole process.
 */
#include "document/json/json_heap.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace vel {

namespace {

// Each block begins with its size and its origin, so that a static free knows what to give back.
struct alignas(std::max_align_t) BlockHeader {
  // The bytes asked for, without the header; held counts the same figure.
  std::size_t size;
  bool on_heap;
};

constexpr std::size_t no_limit = std::numeric_limits<std::size_t>::max();
// No block can be larger than half the address space; refusing larger requests up front keeps the header's
// bytes and the count of held bytes from wrapping round to a small number.
constexpr std::size_t largest_block =
    static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) - sizeof(BlockHeader);

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak_held{0};
std::atomic<std::size_t> limit{no_limit};

BlockHeader* header_of(void* block) {
  return static_cast<BlockHeader*>(block) - 1;
}

void note_held(std::size_t bytes) {
  std::size_t peak = peak_held.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once another thread has stored a value as
  // high.
  while (bytes > peak && !peak_held.compare_exchange_weak(peak, bytes, std::memory_order_relaxed)) {
  }
}

// Takes room for `size` more bytes, or throws when the limit leaves none.
void reserve(std::size_t size) {
  // Adding before testing keeps two threads from both claiming the last room. With a limit of 100
  // and 90 held, a request for 20 sees 110, takes its 20 back and throws.
  const std::size_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
  if (now > limit.load(std::memory_order_relaxed)) {
    held.fetch_sub(size, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  note_held(now);
}

void* heap_block(std::size_t size) {
  if (size > largest_block) throw std::bad_alloc();
  reserve(size);
  void* raw = std::malloc(sizeof(BlockHeader) + size);
  if (!raw) {
    held.fetch_sub(size, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  auto* header = static_cast<BlockHeader*>(raw);
  header->size = size;
  header->on_heap = true;
  // The header's size is a multiple of the strictest standard alignment, so the bytes after it
  // stay aligned as malloc gave them.
  return header + 1;
}

void release(void* block) {
  if (!block) return;
  BlockHeader* header = header_of(block);
  if (!header->on_heap) return;
  held.fetch_sub(header->size, std::memory_order_relaxed);
  std::free(header);
}

// Leaves the original alone, so it survives a throw; the caller releases it afterwards. Until then
// both blocks count: growing 100 bytes to 200 needs room for 300.
void* moved_block(void* original, std::size_t original_size, std::size_t new_size) {
  void* block = heap_block(new_size);
  if (original) std::memcpy(block, original, original_size < new_size ? original_size : new_size);
  return block;
}

}  // namespace

void* JsonHeap::Malloc(std::size_t size) {
  return size == 0 ? nullptr : heap_block(size);
}

void* JsonHeap::Realloc(void* original, std::size_t original_size, std::size_t new_size) {
  if (new_size == 0) {
    release(original);
    return nullptr;
  }
  void* block = moved_block(original, original_size, new_size);
  release(original);
  return block;
}

void JsonHeap::Free(void* block) {
  release(block);
}

JsonStackAllocator::JsonStackAllocator(void* buffer, std::size_t size) {
  // Too small for a header and one byte: buffer_ stays null and requests go to the heap.
  if (size <= sizeof(BlockHeader)) return;
  auto* header = static_cast<BlockHeader*>(buffer);
  header->size = size - sizeof(BlockHeader);
  header->on_heap = false;
  buffer_ = header + 1;
  capacity_ = header->size;
}

void* JsonStackAllocator::Malloc(std::size_t size) {
  if (size == 0) return nullptr;
  // Nothing records that the buffer is taken, so only one block may be live at a time.
  if (buffer_ && size <= capacity_) return buffer_;
  return heap_block(size);
}

void* JsonStackAllocator::Realloc(void* original, std::size_t original_size, std::size_t new_size) {
  if (!original) return Malloc(new_size);
  if (original != buffer_) return JsonHeap().Realloc(original, original_size, new_size);
  if (new_size == 0) return nullptr;
  if (new_size <= capacity_) return original;
  // The buffer belongs to the caller, so nothing is released after the move.
  return moved_block(original, original_size, new_size);
}

void JsonStackAllocator::Free(void* block) {
  release(block);
}

JsonHeapUse json_heap_use() {
  return {held.load(std::memory_order_relaxed), peak_held.load(std::memory_order_relaxed)};
}

void reset_json_heap_peak() {
  // Restarts from the bytes still held, not zero, so the peak is not set below live blocks.
  peak_held.store(held.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void limit_json_heap(std::optional<std::size_t> bytes) {
  // Blocks already held stay valid under a lower limit; only later requests fail. No value lifts
  // the limit.
  limit.store(bytes.value_or(no_limit), std::memory_order_relaxed);
}

}  // namespace vel
