#include "Sys/SpinLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// The send buffer pool's lock: plain data changed under it by eight threads
// comes out exact (and race-free under ThreadSanitizer).
TEST(SpinLockThreads, ExcludesEightThreads) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 50000;
  Sys::SpinLock lock;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        if (i % 2 == 0) {
          std::lock_guard<Sys::SpinLock> hold(lock);
          ++counter;
        } else {
          lock.Enter();
          ++counter;
          lock.Exit();
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(counter, long{kThreads} * kRounds);
}

TEST(SpinLockThreads, TryEnterFailsWhileHeld) {
  Sys::SpinLock lock;
  ASSERT_TRUE(lock.TryEnter());
  bool other = true;
  std::thread([&] { other = lock.TryEnter(); }).join();
  EXPECT_FALSE(other);
  lock.Exit();
  std::thread([&] {
    other = lock.TryEnter();
    if (other) lock.Exit();
  }).join();
  EXPECT_TRUE(other);
}

}  // namespace
