// Memory of routine frames, their runners and what a routine's step reads each frame
// (a shared routine, a handle's state): size classes carved in order from large blocks
// and reused last-freed first, so what a frame walk visits lies close together instead
// of scattered over the heap. Blocks are never returned to the heap. Per thread; a
// block freed on another thread than made it joins that thread's classes.
//
//   auto shared = std::allocate_shared<Tovra::Routine>(Tovra::RoutineMemory::Allocator<Tovra::Routine>(), ...);
#pragma once

#include <cstddef>

namespace Tovra::RoutineMemory {

// Frames (coroutine frames and step machines) and the objects beside them (runners,
// shared routines, states) keep classes apart, so one kind never takes the other's
// slots and scatters it.
enum class Arena { Frames, Objects };

void* Allocate(std::size_t size, Arena arena = Arena::Frames);
void Free(void* p, std::size_t size, Arena arena = Arena::Frames) noexcept;

// An allocator for std::allocate_shared over the objects' classes.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  static_assert(alignof(T) <= 16, "routine memory aligns to 16 bytes");
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T), Arena::Objects)); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T), Arena::Objects); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Tovra::RoutineMemory
