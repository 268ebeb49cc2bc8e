#include "platform/large_buffers.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace vel {

namespace {

std::uintptr_t round_up(std::uintptr_t at, std::size_t unit) {
  return (at + unit - 1) / unit * unit;
}

std::size_t small_page_bytes() {
  static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

void* map_anonymous(std::size_t bytes) {
  void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return mapped == MAP_FAILED ? nullptr : mapped;
}

}  // namespace

std::size_t buffer_mapping_size(std::size_t bytes) {
  if (bytes == 0) return small_page_bytes();
  return round_up(bytes, bytes < large_buffer_bytes ? small_page_bytes() : large_page_bytes);
}

// A large buffer is mapped one large page longer than asked, and the ends cut off so that it starts on one.
void* map_buffer(std::size_t bytes) {
  const std::size_t size = buffer_mapping_size(bytes);
  if (bytes < large_buffer_bytes) return map_anonymous(size);
  void* mapped = map_anonymous(size + large_page_bytes);
  if (!mapped) return nullptr;
  const auto at = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t start = round_up(at, large_page_bytes);
  if (start > at) ::munmap(mapped, start - at);
  if (const std::size_t tail = at + large_page_bytes - start)
    ::munmap(reinterpret_cast<void*>(start + size), tail);
  void* data = reinterpret_cast<void*>(start);
  advise_large_pages(data, size);
  return data;
}

void unmap_buffer(void* data, std::size_t mapped_bytes) {
  if (data) ::munmap(data, mapped_bytes);
}

void advise_large_pages(void* data, std::size_t bytes) {
  if (!data || bytes < large_buffer_bytes) return;
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t start = round_up(at, large_page_bytes);
  const std::uintptr_t end = (at + bytes) / large_page_bytes * large_page_bytes;
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

void PageToucher::start(void* data, std::size_t bytes, Order order) {
  wait();
  const std::size_t page = small_page_bytes();
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t start = round_up(at, page);
  const std::uintptr_t end = (at + bytes) / page * page;
  if (!data || end <= start) return;
  // A large page at a time, so that a writer going forward from the start meets the touching once, where
  // the two cross, or follows it, instead of faulting the same pages beside it. The threads take every
  // `threads`-th large page, so that together they go at the speed of all of them. Without a thread the
  // range is left to the writer.
  const std::uintptr_t first = start / large_page_bytes, last = (end - 1) / large_page_bytes;
  const std::uintptr_t count = last - first + 1;
  for (std::size_t thread = 0; thread < workers_.size() && thread < count; ++thread) {
    try {
      workers_[thread] = std::jthread([=, threads = workers_.size()] {
        for (std::uintptr_t step = thread; step < count; step += threads) {
          const std::uintptr_t large = order == Order::FromEnd ? last - step : first + step;
          const std::uintptr_t from = std::max(start, large * large_page_bytes);
          const std::uintptr_t to = std::min(end, (large + 1) * large_page_bytes);
          if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0) return;
        }
      });
    } catch (const std::system_error&) {
      return;
    }
  }
}

void PageToucher::wait() {
  for (std::jthread& worker : workers_)
    if (worker.joinable()) worker.join();
}

}  // namespace vel
