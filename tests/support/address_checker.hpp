#pragma once

// Defined where the address checker runs the tests: its allocator keeps no heap of the program's settings,
// and it reserves address space of its own, which a bound on it would refuse.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORAND_ADDRESS_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORAND_ADDRESS_CHECKER 1
#endif
#endif
