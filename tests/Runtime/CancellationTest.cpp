#include "Sys/Cancellation.h"

#include <gtest/gtest.h>

#include "ExpectRaises.h"

namespace {

TEST(CancellationTest, TokensOfOneSourceSeeItsCancellation) {
  Sys::CancellationTokenSource source;
  auto first = source.Token();
  EXPECT_TRUE(first.CanBeCanceled());
  EXPECT_FALSE(first.IsCancellationRequested());
  first.ThrowIfCancellationRequested();
  source.Cancel();
  source.Cancel();
  EXPECT_TRUE(source.IsCancellationRequested());
  EXPECT_TRUE(first.IsCancellationRequested());
  EXPECT_TRUE(source.Token().IsCancellationRequested());
  EXPECT_RAISES(first.ThrowIfCancellationRequested(), Sys::OperationCanceledException, "The operation was canceled.");
}

TEST(CancellationTest, DefaultTokenIsNeverCancelled) {
  Sys::CancellationToken none = Sys::CancellationToken::None();
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_FALSE(none.IsCancellationRequested());
  none.ThrowIfCancellationRequested();
}

TEST(CancellationTest, TokenKeepsItsStateAfterTheSourceIsGone) {
  Sys::CancellationToken token;
  {
    Sys::CancellationTokenSource source;
    token = source.Token();
    source.Cancel();
  }
  EXPECT_TRUE(token.IsCancellationRequested());
}

}  // namespace
