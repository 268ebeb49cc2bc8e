#include "platform/heap_settings.hpp"

#include <malloc.h>

namespace vel {

void use_program_heap_settings() {
  constexpr int kept = 1 << 30;
  mallopt(M_MMAP_THRESHOLD, kept);
  mallopt(M_TRIM_THRESHOLD, kept);
}

}  // namespace vel
