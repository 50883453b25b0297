#include "GlobalCoroutineManager/GlobalCoroutineState.h"

#include <utility>

#include "Tovra/RoutineMemory.h"

GlobalCoroutineState::GlobalCoroutineState(Routine c, Tovra::Behaviour* parent_)
    : coroutine(std::move(c)), parent(parent_) {}

std::shared_ptr<GlobalCoroutineState> GlobalCoroutineState::Create(Routine c, Tovra::Behaviour* parent_) {
  return std::allocate_shared<GlobalCoroutineState>(Tovra::RoutineMemory::Allocator<GlobalCoroutineState>(),
                                                    std::move(c), parent_);
}

void GlobalCoroutineState::SetParent(Tovra::Behaviour* parent_) { parent = parent_; }

void GlobalCoroutineState::EndLoop() {
  ++generation_;
  ++changes_;
  if (handle && parent) parent->StopCoroutine(handle);
  handle = {};
}

void GlobalCoroutineState::Start() {
  EndLoop();
  if (!parent || !parent->isActiveAndEnabled()) {
    stopped = true;
    running = false;
    return;
  }
  running = true;
  stopped = false;
  // The first step runs inside StartCoroutine; record the generation before it does.
  const std::uint32_t generation = generation_;
  Tovra::Coroutine started = parent->StartCoroutine(CallWrapper(shared_from_this(), generation, owner_.lock()));
  if (Current(generation)) handle = started;
}

void GlobalCoroutineState::Stop() {
  stopped = true;
  running = false;
  ++changes_;
}

void GlobalCoroutineState::Destroy() { EndLoop(); }

void GlobalCoroutineState::Retire() {
  EndLoop();
  running = false;
  stopped = true;
  paused = false;
  restart = false;
  Finished.Clear();
  owner_.reset();
  // The pool must not keep the previous user's routine (and what its locals hold) alive.
  coroutine.reset();
}

// One start's loop as a step machine: the host steps it as it would a coroutine, and the
// routine it holds is the only frame a step resumes. While nothing asks the loop to act,
// the host steps that routine itself (see Pass).
class GlobalCoroutineState::Loop final : public Tovra::RoutineSteps {
 public:
  Loop(std::shared_ptr<GlobalCoroutineState> self, std::uint32_t generation, std::shared_ptr<void> owner)
      : generation_(generation), self_(std::move(self)), owner_(std::move(owner)) {
    throughSlot_ = &self_->coroutine;
    gate_ = &self_->changes_;
  }
  bool Step() override;

 private:
  // What the loop holds goes when it ends, before the host releases it.
  bool End() {
    held_.reset();
    owner_.reset();
    return false;
  }
  bool Current() const { return self_->Current(generation_); }
  // After a frame wait handed on: the host may take the routine's next steps while they
  // would find the state as now (running, not paused, no restart, the same routine).
  void Pass() {
    const GlobalCoroutineState& self = *self_;
    if (!self.running || self.paused || self.restart || !held_->handle()) return;
    through_ = held_.get();
    gateOpen_ = self.changes_;
  }

  // The flags first: they fill the step machine's tail padding.
  bool yieldedFirst_ = false;
  bool holding_ = false;
  std::uint32_t generation_;
  std::shared_ptr<GlobalCoroutineState> self_;
  // Held by the loop only: it goes when the loop ends, is stopped or its host dies.
  std::shared_ptr<void> owner_;
  Routine held_;
};

bool GlobalCoroutineState::Loop::Step() {
  using Wait = Tovra::RoutinePromise::Wait;
  GlobalCoroutineState& self = *self_;
  through_ = nullptr;
  // The host may have run the held routine's step already.
  bool resumed = Passed();
  if (!resumed) {
    if (!yieldedFirst_) {
      // The routine's own first step comes on the next frame.
      yieldedFirst_ = true;
      yielded.yield_value(nullptr);
      return true;
    }
    // Every later step goes on after a yield, where a loop of an earlier generation ends.
    if (!Current()) return End();
    if (!holding_) {
      holding_ = true;
      held_ = self.coroutine;
    }
  }
  while (resumed || self.running) {
    bool more;
    if (resumed) {
      resumed = false;
      more = held_->Resumed();
    } else {
      if (self.paused) {
        yielded.yield_value(nullptr);
        return true;
      }
      if (self.restart) {
        self.restart = false;
        if (held_) held_->Reset();
        continue;
      }
      if (self.coroutine != held_) held_ = self.coroutine;
      more = held_ && held_->MoveNext();
    }
    // The routine's step may have restarted, destroyed or handed out this state.
    if (!Current()) return End();
    if (!more) {
      self.running = false;
      break;
    }
    // Hand the routine's wait to the host: a frame, seconds, an operation or a nested routine.
    auto& current = held_->current();
    switch (current.wait) {
      case Wait::NextFrame:
        yielded.yield_value(nullptr);
        Pass();
        break;
      case Wait::Seconds: yielded.yield_value(Tovra::WaitForSeconds{current.seconds}); break;
      case Wait::Operation: yielded.yield_value(std::shared_ptr<Tovra::AsyncOperation>(current.operation)); break;
      case Wait::Nested: yielded.yield_value(std::move(current.nested)); break;
    }
    return true;
  }
  if (!self.Finished.Empty()) self.Finished.Invoke(self.stopped);
  return End();
}

Tovra::Routine GlobalCoroutineState::CallWrapper(std::shared_ptr<GlobalCoroutineState> self, std::uint32_t generation,
                                                 std::shared_ptr<void> owner) {
  return Tovra::Routine(std::make_unique<Loop>(std::move(self), generation, std::move(owner)));
}
