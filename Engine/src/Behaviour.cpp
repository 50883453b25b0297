#include "Tovra/Behaviour.h"

#include <algorithm>

#include "Callbacks.h"
#include "RoutineScheduler.h"
#include "Tovra/Debug.h"
#include "Tovra/RoutineMemory.h"
#include "Tovra/Time.h"

namespace Tovra {

bool Coroutine::running() const { return runner_ && !runner_->finished(); }

bool Behaviour::isActiveAndEnabled() const {
  return IsAlive() && enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled_ && isActiveAndEnabled()) RunCallback([this] { OnEnable(); });
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    (gameObject() ? gameObject()->name() : std::string()) + "' is inactive!");
    return {};
  }
  return Coroutine(RoutineScheduler::Instance().Start(this, std::move(routine)));
}

void Behaviour::StopCoroutine(const Coroutine& handle) {
  if (handle.runner_ && handle.runner_->hostedBy(this)) handle.runner_->Stop();
}

void Behaviour::StopAllCoroutines() { RoutineScheduler::Instance().StopAll(this); }

bool Behaviour::HasRunningCoroutines() const { return RoutineScheduler::Instance().AnyRunning(this); }

void Behaviour::OnDestroyObject() {
  StopAllCoroutines();
  Component::OnDestroyObject();
}

RoutineRunner::RoutineRunner(Behaviour* host, Routine routine, int startFrame)
    : top_(routine.handle()),
      topSteps_(routine.steps()),
      hostRaw_(host),
      hostLife_(host->shared_from_this()),
      startFrame_(startFrame),
      root_(std::move(routine)) {}

RoutineRunner::~RoutineRunner() { Release(); }

void RoutineRunner::Release() {
  // Innermost first, as a call stack unwinds.
  while (!nested_.empty()) nested_.pop_back();
  root_ = Routine();
  SetTop(root_);
}

void RoutineRunner::Push(Routine routine) {
  SetTop(routine);
  nested_.push_back(std::move(routine));
}

void RoutineRunner::Pop() {
  if (nested_.empty()) {
    root_ = Routine();
    SetTop(root_);
    return;
  }
  nested_.pop_back();
  SetTop(nested_.empty() ? root_ : nested_.back());
}

void RoutineRunner::Finish() {
  if (finished_) return;
  finished_ = true;
  RoutineScheduler::Instance().NoteFinished();
}

void RoutineRunner::Stop() {
  if (finished_) return;
  Finish();
  if (running_) stopRequested_ = true;  // released when the current step returns
  else Release();
}

void RoutineRunner::Advance() {
  running_ = true;
  while (HasTop() && !stopRequested_) {
    bool ended = false;
    std::exception_ptr error;
    if (RoutineSteps* steps = topSteps_) {
      steps->passed_ = false;
      if (const Routine* through = steps->through_;
          through && *steps->gate_ == steps->gateOpen_ && steps->throughSlot_->get() == through) {
        // The machine passes this step on: its coroutine runs here, and a plain frame wait
        // needs nothing more of the machine.
        const Routine::Handle coroutine = through->handle();
        if (coroutine && !coroutine.done()) {
          coroutine.resume();
          steps->passed_ = true;
          const RoutinePromise& q = coroutine.promise();
          if (!q.error && !coroutine.done() && q.wait == RoutinePromise::Wait::NextFrame &&
              *steps->gate_ == steps->gateOpen_) {
            wait_ = RoutinePromise::Wait::NextFrame;
            break;
          }
        }
      }
      try {
        ended = !steps->Step();
      } catch (...) {
        error = std::current_exception();
      }
    } else {
      top_.resume();
      error = top_.promise().error;
      ended = top_.done();
    }
    if (error) {
      Finish();
      try {
        std::rethrow_exception(error);
      } catch (...) {
        Debug::LogException();
      }
      break;
    }
    auto& p = TopYield();
    if (ended) {
      Pop();
      continue;  // the parent goes on in this step
    }
    if (p.wait == RoutinePromise::Wait::Nested) {
      Push(std::move(p.nested));
      continue;  // a nested routine's first step runs at once
    }
    wait_ = p.wait;
    if (p.wait == RoutinePromise::Wait::Seconds) resumeAt_ = Time::time() + p.seconds;
    break;
  }
  running_ = false;
  if (!HasTop()) Finish();
  if (finished_) {
    stopRequested_ = false;
    Release();
  }
}

RoutineScheduler& RoutineScheduler::Instance() {
  static auto* scheduler = new RoutineScheduler();
  return *scheduler;
}

std::shared_ptr<RoutineRunner> RoutineScheduler::Start(Behaviour* host, Routine routine) {
  auto runner = std::allocate_shared<RoutineRunner>(RoutineMemory::Allocator<RoutineRunner>(), host, std::move(routine),
                                                    Time::frameCount());
  runners_.push_back(runner);
  runner->Advance();
  return runner;
}

void RoutineScheduler::StopAll(const Behaviour* host) {
  // Stopping releases locals whose destructors may start routines (appended, and left
  // running) or stop them; nothing leaves the list outside the frame walk.
  const std::size_t count = runners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineRunner* r = runners_[i].get();
    if (r->hostedBy(host)) r->Stop();
  }
}

bool RoutineScheduler::AnyRunning(const Behaviour* host) const {
  for (auto& r : runners_)
    if (r->hostedBy(host) && !r->finished()) return true;
  return false;
}

void RoutineScheduler::RunFrame() {
  const int frame = Time::frameCount();
  // Routines started during this step wait for the next frame; index loop because starts append.
  // The list keeps every runner alive until the clean-up below, so the walk holds plain pointers.
  struct Walk {
    int& depth;
    explicit Walk(int& d) : depth(++d) {}
    ~Walk() { --depth; }
  } walk(walking_);
  const std::size_t count = runners_.size();
  for (std::size_t i = 0; i < count && i < runners_.size(); ++i) {
    RoutineRunner* runner = runners_[i].get();
    if (runner->finished() || runner->startFrame() == frame) continue;
    if (!runner->host()) {
      runner->Stop();
      continue;
    }
    if (runner->Ready()) runner->Advance();
  }
  if (walking_ > 1 || finishedSinceSweep_ == 0) return;
  finishedSinceSweep_ = 0;
  runners_.erase(std::remove_if(runners_.begin(), runners_.end(), [](auto& r) { return r->finished(); }),
                 runners_.end());
}

}  // namespace Tovra
