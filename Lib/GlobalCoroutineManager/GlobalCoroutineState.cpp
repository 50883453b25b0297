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
  const std::uint64_t generation = generation_;
  Tovra::Coroutine started = parent->StartCoroutine(CallWrapper(shared_from_this(), generation, owner_.lock()));
  if (Current(generation)) handle = started;
}

void GlobalCoroutineState::Stop() {
  stopped = true;
  running = false;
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

Tovra::Routine GlobalCoroutineState::CallWrapper(std::shared_ptr<GlobalCoroutineState> self, std::uint64_t generation,
                                                 std::shared_ptr<void> owner) {
  using Wait = Tovra::RoutinePromise::Wait;
  // `owner` is held by the frame only: it goes when the loop ends, is stopped or its host dies.
  // The routine's own first step comes on the next frame.
  co_yield nullptr;
  if (!self->Current(generation)) co_return;
  Routine held = self->coroutine;
  while (self->running) {
    if (self->paused) {
      co_yield nullptr;
      if (!self->Current(generation)) co_return;
      continue;
    }
    if (self->restart) {
      self->restart = false;
      if (held) held->Reset();
      continue;
    }
    if (self->coroutine != held) held = self->coroutine;
    const bool more = held && held->MoveNext();
    // The routine's step may have restarted, destroyed or handed out this state.
    if (!self->Current(generation)) co_return;
    if (!more) {
      self->running = false;
      break;
    }
    // Hand the routine's wait to the host: a frame, seconds, an operation or a nested routine.
    auto& current = held->current();
    switch (current.wait) {
      case Wait::NextFrame: co_yield nullptr; break;
      case Wait::Seconds: co_yield Tovra::WaitForSeconds{current.seconds}; break;
      case Wait::Operation: co_yield std::shared_ptr<Tovra::AsyncOperation>(current.operation); break;
      case Wait::Nested: co_yield std::move(current.nested); break;
    }
    if (!self->Current(generation)) co_return;
  }
  if (!self->Finished.Empty()) self->Finished.Invoke(self->stopped);
}
