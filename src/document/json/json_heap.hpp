#pragma once

#include <rapidjson/allocators.h>
#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <cstddef>
#include <optional>

namespace vel {

// The heap under the JSON parser and its trees. An allocation it cannot serve throws std::bad_alloc, so that
// a reader's catch of it gives the reader's message; the parser never writes through a null block.
class JsonHeap {
 public:
  static constexpr bool kNeedFree = true;
  void* Malloc(std::size_t size);
  void* Realloc(void* original, std::size_t original_size, std::size_t new_size);
  static void Free(void* block);
};

// The working stack of a tree being built, its only user: from a caller's buffer while it fits, then from the
// JSON heap, each larger block taking the place of the one before, so that the stack never holds more than
// its last size.
class JsonStackAllocator {
 public:
  static constexpr bool kNeedFree = true;
  JsonStackAllocator() = default;
  JsonStackAllocator(void* buffer, std::size_t size);
  void* Malloc(std::size_t size);
  void* Realloc(void* original, std::size_t original_size, std::size_t new_size);
  static void Free(void* block);

 private:
  void* buffer_ = nullptr;
  std::size_t capacity_ = 0;
};

using JsonPool = rapidjson::MemoryPoolAllocator<JsonHeap>;
using JsonReader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, JsonHeap>;

// The bytes the JSON heap holds now, and the most it held since the peak was last reset.
struct JsonHeapUse {
  std::size_t now = 0;
  std::size_t peak = 0;
};
JsonHeapUse json_heap_use();
void reset_json_heap_peak();

// A ceiling on the bytes the JSON heap may hold: beyond it an allocation fails as one the system refuses. For
// measuring a reader against a heap that runs out.
void limit_json_heap(std::optional<std::size_t> bytes);

}  // namespace vel
