#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/heap_settings.hpp"

namespace vel {

// The baseline of the reading pairs: the JSON library alone, with its default options, building its tree of
// the same text.
inline void bare_dom_parse(const std::string& text) {
  rapidjson::Document dom;
  dom.Parse(text.data(), text.size());
  benchmark::DoNotOptimize(dom.HasParseError());
}

// The same for a text of JSON lines: each line into a tree of its own.
inline void bare_dom_parse_lines(const std::string& text) {
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    const char* line_end =
        static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    if (!line_end) line_end = end;
    rapidjson::Document dom;
    dom.Parse(at, static_cast<std::size_t>(line_end - at));
    benchmark::DoNotOptimize(dom.HasParseError());
    at = line_end + 1;
  }
}

// While a pair runs, the heap keeps the memory it frees for the next iteration, on both sides of the pair.
// Otherwise every iteration maps fresh memory for its large blocks and pays the page faults, which cost more
// than the work measured and would hide it behind the same cost on both sides.
inline void keep_freed_memory(const benchmark::State&) {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

inline void return_freed_memory(const benchmark::State&) {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  malloc_trim(0);
}

// The bare side of a pair: its heap stays warm.
inline void warm_heap_pair(benchmark::internal::Benchmark* b) {
  b->Setup(keep_freed_memory)->Teardown(return_freed_memory);
}

// The project's side of a pair runs on the heap the program has: the heap's starting limits, then the
// program's own settings.
inline void program_heap(const benchmark::State& state) {
  return_freed_memory(state);
  use_program_heap_settings();
}

inline void program_heap_pair(benchmark::internal::Benchmark* b) {
  b->Setup(program_heap)->Teardown(return_freed_memory);
}

}  // namespace vel
