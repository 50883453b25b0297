// The shared host of the routines that have no host of their own: one component on a
// scene object named "TaskManager", made on first use and again after its scene is gone.
//
//   auto state = GlobalCoroutineManager::CreateTask(routine);   // hosted by the shared host
#pragma once

#include <memory>

#include "GlobalCoroutineManager/GlobalCoroutineState.h"
#include "Tovra/Behaviour.h"

class GlobalCoroutineManager final : public Tovra::Behaviour {
 public:
  GlobalCoroutineManager() = default;

  // The shared host; when it is absent (never made, or destroyed with its scene) a new
  // object "TaskManager" with this component is made first. It is not kept across loads.
  static GlobalCoroutineManager* singleton();
  // A new state for `routine` on the shared host (not started).
  static std::shared_ptr<GlobalCoroutineState> CreateTask(GlobalCoroutineState::Routine routine);

 private:
  static Tovra::Ref<GlobalCoroutineManager>& _singleton();
};
