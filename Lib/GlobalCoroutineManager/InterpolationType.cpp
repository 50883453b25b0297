/*
 * Maps a progress value to a shaped one with a single switch, each curve a closed formula and the
 * random ones a fresh draw per call.
 */
#include "GlobalCoroutineManager/InterpolationType.h"

#include <algorithm>
#include <cmath>

#include "Tovra/Random.h"

namespace {

constexpr float kPi = 3.1415927f;

// The sines and square roots come from double and are rounded to single once.
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

}  // namespace

float Interpolate(InterpolationType type, float v) {
  switch (type) {
    case InterpolationType::SmoothStep: return v * v * (3.0f - 2.0f * v);
    // At v = 0.5 this is 0.125 * (0.5 * (3 - 15) + 10) = 0.5.
    case InterpolationType::SmootherStep: return v * v * v * (v * (6.0f * v - 15.0f) + 10.0f);
    case InterpolationType::Sinerp: return Sin(v * kPi * 0.5f);
    case InterpolationType::Coserp: return 1.0f - Cos(v * kPi * 0.5f);
    case InterpolationType::Square: return Sqrt(v);
    case InterpolationType::Quadratic: return v * v;
    case InterpolationType::Cubic: return v * v * v;
    // Rises fast and then flattens: v = 0.4 gives sqrt(0.8 - 0.16) = 0.8.
    case InterpolationType::CircularStart: return Sqrt(2.0f * v - v * v);
    // Rises slowly at first: v = 0.6 gives 1 - sqrt(1 - 0.36) = 0.2.
    case InterpolationType::CircularEnd: return 1.0f - Sqrt(1.0f - v * v);
    case InterpolationType::Random: return Tovra::Random::value();
    // The draw can lift the result above v but never below it.
    case InterpolationType::RandomConstrained: return std::max(v, Tovra::Random::value());
    case InterpolationType::Linear: break;
  }
  return v;
}
