// A component with an enabled switch that hosts frame-stepped routines. The
// routine scheduler is process-wide and unguarded: main thread only.
#pragma once

#include <memory>

#include "Tovra/Object.h"
#include "Tovra/Routine.h"

namespace Tovra {

class RoutineRunner;

// Handle of a started routine; empty when the start failed.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineRunner> runner) : runner_(std::move(runner)) {}
  // True while the routine has not ended and has not been stopped.
  bool running() const;
  explicit operator bool() const { return static_cast<bool>(runner_); }

 private:
  friend class Behaviour;
  std::shared_ptr<RoutineRunner> runner_;
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Turning the switch on calls OnEnable when the object is active.
  void set_enabled(bool enabled);
  // Enabled, alive and on an active object.
  bool isActiveAndEnabled() const;
  bool IsBehaviour() const override { return true; }
  // Called each time the behaviour becomes enabled on an active object: when it is added
  // to an active object, when its switch turns on, and when its object becomes active
  // (or a clone of it is made active).
  virtual void OnEnable() {}

  Behaviour() = default;

 protected:
  // A copy keeps the switch; routines stay with the original.
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

 public:
  // Starts a routine hosted by this component; its first step runs now. On an inactive
  // object the start fails with an error log line and an empty handle.
  Coroutine StartCoroutine(Routine routine);
  // Stops the routine and releases it (and what its locals hold) now; a routine that
  // stops itself is released when its current step returns.
  void StopCoroutine(const Coroutine& handle);
  void StopAllCoroutines();
  // True while a routine hosted by this component is running.
  bool HasRunningCoroutines() const;

 protected:
  void OnDestroyObject() override;

 private:
  bool enabled_ = true;
};

}  // namespace Tovra
