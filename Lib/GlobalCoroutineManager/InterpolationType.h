// The curves that shape a timed callback's progress (see GlobalCoroutine::Get).
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

enum class InterpolationType : std::int32_t {
  Linear = 0,
  SmoothStep = 1,
  SmootherStep = 2,
  Sinerp = 3,
  Coserp = 4,
  Square = 5,
  Quadratic = 6,
  Cubic = 7,
  CircularStart = 8,
  CircularEnd = 9,
  Random = 10,
  RandomConstrained = 11,
};

SYS_ENUM(InterpolationType, Linear, SmoothStep, SmootherStep, Sinerp, Coserp, Square, Quadratic, Cubic, CircularStart,
         CircularEnd, Random, RandomConstrained)

// f(v) of the curve for progress v in [0, 1], in single precision; the Random curves draw
// from the engine's random value. A value outside the named ones counts as Linear.
float Interpolate(InterpolationType type, float v);
