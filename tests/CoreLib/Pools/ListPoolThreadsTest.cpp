// ListPool keeps one pool per thread: a list joins the pool of the thread that
// gives it back.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "ContainerExtention.h"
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

// A handle that outlives its thread's pool (made before it, destroyed after it)
// frees its list at thread end instead of storing it in the ended pool.
TEST(ListPoolThreads, HandleOutlivingTheThreadsPoolFreesItsList) {
  std::weak_ptr<int> watched;
  std::thread t([&watched] {
    thread_local BraskCoreLib::ObjPool::ListPooled<std::shared_ptr<int>> early;
    early = ListPool<std::shared_ptr<int>>::Get();
    auto kept = std::make_shared<int>(1);
    watched = kept;
    early.Add(std::move(kept));
    auto spare = ListPool<std::shared_ptr<int>>::Get();  // back in the pool: it has storage when it ends
  });
  t.join();
  EXPECT_TRUE(watched.expired());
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

// Map nodes are recycled per thread; maps made on one thread and emptied or
// destroyed on others must stay sound. (DictionaryPool itself is main-thread only.)
TEST(ListPoolThreads, MapsMayChangeThreads) {
  using Map = BraskCoreLib::Dictionary<int, std::string>;
  constexpr int kThreads = 4;
  std::vector<Map> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&made, t] {
      for (int i = 0; i < 500; ++i) made[static_cast<size_t>(t)].emplace(i, std::to_string(i * t));
    });
  }
  for (auto& thread : threads) thread.join();
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&made, t] {
      Map& mine = made[static_cast<size_t>((t + 1) % kThreads)];
      EXPECT_EQ(mine.size(), 500u);
      for (int i = 0; i < 500; i += 2) mine.erase(i);
      Map copy = mine;
      mine.clear();
      EXPECT_EQ(copy.size(), 250u);
    });
  }
  for (auto& thread : threads) thread.join();
}

}  // namespace
