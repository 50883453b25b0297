#include "EaseValue.h"

#include <cmath>

#include "MathLib/MathHelper.h"
#include "Sys/Exception.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr float kTwoPi = 6.2831855f;

// Min and max that keep a NaN operand, as the curves are defined to.
float MinKeepNaN(float a, float b) { return std::isnan(a) || a < b ? a : b; }
float MaxKeepNaN(float a, float b) { return std::isnan(a) || a > b ? a : b; }

float Sign(float a) {
  if (std::isnan(a)) Sys::ThrowSignOfNaN();
  return a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

float EaseValue::GetEaseVal(float factor, Method method, bool steeperCurves) {
  float v = MaxKeepNaN(MinKeepNaN(factor, 1.0f), 0.0f);
  switch (method) {
    case Method::EaseIn: {
      float rest = 1.0f - v;
      float a = static_cast<float>(1.0 + std::sin(static_cast<double>(rest) * -kHalfPi));
      return steeperCurves ? a * a : a;
    }
    case Method::EaseOut: {
      float s = static_cast<float>(std::sin(static_cast<double>(v) * kHalfPi));
      if (!steeperCurves) return s;
      float rest = 1.0f - s;
      return 1.0f - rest * rest;
    }
    case Method::EaseInOut: {
      float angle = v * -kTwoPi;
      float wave = static_cast<float>(std::sin(static_cast<double>(angle)) / static_cast<double>(kTwoPi));
      float t = v + wave;
      if (!steeperCurves) return t;
      float a = 2.0f * t - 1.0f;
      float s = Sign(a);
      float b = 1.0f - std::fabs(a);
      return (1.0f - b * b) * s * 0.5f + 0.5f;
    }
    case Method::BounceIn: return BounceLogic(v);
    case Method::BounceOut: return 1.0f - BounceLogic(1.0f - v);
    case Method::Linear:
    default: return v;
  }
}

float EaseValue::BounceLogic(float x) { return BraskCoreLib::MathLib::MathHelper::BounceLogic(x); }
