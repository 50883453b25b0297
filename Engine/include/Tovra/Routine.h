// Frame-stepped routines (C++20 coroutines) hosted by a Behaviour.
//
//   Tovra::Routine Blink(Label* label) {
//     for (int i = 0; i < 3; ++i) {
//       label->visible = !label->visible;
//       co_yield Tovra::WaitForSeconds{0.5f};   // or co_yield nullptr: next frame
//     }
//     co_yield OtherRoutine();                  // runs it to its end, then continues
//     co_yield request.SendWebRequest();        // resumes in the first frame after it completed
//   }
//   host->StartCoroutine(Blink(label));
//
// A started routine's first step runs within the start call; each later step runs
// once per frame (see PlayerLoop). A nested routine's first step runs at once, and
// its parent continues in the same step when it ends. An error raised by a routine
// ends it (and the routines waiting on it) and is logged at error level.
//
// A routine can also be stepped by hand (MoveNext, then current() for what it yielded),
// and one made with Restartable can start over (Reset); any other refuses to.
//
// A routine may also be written by hand as a step machine (RoutineSteps), which hosts
// step exactly as they step a coroutine.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Tovra {

struct WaitForSeconds {
  float seconds = 0;
};

// Something that completes later, polled by the frame loop (web requests, loads).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
};

struct RoutinePromise;
class RoutineSteps;

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  // A routine written by hand. A null `steps` makes an empty routine.
  explicit Routine(std::unique_ptr<RoutineSteps> steps);
  Routine(Routine&& other) noexcept
      : handle_(std::exchange(other.handle_, {})), steps_(std::move(other.steps_)), remake_(std::move(other.remake_)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // A routine that can start over: it is `make()`, and Reset replaces it with a fresh `make()`.
  // A null `make` raises Sys::ArgumentNullException("make").
  static Routine Restartable(std::function<Routine()> make);

  bool valid() const { return handle_ || steps_; }
  bool done() const;
  // The coroutine, or empty for a routine written by hand.
  Handle handle() const { return handle_; }
  // The step machine of a routine written by hand, else null.
  RoutineSteps* steps() const { return steps_.get(); }

  // Runs the routine's next step by hand (outside a host): true when it paused at a yield,
  // false once it has ended (or is empty). An error the step raised passes to the caller,
  // and the routine counts as ended. What it yielded is in current().
  bool MoveNext();
  // What the last step yielded. The routine must be valid.
  RoutinePromise& current() const;
  // Back to the beginning: a Restartable routine starts over (its old frame is released);
  // any other raises Sys::NotSupportedException, as it cannot.
  void Reset();
  // What MoveNext answers once the coroutine has been resumed elsewhere (a host that took a
  // step machine's step, see RoutineSteps::through_): its error passes to the caller. Only for
  // a routine whose coroutine was resumed.
  bool Resumed();

 private:
  Handle handle_;
  std::unique_ptr<RoutineSteps> steps_;
  // Boxed, so a routine (held in every frame's promise and every runner) stays small.
  std::unique_ptr<std::function<Routine()>> remake_;
};

// What a routine asked for at its last yield.
struct RoutinePromise {
  // One byte, so a runner keeps it beside its flags.
  enum class Wait : std::uint8_t { NextFrame, Seconds, Operation, Nested };

  Wait wait = Wait::NextFrame;
  float seconds = 0;
  std::shared_ptr<AsyncOperation> operation;
  Routine nested;
  std::exception_ptr error;

  // Frames come from the engine's routine memory, kept close together for the frame walk.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  // Routines start suspended: the host runs the first step.
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  std::suspend_always yield_value(std::nullptr_t) {
    Set(Wait::NextFrame);
    return {};
  }
  std::suspend_always yield_value(WaitForSeconds w) {
    Set(Wait::Seconds);
    seconds = w.seconds;
    return {};
  }
  template <class Op>
  std::suspend_always yield_value(std::shared_ptr<Op> op)
    requires std::is_base_of_v<AsyncOperation, Op>
  {
    Set(Wait::Operation);
    operation = std::move(op);
    return {};
  }
  std::suspend_always yield_value(Routine&& routine) {
    Set(Wait::Nested);
    nested = std::move(routine);
    return {};
  }

 private:
  void Set(Wait w) {
    wait = w;
    if (operation) operation.reset();
  }
};

// A routine written by hand as a state machine: each Step runs one step and answers
// true when it paused, with what it waits on set through `yielded` (its yield_value
// forms: a frame, seconds, an operation or a nested routine), or false once it has
// ended. An error it raises ends it, as one raised by a coroutine's step.
class RoutineSteps {
 public:
  virtual ~RoutineSteps() = default;
  virtual bool Step() = 0;
  // Step machines live with the routine frames (see RoutineMemory).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  RoutinePromise yielded;

 protected:
  // A machine that only passes on the steps of a shared routine's coroutine may let the host
  // take them: while `through_` is set, `*throughSlot_` still holds it and `*gate_` reads
  // `gateOpen_`, the host resumes the coroutine of `*through_` in place of Step, and when it
  // then waits for the next frame (no error, not ended) with the gate still open, takes that
  // wait as the machine's own. Otherwise it calls Step at once, where Passed() tells that the
  // coroutine's step has run. Set `through_` only while handing on such a frame wait.
  const Routine* through_ = nullptr;
  const std::shared_ptr<Routine>* throughSlot_ = nullptr;
  const std::uint32_t* gate_ = nullptr;
  std::uint32_t gateOpen_ = 0;
  bool Passed() const { return passed_; }

 private:
  friend class Routine;
  friend class RoutineRunner;
  bool passed_ = false;
  bool ended_ = false;
};

inline Routine::Routine(std::unique_ptr<RoutineSteps> steps) : steps_(std::move(steps)) {}

inline Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
    steps_ = std::move(other.steps_);
    remake_ = std::move(other.remake_);
  }
  return *this;
}

inline bool Routine::done() const {
  if (steps_) return steps_->ended_;
  return !handle_ || handle_.done();
}

inline bool Routine::MoveNext() {
  if (steps_) {
    if (steps_->ended_) return false;
    steps_->passed_ = false;
    try {
      steps_->ended_ = !steps_->Step();
    } catch (...) {
      steps_->ended_ = true;
      throw;
    }
    return !steps_->ended_;
  }
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  return Resumed();
}

inline bool Routine::Resumed() {
  auto& promise = handle_.promise();
  if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
  return !handle_.done();
}

inline RoutinePromise& Routine::current() const { return steps_ ? steps_->yielded : handle_.promise(); }

inline Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace Tovra
