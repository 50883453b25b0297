#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "MersenneTwister.h"
#include "Sys/DateTime.h"

namespace {

// Each thread has its own shared generator, seeded on its first use with the
// current millisecond; using them side by side needs no lock.
TEST(MersenneTwisterThreads, InstanceIsPerThread) {
  Sys::ManualClock clock(Sys::DateTime(2026, 3, 4, 5, 6, 7, 815, Sys::DateTimeKind::Utc));
  Sys::ClockScope scope(clock);
  constexpr int kThreads = 8;
  std::vector<const MersenneTwister*> instances(kThreads);
  std::vector<int32_t> seeds(kThreads);
  std::vector<int32_t> firstDraws(kThreads);
  std::vector<std::thread> threads;
  // All threads stay alive until each has its generator, so no two share storage.
  std::latch allHaveOne(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      MersenneTwister& mine = MersenneTwister::instance();
      instances[static_cast<size_t>(t)] = &mine;
      seeds[static_cast<size_t>(t)] = mine.Seed();
      firstDraws[static_cast<size_t>(t)] = mine.Next();
      allHaveOne.arrive_and_wait();
      for (int i = 0; i < 10000; ++i) MersenneTwister::Range(0, 100);
      EXPECT_EQ(&MersenneTwister::instance(), &mine);
    });
  }
  for (auto& th : threads) th.join();
  // Made within the same millisecond, they all run the same sequence.
  const int32_t firstOf815 = MersenneTwister(815).Next();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(seeds[static_cast<size_t>(t)], 815);
    EXPECT_EQ(firstDraws[static_cast<size_t>(t)], firstOf815);
    for (int u = t + 1; u < kThreads; ++u)
      EXPECT_NE(instances[static_cast<size_t>(t)], instances[static_cast<size_t>(u)]);
  }
}

}  // namespace
