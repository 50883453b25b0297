// Easing curves: map a progress factor in [0, 1] to an eased value.
//
//   float y = EaseValue::GetEaseVal(t, EaseValue::Method::EaseOut);
//   float z = EaseValue::GetEaseVal(t, EaseValue::Method::EaseInOut, true);  // steeper
#pragma once

#include <cstdint>

class EaseValue {
 public:
  enum class Method : int32_t {
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    BounceIn = 4,
    BounceOut = 5,
  };

  // Vocabulary for callers that drive a curve over time; nothing here reads it.
  enum class Style : int32_t {
    Once = 0,
    Loop = 1,
    PingPong = 2,
    Clamp = 3,
  };

  EaseValue() = default;

  // The eased value of `factor` clamped to [0, 1], in single precision.
  // A method outside the enumeration answers the clamped factor. A NaN factor
  // gives NaN, except EaseInOut with steeperCurves, which raises
  // ArithmeticException (the sign of NaN is undefined).
  static float GetEaseVal(float factor, Method method = Method::EaseIn, bool steeperCurves = false);

 private:
  static float BounceLogic(float val);
};
