/*
 * Checks a pool of byte buffers of one fixed size: AllocSendBuffer hands out the buffer released
 * last, or makes a zeroed one when none is stored. Released buffers are neither cleared nor
 * checked for size, and their number is not limited by the constructor's list sizes.
 */
#include "SendBufferPool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ExpectRaises.h"
#include "Sys/Exception.h"

namespace {

TEST(SendBufferPool, FirstBufferIsNewAndZeroed) {
  SendBufferPool pool(64);
  auto buf = pool.AllocSendBuffer();
  ASSERT_NE(buf, nullptr);
  EXPECT_EQ(buf->size(), 64u);
  EXPECT_TRUE(std::all_of(buf->begin(), buf->end(), [](uint8_t b) { return b == 0; }));
  EXPECT_NE(pool.AllocSendBuffer(), buf);
}

// The old bytes are still there, so a caller must write all that it sends and not count on zeros.
TEST(SendBufferPool, ReleasedBufferComesBackUncleared) {
  SendBufferPool pool(4);
  auto buf = pool.AllocSendBuffer();
  (*buf)[0] = 7;
  (*buf)[3] = 9;
  pool.ReleaseSendBuffer(buf);
  auto again = pool.AllocSendBuffer();
  EXPECT_EQ(again, buf);
  EXPECT_EQ((*again)[0], 7);
  EXPECT_EQ((*again)[3], 9);
}

TEST(SendBufferPool, LastInFirstOut) {
  SendBufferPool pool(8);
  auto b1 = pool.AllocSendBuffer();
  auto b2 = pool.AllocSendBuffer();
  pool.ReleaseSendBuffer(b1);
  pool.ReleaseSendBuffer(b2);
  EXPECT_EQ(pool.AllocSendBuffer(), b2);
  EXPECT_EQ(pool.AllocSendBuffer(), b1);
  auto fresh = pool.AllocSendBuffer();
  EXPECT_NE(fresh, b1);
  EXPECT_NE(fresh, b2);
}

TEST(SendBufferPool, NoLimitOnStoredBuffers) {
  // The list sizes are only starting values: all 50 buffers are kept and come back in reverse
  // order.
  SendBufferPool pool(2, /*bufferListCount=*/1, /*defaultListSize=*/3);
  std::vector<SendBufferPool::Buffer> held;
  for (int i = 0; i < 50; ++i) held.push_back(pool.AllocSendBuffer());
  for (const auto& b : held) pool.ReleaseSendBuffer(b);
  for (int i = 49; i >= 0; --i) EXPECT_EQ(pool.AllocSendBuffer(), held[static_cast<size_t>(i)]) << i;
}

TEST(SendBufferPool, ZeroSizedBuffers) {
  SendBufferPool pool(0, 10, 0);
  auto buf = pool.AllocSendBuffer();
  ASSERT_NE(buf, nullptr);
  EXPECT_TRUE(buf->empty());
}

TEST(SendBufferPool, NegativeSizes) {
  EXPECT_RAISES(SendBufferPool(8, 10, -1), Sys::ArgumentException, "Non-negative number required.", "defaultListSize");
  // A negative buffer size passes the constructor and raises only when a buffer has to be made; a
  // negative list size raises at once.
  SendBufferPool pool(-1);
  EXPECT_RAISES(pool.AllocSendBuffer(), Sys::OverflowException, "Arithmetic operation resulted in an overflow.");
  // A released buffer is handed out without making one.
  auto outside = std::make_shared<std::vector<uint8_t>>(3);
  // This buffer has 3 bytes, which matches no size of the pool, and it is stored and handed out
  // all the same.
  pool.ReleaseSendBuffer(outside);
  EXPECT_EQ(pool.AllocSendBuffer(), outside);
  // The lock was released on the error path: the pool still works.
  EXPECT_RAISES(pool.AllocSendBuffer(), Sys::OverflowException, "Arithmetic operation resulted in an overflow.");
}

}  // namespace
