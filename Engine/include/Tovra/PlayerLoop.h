// The frame loop. One frame, in this fixed order (RunFrame calls these five in turn):
//   AdvanceTime       advance Time;
//   DeliverInput      deliver input and pointer events (none are delivered yet);
//   UpdateComponents  component updates (Start first for a component that has not started);
//   ResumeRoutines    resume frame-stepped routines in start order;
//   RunUpdateStep     the per-frame update step: awaitable tasks, delays, web requests
//                     (polled, never blocking);
// then release the objects destroyed during the frame.
//
//   Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(1.0f / 60));
//   while (!done) loop.RunFrame();
#pragma once

#include <chrono>

namespace Tovra {

class PlayerLoop {
 public:
  struct Pacing {
    float targetFps = 60;  // paced: frames begin at this rate
    float fixedDelta = 0;  // unpaced when > 0: every frame lasts exactly this
  };
  static Pacing Paced(float fps) { return {fps, 0}; }
  static Pacing Unpaced(float delta) { return {0, delta}; }

  explicit PlayerLoop(Pacing pacing);

  // Runs one frame. Paced, it first waits (serving the network meanwhile) until the
  // frame is due; unpaced, it waits only while web requests are in flight and nothing
  // else can progress, for at most a few milliseconds.
  void RunFrame();

 private:
  void WaitForFrame();
  void AdvanceTime();
  static void DeliverInput();
  static void UpdateComponents();
  static void ResumeRoutines();
  static void RunUpdateStep();
  Pacing pacing_;
  std::chrono::steady_clock::time_point last_;
  std::chrono::steady_clock::time_point next_;
  bool first_ = true;
};

}  // namespace Tovra
