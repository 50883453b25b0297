/*
 * Counts time down and moves a frame index when it runs out. The clock is passed by value but
 * holds references, so both functions write straight into the caller's fields.
 */
#include "SceneScripts/FrameStep.h"

#include "Tovra/Time.h"

namespace SceneScripts {

void StartFrames(FrameClock clock, float playTime, int frameCount) {
  clock.playNow = true;
  clock.curFrame = 0;
  clock.curRemainTime = playTime / static_cast<float>(frameCount);
}

bool StepFrames(FrameClock clock, float playTime, int frameCount, bool loop, bool reverse) {
  clock.curRemainTime -= Tovra::Time::deltaTime();
  // A step needs a remainder below zero: with 0.25 s per frame, 0.05 left and a delta of 0.1,
  // -0.05 becomes 0.2.
  if (!(clock.curRemainTime < 0)) return false;
  // The surplus carries over into the next step.
  clock.curRemainTime += playTime / static_cast<float>(frameCount);
  if (reverse) {
    --clock.curFrame;
    // If the list shrank from 8 to 4, index 7 drops to 6 and then to 3.
    if (clock.curFrame >= frameCount) clock.curFrame = frameCount - 1;
    if (clock.curFrame < 0) {
      if (loop) {
        clock.curFrame = frameCount - 1;
      } else {
        clock.curFrame = 0;
        clock.playNow = false;
      }
    }
  } else {
    ++clock.curFrame;
    if (clock.curFrame >= frameCount) {
      if (loop) {
        clock.curFrame = 0;
      } else {
        clock.curFrame = frameCount - 1;
        clock.playNow = false;
      }
    }
  }
  return true;
}

}  // namespace SceneScripts
