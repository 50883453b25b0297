#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "SendBufferPool.h"

namespace {

// Eight threads take, fill, check and give back buffers. A buffer handed to two
// holders at once would have its stamp overwritten (and, under
// ThreadSanitizer, race); a lost buffer would make the pool allocate more
// buffers than there are holders.
TEST(SendBufferPoolThreads, EightThreadsNeverShareABuffer) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 20000;
  constexpr int32_t kSize = 32;
  SendBufferPool pool(kSize);
  std::atomic<int> mismatches{0};
  std::atomic<bool> go{false};
  std::vector<std::set<const void*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        auto buf = pool.AllocSendBuffer();
        if (buf == nullptr || buf->size() != static_cast<size_t>(kSize)) {
          mismatches.fetch_add(1);
          continue;
        }
        seen[static_cast<size_t>(t)].insert(buf.get());
        auto stamp = static_cast<uint8_t>(t * 31 + round);
        std::fill(buf->begin(), buf->end(), stamp);
        if (round % 3 == 0) std::this_thread::yield();
        for (uint8_t b : *buf)
          if (b != stamp) {
            mismatches.fetch_add(1);
            break;
          }
        pool.ReleaseSendBuffer(std::move(buf));
      }
    });
  }
  go.store(true, std::memory_order_release);
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0);
  std::set<const void*> all;
  for (const auto& s : seen) all.insert(s.begin(), s.end());
  EXPECT_GE(all.size(), 1u);
  EXPECT_LE(all.size(), static_cast<size_t>(kThreads));
  // Every buffer came back: draining the pool returns each once before new ones.
  std::set<const void*> drained;
  for (size_t i = 0; i < all.size(); ++i) drained.insert(pool.AllocSendBuffer().get());
  EXPECT_EQ(drained, all);
}

}  // namespace
