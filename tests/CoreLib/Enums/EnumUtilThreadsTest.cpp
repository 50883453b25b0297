#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "EnumFixtures.h"
#include "EnumUtil.h"
#include "Sys/Exception.h"

// Enumerations that only these tests touch, so their tables are built here, under load.
namespace ThreadTables {
enum class Big { KETTA_HUNDRED_NAMES, K0, K1, K2, K3, K4, K5, K6, K7, K8, K9 };
enum class Wide : int64_t { One = 1 };
}  // namespace ThreadTables
KETTA_DESCRIBE_ENUM(ThreadTables::Big, KETTA_HUNDRED_NAMES, K0, K1, K2, K3, K4, K5, K6, K7, K8, K9)
SYS_ENUM(ThreadTables::Wide, One)

namespace {

constexpr int kThreads = 8;

// Runs `body(t)` on kThreads threads released together.
template <class Body>
void RunTogether(Body body) {
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      body(t);
    });
  go.store(true, std::memory_order_release);
  for (auto& th : threads) th.join();
}

// Every thread's first call may find the tables absent, wait for another
// thread's build or build them itself; each must see complete tables.
TEST(EnumUtilThreads, ManyThreadsUsingTheTablesFirstAtOnceSeeThemComplete) {
  using KettaBattleLib::EnumUtil;
  using ThreadTables::Big;
  std::atomic<int> wrong{0};
  RunTogether([&](int t) {
    if (EnumUtil<Big>::Convert(t) != static_cast<Big>(t)) wrong.fetch_add(1);
    for (int n = 0; n < 110; ++n)
      if (!EnumUtil<Big>::IsValid(n)) wrong.fetch_add(1);
    if (EnumUtil<Big>::IsValid(110)) wrong.fetch_add(1);
    if (EnumUtil<Big>::Parse("k9") != Big::K9 || EnumUtil<Big>::Parse("J5") != Big::J5) wrong.fetch_add(1);
    Big val{};
    if (!EnumUtil<Big>::TryParse("a7", true, val) || val != Big::A7) wrong.fetch_add(1);
  });
  EXPECT_EQ(wrong.load(), 0);
}

// A build that raises publishes nothing and must not leave other threads spinning.
TEST(EnumUtilThreads, ABuildThatRaisesReleasesEveryWaiter) {
  std::atomic<int> raised{0};
  RunTogether([&](int) {
    for (int round = 0; round < 50; ++round) {
      try {
        KettaBattleLib::EnumUtil<ThreadTables::Wide>::Convert(1);
      } catch (const Sys::InvalidCastException&) {
        raised.fetch_add(1);
      }
    }
  });
  EXPECT_EQ(raised.load(), kThreads * 50);
}

}  // namespace
