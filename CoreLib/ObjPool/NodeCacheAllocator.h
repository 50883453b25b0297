// The allocator of the core library's maps: single nodes freed by a map are kept
// on a per-thread list of spare blocks of their size and handed to the next map
// that needs one, so a pooled map that is emptied and filled again allocates
// nothing once warm (its bucket array stays with it as well).
//
//   BraskCoreLib::Dictionary<int, int> map;   // uses NodeCacheAllocator
//
// The allocator has no state: every instance is equal, so maps move, swap and
// copy as with std::allocator. Each thread keeps at most kSpareBlocks spare
// blocks per block size and frees them when it ends; a node freed on another
// thread than the one that made it joins that other thread's list. Arrays
// (bucket tables) go straight to operator new.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace BraskCoreLib::ObjPool {

namespace detail {

// One thread's spare blocks of one size and alignment, linked through the blocks.
// Trivially destructible, so it stays readable after the thread's destructors ran.
struct SpareBlocks {
  void* head = nullptr;
  uint32_t count = 0;
  bool closed = false;  // the thread is ending: blocks go straight back to the heap
};

template <std::size_t Size, std::size_t Align>
class SpareBlockList {
 public:
  static constexpr uint32_t kSpareBlocks = 4096;

  static void* Take() {
    SpareBlocks& spare = State();
    if (spare.head == nullptr) return ::operator new(Size, std::align_val_t{Align});
    void* block = spare.head;
    spare.head = *static_cast<void**>(block);
    --spare.count;
    return block;
  }

  static void Give(void* block) noexcept {
    SpareBlocks& spare = State();
    if (spare.closed || spare.count >= kSpareBlocks) {
      ::operator delete(block, std::align_val_t{Align});
      return;
    }
    Closer();
    *static_cast<void**>(block) = spare.head;
    spare.head = block;
    ++spare.count;
  }

 private:
  static SpareBlocks& State() noexcept {
    thread_local SpareBlocks spare;
    return spare;
  }

  // Frees the thread's blocks when the thread ends.
  struct Release {
    ~Release() {
      SpareBlocks& spare = State();
      spare.closed = true;
      while (spare.head != nullptr) {
        void* next = *static_cast<void**>(spare.head);
        ::operator delete(spare.head, std::align_val_t{Align});
        spare.head = next;
      }
      spare.count = 0;
    }
  };
  static void Closer() noexcept {
    thread_local Release release;
    (void)release;
  }
};

}  // namespace detail

template <class T>
class NodeCacheAllocator {
 public:
  using value_type = T;

  NodeCacheAllocator() noexcept = default;
  template <class U>
  NodeCacheAllocator(const NodeCacheAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if constexpr (kCached) {
      if (n == 1) return static_cast<T*>(Blocks::Take());
    }
    if (n > static_cast<std::size_t>(-1) / kSize) throw std::bad_array_new_length();
    return static_cast<T*>(::operator new(n* kSize, std::align_val_t{alignof(T)}));
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (kCached) {
      if (n == 1) {
        Blocks::Give(p);
        return;
      }
    }
    ::operator delete(p, std::align_val_t{alignof(T)});
  }

  template <class U>
  bool operator==(const NodeCacheAllocator<U>&) const noexcept {
    return true;
  }

 private:
  // The size of one element, which may itself be a pointer (a list of pointers).
  static constexpr std::size_t kSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression): see above
  // A block must hold the link to the next spare one.
  static constexpr bool kCached = kSize >= sizeof(void*) && alignof(T) >= alignof(void*);
  using Blocks = detail::SpareBlockList<kSize, alignof(T)>;
};

}  // namespace BraskCoreLib::ObjPool
