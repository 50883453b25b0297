/*
 * Draws ids on several threads at once and checks that the shared sequence counter hands out an
 * unbroken run without duplicates.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "Uid.h"

namespace {

// Concurrent generators never share a sequence number within one cycle.
TEST(UidThreads, EightThreadsDrawDistinctSequenceNumbers) {
  constexpr int kThreads = 8;
  // 8 * 5000 is 40000, far below the 2^23 cycle, so no number may repeat.
  constexpr int kEach = 5000;
  KettaBattleLib::Uid::ResetSeq();
  std::atomic<bool> go{false};
  // Sized up front: each thread appends to its own vector, so no lock is needed.
  std::vector<std::vector<uint64_t>> drawn(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i)
        drawn[static_cast<std::size_t>(t)].push_back(KettaBattleLib::Uid::genUnique() & 0x7FFFFF);
    });
  go.store(true, std::memory_order_release);
  for (auto& th : threads) th.join();
  std::set<uint64_t> all;
  for (const auto& d : drawn) all.insert(d.begin(), d.end());
  // 40000 distinct values between 1 and 40000 leave no room for a gap.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
  EXPECT_EQ(*all.begin(), 1u);
  EXPECT_EQ(*all.rbegin(), static_cast<uint64_t>(kThreads * kEach));
}

}  // namespace
