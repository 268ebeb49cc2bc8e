#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace vel::test {

// The test program's own operator new, which fails on request as a heap without room does: while a limit is
// set, every allocation of at least that many bytes throws std::bad_alloc. What asks for less is served, so
// the failures fall exactly on the large lists and texts a step builds, whatever the order of the small ones.
// The toolkit allocates through malloc and is never refused.
void refuse_allocations_from(std::size_t bytes);
void allow_all_allocations();
// How many allocations were refused since the program started.
std::uint64_t refused_allocations();

// Refuses from the limit while it lives.
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t bytes) { refuse_allocations_from(bytes); }
  ~AllocationLimit() { allow_all_allocations(); }
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace vel::test
