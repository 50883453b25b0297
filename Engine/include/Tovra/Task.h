// Awaitable tasks: C++20 coroutines that start at once (eagerly), run synchronously up
// to their first wait, and resume in the frame loop's per-frame update step.
//
//   Tovra::Task<int> Answer(Sys::CancellationToken ct) {
//     co_await Tovra::Delay(200, ct);      // 200 ms of scaled game time
//     co_return 42;
//   }
//   Tovra::Task<> Caller() { int v = co_await Answer({}); ... }
//   auto task = Caller();                  // already running; dropping it is fine
//   while (!task.IsCompleted()) loop.RunFrame();
//
// A task owns its coroutine: the frame lives until the body ends, whether or not
// anyone holds the Task or awaits it, and is released then. An error raised by the
// body is kept and raised again to whoever awaits the task or reads its result.
// Tasks wait on frame waits (FrameWait: delays, web requests) and on other tasks; a
// task that awaits a completed task continues without suspending. Main thread only.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "Sys/Cancellation.h"
#include "Sys/Exception.h"

namespace Tovra {

template <class T = void>
class Task;

namespace detail {

// The promises that frame waits may suspend (frame-stepped routines may not).
struct TaskPromiseBase {};
template <class P>
concept TaskCoroutine = std::is_base_of_v<TaskPromiseBase, P>;

struct TaskStateBase {
  bool done = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
};
template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
  // The value of a body that has ended without an error: it ended by co_return (a body
  // with a value may not fall off its end), which sets the value.
  T& Result() { return *value; }  // NOLINT(bugprone-unchecked-optional-access): set by co_return, see above
};
template <>
struct TaskState<void> : TaskStateBase {};

// Ends the coroutine: marks its task completed, releases the frame and hands control
// to the task that awaits it, if any.
struct TaskFinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
    auto state = std::move(self.promise().state);
    self.destroy();
    state->done = true;
    auto next = std::exchange(state->continuation, {});
    return next ? next : std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

template <class T>
struct TaskPromiseCommon : TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  Task<T> get_return_object();
  std::suspend_never initial_suspend() const noexcept { return {}; }
  TaskFinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() { state->error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseCommon<T> {
  template <class U>
  void return_value(U&& value) {
    this->state->value.emplace(std::forward<U>(value));
  }
};
template <>
struct TaskPromise<void> : TaskPromiseCommon<void> {
  void return_void() const {}
};

template <class T>
struct TaskAwaiter {
  std::shared_ptr<TaskState<T>> state;
  bool await_ready() const {
    if (!state) throw Sys::InvalidOperationException("The task has no coroutine.");
    return state->done;
  }
  template <TaskCoroutine P>
  void await_suspend(std::coroutine_handle<P> waiter) const {
    if (state->continuation) throw Sys::InvalidOperationException("The task is already awaited.");
    state->continuation = waiter;
  }
  T await_resume() const {
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) return state->Result();
  }
};

}  // namespace detail

template <class T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  // An empty task (no coroutine): IsCompleted() is false and awaiting it is an error.
  Task() = default;

  bool IsCompleted() const { return state_ && state_->done; }
  // True once completed with an error (cancellation included).
  bool IsFaulted() const { return IsCompleted() && state_->error != nullptr; }

  // The result of a completed task; raises the task's own error when it ended with one,
  // and Sys::InvalidOperationException while it is still running or for an empty task.
  decltype(auto) GetResult() const {
    if (!IsCompleted()) throw Sys::InvalidOperationException("The task has not completed yet.");
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(state_->Result());
  }

  // Awaiting from another task: continues at once when completed, else when this one
  // ends. One task at a time may wait on it (a second raises InvalidOperationException).
  detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>{state_}; }

 private:
  friend struct detail::TaskPromiseCommon<T>;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromiseCommon<T>::get_return_object() {
  return Task<T>(state);
}

// Something a task waits on that the per-frame update step looks at once per frame.
// A wait lives in the awaiting coroutine's frame (it is the awaited temporary), so it
// outlives its parking.
class FrameWait {
 public:
  virtual ~FrameWait() = default;

 protected:
  FrameWait() = default;
  FrameWait(const FrameWait&) = default;
  // Parks `task` until Poll() answers true; Poll() is first called in the next update step.
  void Park(std::coroutine_handle<> task);
  // Called once per frame in the update step; true when the task may resume.
  virtual bool Poll() = 0;

 private:
  friend class TaskScheduler;
};

// A wait of `milliseconds` of scaled game time (Time::deltaTime of each later frame),
// observing `ct`: awaiting raises Sys::OperationCanceledException when `ct` is cancelled
// at the start or in any frame of the wait. While the time scale is 0 the wait counts
// unscaled time, so it always ends. A zero wait continues at once. Raises
// Sys::ArgumentException ("millisecondsDelay") for a negative time.
class Delay final : public FrameWait {
 public:
  explicit Delay(int milliseconds, Sys::CancellationToken ct = {});

  bool await_ready() const { return ct_.IsCancellationRequested() || milliseconds_ == 0; }
  template <detail::TaskCoroutine P>
  void await_suspend(std::coroutine_handle<P> task) {
    Park(task);
  }
  void await_resume() const { ct_.ThrowIfCancellationRequested(); }

 private:
  bool Poll() override;
  int milliseconds_;
  Sys::CancellationToken ct_;
  double elapsedSeconds_ = 0;
};

// Frame-loop side of the tasks.
class TaskScheduler {
 public:
  // The update step: polls each wait parked before this step, in parking order, and
  // resumes the tasks whose wait is over. Waits parked meanwhile are first polled next frame.
  static void RunFrame();
  // Tasks parked on a frame wait.
  static int waiting();
};

}  // namespace Tovra
