// Cancellation tokens: a source that can be cancelled once, and the tokens it hands out,
// which anyone may test. Work that observes a token polls it; nothing is called back.
//
//   Sys::CancellationTokenSource cts;
//   auto task = client.OrderAsync(req, cts.Token());
//   cts.Cancel();                        // the work raises OperationCanceledException
//
// A default token (`CancellationToken::None()`) is never cancelled. Cancelling is
// thread-safe; tokens stay valid after their source is gone (and keep its state).
#pragma once

#include <atomic>
#include <memory>

namespace Sys {

class CancellationToken {
 public:
  // The token that is never cancelled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  // True once the source was cancelled.
  bool IsCancellationRequested() const { return state_ && state_->load(std::memory_order_acquire); }
  // False for None(): nothing can ever cancel it.
  bool CanBeCanceled() const { return state_ != nullptr; }
  // Raises OperationCanceledException ("The operation was canceled.") once cancelled.
  void ThrowIfCancellationRequested() const;

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<std::atomic<bool>> state) : state_(std::move(state)) {}
  std::shared_ptr<std::atomic<bool>> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<std::atomic<bool>>(false)) {}

  // A token of this source; every token of one source sees the same cancellation.
  CancellationToken Token() const { return CancellationToken(state_); }
  // Marks the source cancelled; a second call does nothing.
  void Cancel() { state_->store(true, std::memory_order_release); }
  bool IsCancellationRequested() const { return state_->load(std::memory_order_acquire); }

 private:
  std::shared_ptr<std::atomic<bool>> state_;
};

}  // namespace Sys
