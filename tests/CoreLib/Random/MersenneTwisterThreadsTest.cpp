#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "MersenneTwister.h"

namespace {

// Each thread has its own shared generator; using them side by side needs no lock.
TEST(MersenneTwisterThreads, InstanceIsPerThread) {
  constexpr int kThreads = 8;
  std::vector<const MersenneTwister*> instances(kThreads);
  std::vector<int32_t> seeds(kThreads);
  std::vector<std::thread> threads;
  // All threads stay alive until each has its generator, so no two share storage.
  std::latch allHaveOne(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      MersenneTwister& mine = MersenneTwister::instance();
      instances[static_cast<size_t>(t)] = &mine;
      seeds[static_cast<size_t>(t)] = mine.Seed();
      allHaveOne.arrive_and_wait();
      for (int i = 0; i < 10000; ++i) MersenneTwister::Range(0, 100);
      EXPECT_EQ(&MersenneTwister::instance(), &mine);
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_GE(seeds[static_cast<size_t>(t)], 0);
    EXPECT_LE(seeds[static_cast<size_t>(t)], 999);
    for (int u = t + 1; u < kThreads; ++u) EXPECT_NE(instances[static_cast<size_t>(t)], instances[static_cast<size_t>(u)]);
  }
}

}  // namespace
