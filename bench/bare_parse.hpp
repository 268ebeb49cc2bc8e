#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/heap_settings.hpp"

namespace vel {

// The baseline of the reading pairs: the JSON library alone, with its default options, building its tree of
// the same text.
inline void bare_dom_parse(const std::string& text) {
  rapidjson::Document dom;
  dom.Parse(text.data(), text.size());
  benchmark::DoNotOptimize(dom.HasParseError());
}

// The same for a text of JSON lines, each line into a tree of its own, as fast as the library goes: the text
// copied once into a buffer of its own with each line ended by a null, every line parsed there in place, and
// the trees built in one pool that is emptied between lines. Buffer and pool are kept from one text to the
// next, so that their memory stays warm.
class BareLinesParse {
 public:
  void operator()(const std::string& text) {
    copy_.assign(text);
    rapidjson::MemoryPoolAllocator<> pool(pool_buffer_.data(), pool_buffer_.size());
    rapidjson::Document dom(&pool);
    char* at = copy_.data();
    char* const end = at + copy_.size();
    while (at < end) {
      char* line_end = static_cast<char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
      if (!line_end) line_end = end;
      *line_end = '\0';
      dom.ParseInsitu(at);
      benchmark::DoNotOptimize(dom.HasParseError());
      dom.SetNull();
      pool.Clear();
      at = line_end + 1;
    }
  }

 private:
  std::string copy_;
  std::vector<char> pool_buffer_ = std::vector<char>(1 << 20);  // more than the tree of any line needs
};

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

// Registers one side of a pair at each size given and, with VELMORAND_BENCH_MILLION set, at a million
// elements, each run to a steady state. The benchmark runs its work once before its timed loop; the sizes of
// 100,000 elements and more, whose iterations take up to seconds, run a fixed number of them, so that one
// slow iteration does not set the figure. Both sides of a pair are registered alike.
inline bool register_steady(const char* name, void (*run)(benchmark::State&), std::vector<int> sizes,
                            void (*heap)(benchmark::internal::Benchmark*)) {
  if (std::getenv("VELMORAND_BENCH_MILLION")) sizes.push_back(1'000'000);
  for (const int elements : sizes) {
    benchmark::internal::Benchmark* b =
        benchmark::RegisterBenchmark(name, run)->Arg(elements)->Unit(benchmark::kMillisecond)->Apply(heap);
    if (elements >= 1'000'000)
      b->Iterations(5);
    else if (elements >= 100'000)
      b->Iterations(12);
  }
  return true;
}

}  // namespace vel
