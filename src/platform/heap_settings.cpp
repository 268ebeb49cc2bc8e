#include "platform/heap_settings.hpp"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

#include "platform/large_buffers.hpp"

namespace vel {

namespace {

constexpr int kept = 1 << 30;

}  // namespace

void use_program_heap_settings() {
  mallopt(M_MMAP_THRESHOLD, kept);
  mallopt(M_TRIM_THRESHOLD, kept);
  mallopt(M_ARENA_MAX, 1);
}

// A block taken from the heap's end grows the heap; advised and given back, it stays at the end for the
// blocks that follow. It stays below what the heap keeps at its end, or the heap would hand it back at once.
void prepare_heap_growth(std::size_t bytes) {
  bytes = std::min(bytes, std::size_t{kept} / 4 * 3);
  if (bytes < large_buffer_bytes) return;
  void* block = std::malloc(bytes);
  if (!block) return;
  advise_large_pages(block, bytes);
  std::free(block);
}

}  // namespace vel
