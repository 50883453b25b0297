#include "Tovra/Time.h"

namespace Tovra {
namespace {
struct Clock {
  double time = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  int frames = 0;
};
Clock& State() {
  static auto* clock = new Clock();
  return *clock;
}
}  // namespace

float Time::deltaTime() { return State().delta; }
float Time::unscaledDeltaTime() { return State().unscaledDelta; }
float Time::time() { return static_cast<float>(State().time); }
int Time::frameCount() { return State().frames; }
float Time::timeScale() { return State().scale; }
void Time::set_timeScale(float scale) { State().scale = scale < 0 ? 0 : scale; }

void Time::BeginFrame(float unscaledDelta) {
  auto& s = State();
  s.unscaledDelta = unscaledDelta;
  s.delta = unscaledDelta * s.scale;
  // The first frame starts at time 0, as the engine's does.
  if (s.frames > 0) s.time += s.delta;
  ++s.frames;
}

void Time::Reset() { State() = Clock(); }

}  // namespace Tovra
