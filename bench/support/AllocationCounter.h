// Counts heap allocations for benchmarks that report "allocs/op": it replaces
// the global operator new and delete, so include it in exactly one source file
// of a program.
//
//   void BM_Thing(benchmark::State& state) {
//     MeasureAllocations(state, [&] { benchmark::DoNotOptimize(MakeThing()); });
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace AllocationCounter {

// Routes the replaced forms of operator new through one function that bumps a shared counter
// before taking memory from the C heap, and MeasureAllocations reads that counter on both sides of
// the timed loop. The count covers the whole process, so allocations by other threads during the
// loop are included. Frees are not counted.
inline std::atomic<uint64_t> allocations{0};

inline void* Allocate(std::size_t size, std::size_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be mistaken for a failure below; operator new must
  // return a non-null pointer even for size 0.
  if (size == 0) size = 1;
  // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at
  // alignment 64 become 163 / 64 * 64 = 128.
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                              : std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace AllocationCounter

void* operator new(std::size_t size) { return AllocationCounter::Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return AllocationCounter::Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocationCounter::Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocationCounter::Allocate(size, static_cast<std::size_t>(align));
}
// free accepts memory from both malloc and aligned_alloc, so every form of delete can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// Runs `op` `warmUp` times, then measures it, reporting allocations per operation.
template <class Op>
void MeasureAllocations(benchmark::State& state, Op op, int warmUp = 8) {
  // Runs before the first reading, so one-time allocations such as filling a cache stay out of the
  // result.
  for (int i = 0; i < warmUp; ++i) op();
  uint64_t before = AllocationCounter::allocations.load(std::memory_order_relaxed);
  for (auto _ : state) op();
  uint64_t after = AllocationCounter::allocations.load(std::memory_order_relaxed);
  // An average, so rare allocations show as fractions: 3 over 1,000 iterations give 0.003. The max
  // avoids dividing by zero when no iteration ran.
  state.counters["allocs/op"] = static_cast<double>(after - before) /
                                static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
