// The frame clock that the frame animations share: one pass over `frameCount` frames
// takes `playTime` seconds, and a frame moves at most one step per engine frame.
#pragma once

namespace SceneScripts {

struct FrameClock {
  bool& playNow;
  float& curRemainTime;
  int& curFrame;
};

// Starts at frame 0 with a full step of time.
void StartFrames(FrameClock clock, float playTime, int frameCount);
// Counts the frame's delta off the remaining time; when it runs out, moves one step
// (backwards with `reverse`), wrapping with `loop` or stopping at the end, and answers
// true: the caller shows curFrame. A frame beyond a list that shrank counts as its end.
bool StepFrames(FrameClock clock, float playTime, int frameCount, bool loop, bool reverse);

}  // namespace SceneScripts
