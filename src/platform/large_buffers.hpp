#pragma once

#include <array>
#include <cstddef>
#include <thread>

namespace vel {

// Memory for large buffers that are written from start to end, such as a whole document's text. Fresh memory
// in small pages costs a fault per page, many times the writing of it; the system backs memory with large
// pages where asked, so that a buffer of tens of megabytes comes in tens of faults.
inline constexpr std::size_t large_page_bytes = std::size_t{2} << 20;

// From this size on a buffer is worth large pages. A smaller one keeps small pages: a large page would be
// cleared whole for the few bytes it holds.
inline constexpr std::size_t large_buffer_bytes = 4 * large_page_bytes;

// The bytes a buffer mapping of at least `bytes` takes: whole small pages, or whole large pages from
// `large_buffer_bytes` on.
std::size_t buffer_mapping_size(std::size_t bytes);

// Anonymous memory outside the heap of `buffer_mapping_size(bytes)` bytes; from `large_buffer_bytes` on it
// starts on a large page and is asked to be backed by large pages. Null with errno set when the system gives
// none.
void* map_buffer(std::size_t bytes);
// Gives a mapping back whole, by the size it has now.
void unmap_buffer(void* data, std::size_t mapped_bytes);

// Asks that the whole large pages inside a range of at least `large_buffer_bytes`, memory of the heap or of a
// mapping, be backed by large pages where they are touched for the first time from now on. Pages already
// touched stay as they are; advice that the system does not take changes nothing.
void advise_large_pages(void* data, std::size_t bytes);

// Touches the pages of a range for the first time in a few threads of its own, without changing a byte of it,
// so that the thread that fills the range later meets memory the system has already given. The range may be
// written meanwhile. Touching a range that is let go before it ends only maps pages of memory let go.
// Dropping the toucher waits for its touching.
class PageToucher {
 public:
  // From the end back: the writer that starts at once meets the touching once, where the two cross.
  // From the start on: the writer starts at the same time and follows the touching.
  enum class Order { FromEnd, FromStart };

  // Waits for the touching started before.
  void start(void* data, std::size_t bytes, Order order = Order::FromEnd);
  void wait();

 private:
  std::array<std::jthread, 3> workers_;
};

}  // namespace vel
