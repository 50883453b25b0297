#include "Tovra/PlayerLoop.h"

#include <thread>

#include "RoutineScheduler.h"
#include "Tovra/Behaviour.h"
#include "Tovra/Scene.h"
#include "Tovra/Task.h"
#include "Tovra/Time.h"
#include "Tovra/WebRequest.h"

namespace Tovra {
namespace {

// Longest frame the game sees, as engines clamp a stall (debugger, suspend).
constexpr float kMaximumDelta = 1.0f / 3;

}  // namespace

void PlayerLoop::UpdateComponents() {
  std::vector<Component*> due;
  Scene::Active().Walk([&](GameObject& go) {
    if (!go.activeInHierarchy()) return true;
    for (auto& c : go.components()) {
      if (!c->IsAlive()) continue;
      if (c->IsBehaviour() && !static_cast<Behaviour*>(c.get())->enabled()) continue;
      due.push_back(c.get());
    }
    return true;
  });
  for (Component* c : due) {
    // An earlier update may have destroyed this one: its memory stays until the frame ends.
    if (!c->IsAlive()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (!c->IsAlive()) continue;
    }
    c->Update();
  }
}

PlayerLoop::PlayerLoop(Pacing pacing) : pacing_(pacing) {}

void PlayerLoop::WaitForFrame() {
  using clock = std::chrono::steady_clock;
  if (pacing_.fixedDelta > 0) {
    // Unpaced: only give the network a moment when routines wait on it.
    if (WebRequestPump::inFlight() > 0) WebRequestPump::Wait(2);
    return;
  }
  auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / pacing_.targetFps));
  if (first_) {
    next_ = clock::now();
  }
  // Serve the network while waiting for the frame to be due.
  for (auto now = clock::now(); now < next_; now = clock::now()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next_ - now).count();
    if (WebRequestPump::inFlight() > 0) {
      WebRequestPump::Wait(static_cast<int>(left > 0 ? left : 1));
      WebRequestPump::Poll();
    } else {
      std::this_thread::sleep_until(next_);
    }
  }
  next_ += period;
  // After a long stall start afresh instead of running a burst of late frames.
  if (next_ < clock::now()) next_ = clock::now() + period;
}

void PlayerLoop::AdvanceTime() {
  using clock = std::chrono::steady_clock;
  float delta;
  auto now = clock::now();
  if (pacing_.fixedDelta > 0) {
    delta = pacing_.fixedDelta;
  } else {
    delta = first_ ? 0.0f : std::chrono::duration<float>(now - last_).count();
    if (delta > kMaximumDelta) delta = kMaximumDelta;
  }
  last_ = now;
  first_ = false;
  Time::BeginFrame(delta);
}

void PlayerLoop::DeliverInput() {
  // Nothing to deliver yet.
}

void PlayerLoop::ResumeRoutines() { RoutineScheduler::Instance().RunFrame(); }

void PlayerLoop::RunUpdateStep() {
  WebRequestPump::Poll();
  TaskScheduler::RunFrame();
}

void PlayerLoop::RunFrame() {
  WaitForFrame();
  AdvanceTime();
  DeliverInput();
  UpdateComponents();
  ResumeRoutines();
  RunUpdateStep();
  Scene::Active().ReleaseDestroyed();
}

}  // namespace Tovra
