#include "Tovra/Routine.h"

#include <new>

#include "Sys/Exception.h"
#include "Tovra/RoutineMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOVRA_ROUTINE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVRA_ROUTINE_POOL 0
#endif
#endif
#ifndef TOVRA_ROUTINE_POOL
#define TOVRA_ROUTINE_POOL 1
#endif

namespace Tovra {
namespace RoutineMemory {
namespace {

// Classes of 16 bytes up to 2 KiB, each carved from blocks of its own: one kind of frame
// lies packed in one place, and a walk streams through each kind. Blocks start on a
// 128-byte boundary, so a slot of 128 bytes is the pair of lines the processor fetches
// together. Larger frames come from the heap.
constexpr std::size_t kGrain = 16;
// Unused where the sanitizers switch the pool off.
[[maybe_unused]] constexpr std::size_t kClasses = 128;
constexpr std::size_t kBlock = std::size_t{64} * 1024;

struct FreeSlot {
  FreeSlot* next;
};

struct SizeClass {
  FreeSlot* free = nullptr;
  char* cursor = nullptr;
  char* end = nullptr;
};

// The class of `size` in `arena`, or null when the heap serves it.
SizeClass* ClassOf(std::size_t size, Arena arena) {
#if TOVRA_ROUTINE_POOL
  // Blocks are never released (a frame may be freed on another thread than made it).
  static thread_local SizeClass classes[2][kClasses];
  const std::size_t slot = (size + kGrain - 1) / kGrain;
  return slot - 1 < kClasses ? &classes[arena == Arena::Objects][slot - 1] : nullptr;
#else
  static_cast<void>(size);
  static_cast<void>(arena);
  return nullptr;
#endif
}

}  // namespace

void* Allocate(std::size_t size, Arena arena) {
  SizeClass* c = ClassOf(size, arena);
  if (!c) return ::operator new(size);
  if (FreeSlot* reused = c->free) {
    c->free = reused->next;
    return reused;
  }
  const std::size_t bytes = (size + kGrain - 1) / kGrain * kGrain;
  if (static_cast<std::size_t>(c->end - c->cursor) < bytes) {
    c->cursor = static_cast<char*>(::operator new(kBlock, std::align_val_t{128}));
    c->end = c->cursor + kBlock;
  }
  void* p = c->cursor;
  c->cursor += bytes;
  return p;
}

void Free(void* p, std::size_t size, Arena arena) noexcept {
  if (!p) return;
  SizeClass* c = ClassOf(size, arena);
  if (!c) {
    ::operator delete(p, size);
    return;
  }
  auto* freed = static_cast<FreeSlot*>(p);
  freed->next = c->free;
  c->free = freed;
}

}  // namespace RoutineMemory

void* RoutinePromise::operator new(std::size_t size) { return RoutineMemory::Allocate(size); }
void RoutinePromise::operator delete(void* p, std::size_t size) noexcept { RoutineMemory::Free(p, size); }
void* RoutineSteps::operator new(std::size_t size) { return RoutineMemory::Allocate(size); }
void RoutineSteps::operator delete(void* p, std::size_t size) noexcept { RoutineMemory::Free(p, size); }

Routine Routine::Restartable(std::function<Routine()> make) {
  if (!make) throw Sys::ArgumentNullException("make");
  Routine routine = make();
  routine.remake_ = std::make_unique<std::function<Routine()>>(std::move(make));
  return routine;
}

void Routine::Reset() {
  if (!remake_) throw Sys::NotSupportedException();
  Routine fresh = (*remake_)();
  if (handle_) handle_.destroy();
  steps_.reset();
  handle_ = std::exchange(fresh.handle_, {});
  steps_ = std::move(fresh.steps_);
}

}  // namespace Tovra
