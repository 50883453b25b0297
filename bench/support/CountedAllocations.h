// Replaces the global operator new so a benchmark can count allocations. Include
// it in exactly one source file of a benchmark program.
//
//   MeasureAllocations(state, [&] { ... });   // reports "allocs/op" after a warm-up
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// Counts allocations by replacing the global operators new with ones that bump a process-wide
// atomic counter before taking memory from the C heap. The benchmark helper reads that counter
// before and after the timed loop and reports the difference per iteration, so allocations made by
// other threads in that span count too. Frees are not counted.
inline std::atomic<uint64_t> gAllocations{0};

inline void* CountedAlloc(std::size_t size, std::size_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the check below would take for exhausted memory.
  if (size == 0) size = 1;
  // aligned_alloc gets a size rounded up to a multiple of the alignment: 100 bytes at 64 become
  // 163 / 64 * 64 = 128.
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                              : std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* operator new(std::size_t size) { return CountedAlloc(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return CountedAlloc(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlloc(size, static_cast<std::size_t>(align)); }
void* operator new[](std::size_t size, std::align_val_t align) {
  return CountedAlloc(size, static_cast<std::size_t>(align));
}
// free releases both malloc and aligned_alloc blocks, so no delete form needs its size or
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// Runs `op` a few times, then measures it, reporting allocations per operation.
template <class Op>
void MeasureAllocations(benchmark::State& state, Op op, int warmUp = 8) {
  for (int i = 0; i < warmUp; ++i) op();
  // Read after the warm-up, so what the first calls allocate once stays out of the figure.
  const uint64_t before = gAllocations.load(std::memory_order_relaxed);
  for (auto _ : state) op();
  const uint64_t after = gAllocations.load(std::memory_order_relaxed);
  state.counters["allocs/op"] = static_cast<double>(after - before) /
                                static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
