// Frame time, advanced once per frame by the frame loop and constant within a frame.
// Process-wide and unguarded: main thread only; tests start afresh with Reset().
#pragma once

#include <cstdint>

namespace Tovra {

class Time {
 public:
  // Seconds the last frame took (scaled by timeScale).
  static float deltaTime();
  static float unscaledDeltaTime();
  // Scaled game time since start-up at the beginning of this frame.
  static float time();
  // Frames begun since start-up; 0 before the first frame.
  static int frameCount();
  static float timeScale();
  static void set_timeScale(float scale);

  // Frame loop only: begins a frame that lasted `unscaledDelta` seconds.
  static void BeginFrame(float unscaledDelta);
  // Host and tests: back to the state before the first frame.
  static void Reset();
};

}  // namespace Tovra
