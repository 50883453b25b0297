// The engine tests' scene, clock and log, with frames of exactly 0.1 s and no fingers
// on the screen, and routines shared as the routine handles take them.
#pragma once

#include <memory>

#include "EngineTestSupport.h"
#include "Tovra/Input.h"
#include "Tovra/Routine.h"

class SceneTest : public EngineTest {
 protected:
  static constexpr float kDelta = 0.1f;
  SceneTest() : EngineTest(kDelta) { Tovra::Input::SetTouchCount(0); }
};

inline std::shared_ptr<Tovra::Routine> Shared(Tovra::Routine routine) {
  return std::make_shared<Tovra::Routine>(std::move(routine));
}
