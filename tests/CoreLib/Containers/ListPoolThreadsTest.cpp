// ListPool keeps one pool per thread: a list joins the pool of the thread that
// gives it back.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "ObjPool/ListPool.h"

using BraskCoreLib::ObjPool::ListPool;

namespace {

TEST(ListPoolThreads, ListReleasedOnAnotherThreadJoinsThatThreadsPool) {
  struct Tag {};
  using List = std::vector<Tag>;
  auto pooled = ListPool<Tag>::Get();
  pooled.GetList().resize(3);
  const List* taken = &pooled.GetList();

  const List* nextOnB = nullptr;
  std::thread b([&] {
    pooled.Dispose();
    auto next = ListPool<Tag>::Get();
    nextOnB = &next.GetList();
    EXPECT_TRUE(next.GetList().empty());
  });
  b.join();
  EXPECT_EQ(nextOnB, taken);

  auto nextOnA = ListPool<Tag>::Get();
  EXPECT_NE(&nextOnA.GetList(), taken);
}

TEST(ListPoolThreads, ThreadsUsingOnePoolTypeNeverShareALive) {
  struct Tag {
    int v;
  };
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int round = 0; round < kRounds; ++round) {
        auto pooled = ListPool<Tag>::Get();
        EXPECT_EQ(pooled.Count(), 0);
        for (int i = 0; i <= round % 8; ++i) pooled.Add({t});
        for (const auto& tag : pooled.GetList()) EXPECT_EQ(tag.v, t);
      }
    });
  }
  for (auto& thread : threads) thread.join();
}

}  // namespace
