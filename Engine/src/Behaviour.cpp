#include "Tovra/Behaviour.h"

#include <algorithm>

#include "Callbacks.h"
#include "RoutineScheduler.h"
#include "Tovra/Debug.h"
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
    : host_(host), hostRaw_(host), startFrame_(startFrame) {
  stack_.push_back(std::move(routine));
}

RoutineRunner::~RoutineRunner() { Release(); }

void RoutineRunner::Release() {
  // Innermost first, as a call stack unwinds.
  while (!stack_.empty()) stack_.pop_back();
}

bool RoutineRunner::Ready() const {
  if (finished_ || stack_.empty()) return false;
  const auto& p = stack_.back().handle().promise();
  switch (p.wait) {
    case RoutinePromise::Wait::NextFrame: return true;
    case RoutinePromise::Wait::Seconds: return Time::time() >= resumeAt_;
    case RoutinePromise::Wait::Operation: return !p.operation || p.operation->isDone();
    case RoutinePromise::Wait::Nested: return false;  // the nested routine runs on top
  }
  return true;
}

void RoutineRunner::Stop() {
  if (finished_) return;
  finished_ = true;
  if (running_) stopRequested_ = true;  // released when the current step returns
  else Release();
}

void RoutineRunner::Advance() {
  running_ = true;
  while (!stack_.empty() && !stopRequested_) {
    auto handle = stack_.back().handle();
    handle.resume();
    auto& p = handle.promise();
    if (p.error) {
      auto error = p.error;
      finished_ = true;
      try {
        std::rethrow_exception(error);
      } catch (...) {
        Debug::LogException();
      }
      break;
    }
    if (handle.done()) {
      stack_.pop_back();
      continue;  // the parent goes on in this step
    }
    if (p.wait == RoutinePromise::Wait::Nested) {
      stack_.push_back(std::move(p.nested));
      continue;  // a nested routine's first step runs at once
    }
    if (p.wait == RoutinePromise::Wait::Seconds) resumeAt_ = Time::time() + p.seconds;
    break;
  }
  running_ = false;
  if (stack_.empty()) finished_ = true;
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
  auto runner = std::make_shared<RoutineRunner>(host, std::move(routine), Time::frameCount());
  runners_.push_back(runner);
  runner->Advance();
  return runner;
}

void RoutineScheduler::StopAll(const Behaviour* host) {
  // Copy: stopping releases locals whose destructors may start or stop routines.
  auto runners = runners_;
  for (auto& r : runners)
    if (r->hostedBy(host)) r->Stop();
}

bool RoutineScheduler::AnyRunning(const Behaviour* host) const {
  for (auto& r : runners_)
    if (r->hostedBy(host) && !r->finished()) return true;
  return false;
}

void RoutineScheduler::RunFrame() {
  const int frame = Time::frameCount();
  // Routines started during this step wait for the next frame; index loop because starts append.
  const std::size_t count = runners_.size();
  for (std::size_t i = 0; i < count && i < runners_.size(); ++i) {
    auto runner = runners_[i];
    if (runner->finished() || runner->startFrame() == frame) continue;
    if (!runner->host()) {
      runner->Stop();
      continue;
    }
    if (runner->Ready()) runner->Advance();
  }
  runners_.erase(std::remove_if(runners_.begin(), runners_.end(), [](auto& r) { return r->finished(); }),
                 runners_.end());
}

}  // namespace Tovra
