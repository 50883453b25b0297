// A spin lock: a waiting thread busy-waits instead of sleeping. Meant for
// critical sections of a few instructions (one list operation), where parking
// a thread would cost more than the wait.
//
//   Sys::SpinLock lock;
//   {
//     std::lock_guard<Sys::SpinLock> hold(lock);   // or Enter()/Exit()
//     ...
//   }
//
// Not re-entrant: a thread that enters twice without exiting waits forever.
#pragma once

#include <atomic>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace Sys {

class SpinLock {
 public:
  SpinLock() = default;
  SpinLock(const SpinLock&) = delete;
  SpinLock& operator=(const SpinLock&) = delete;

  // Waits until the lock is free, then takes it.
  void Enter() noexcept {
    if (!held_.exchange(true, std::memory_order_acquire)) return;
    unsigned backoff = 1;
    for (;;) {
      // Spin on a plain read so waiters do not fight over the cache line, and
      // back off so that they do not all rush in at once when it frees.
      while (held_.load(std::memory_order_relaxed)) {
        for (unsigned i = 0; i < backoff; ++i) Pause();
        if (backoff < kMaxBackoff) {
          backoff <<= 1;
        } else {
          // Give a preempted holder a chance to run when threads outnumber cores.
          std::this_thread::yield();
        }
      }
      if (!held_.exchange(true, std::memory_order_acquire)) return;
    }
  }
  // Takes the lock when it is free; answers whether it did.
  [[nodiscard]] bool TryEnter() noexcept {
    return !held_.load(std::memory_order_relaxed) && !held_.exchange(true, std::memory_order_acquire);
  }
  // Frees the lock; only its holder may call it.
  void Exit() noexcept { held_.store(false, std::memory_order_release); }

  // Lockable names, for std::lock_guard and std::unique_lock.
  void lock() noexcept { Enter(); }
  [[nodiscard]] bool try_lock() noexcept { return TryEnter(); }
  void unlock() noexcept { Exit(); }

 private:
  static void Pause() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    __asm__ __volatile__("yield");
#endif
  }

  static constexpr unsigned kMaxBackoff = 256;
  std::atomic<bool> held_{false};
};

}  // namespace Sys
