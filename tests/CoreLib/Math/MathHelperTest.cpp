/*
 * Pins the scalar helpers of MathHelper to exact single-precision results, so that a changed
 * constant, operand order or intermediate type shows up even when it moves a value by one bit.
 * Expected values are mostly computed beside the call with the same sequence of roundings, or
 * listed in small case tables that a loop walks through. Much of the input sits on edges: NaN,
 * infinities, signed zero, empty and null arrays, and integers that wrap. The tests share nothing
 * but three float constants and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "ExpectRaises.h"
#include "MathLib/MathHelper.h"
#include "Sys/Exception.h"

namespace {

using BraskCoreLib::MathLib::MathHelper;
using BraskCoreLib::MathLib::MathInternal;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// The lowest finite single, which the float array form of Max returns when no element is greater
// than it.
const float kLowest = -3.4028235E+38f;

TEST(MathHelperConstants, AreTheGivenSingles) {
  // The constant is one representable step above the single nearest to pi, and Deg2Rad is one step
  // below its literal. Putting in the usual literals would change the last bit of results built on
  // them.
  EXPECT_EQ(MathHelper::PI, std::nextafter(3.1415927f, 4.0f));
  EXPECT_EQ(MathHelper::Deg2Rad, std::nextafter(0.017453292f, 0.0f));
  EXPECT_EQ(MathHelper::PIOver180, 0.017453f);
  EXPECT_EQ(MathHelper::PIUnder180, 57.29578f);
  EXPECT_EQ(MathHelper::Rad2Deg, 57.29578f);
  EXPECT_EQ(MathHelper::DirIdxMax, 16);
  EXPECT_EQ(MathHelper::Infinity, kInf);
  EXPECT_EQ(MathHelper::NegativeInfinity, -kInf);
  EXPECT_EQ(MathHelper::Epsilon, std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(MathInternal::FloatMinDenormal, std::numeric_limits<float>::denorm_min());
  // Three of the smallest steps below the smallest normal number, so the value is itself a
  // denormal.
  const float threeBelowMin = std::numeric_limits<float>::min() - 3 * std::numeric_limits<float>::denorm_min();
  EXPECT_EQ(MathInternal::FloatMinNormal, threeBelowMin);
  EXPECT_FALSE(MathInternal::IsFlushToZeroEnabled);
}

TEST(MathHelperScalars, TrigonometryIsDoubleRoundedToSingle) {
  for (float f : {0.3f, 1.0f, -2.5f, 100.0f}) {
    // The argument is widened, the double function is called and the result is rounded once. The
    // float overloads of the standard library may differ in the last bit.
    EXPECT_EQ(MathHelper::Sin(f), static_cast<float>(std::sin(static_cast<double>(f))));
    EXPECT_EQ(MathHelper::Cos(f), static_cast<float>(std::cos(static_cast<double>(f))));
    EXPECT_EQ(MathHelper::Tan(f), static_cast<float>(std::tan(static_cast<double>(f))));
    EXPECT_EQ(MathHelper::Atan(f), static_cast<float>(std::atan(static_cast<double>(f))));
    EXPECT_EQ(MathHelper::Atan2(f, 0.7f),
              static_cast<float>(std::atan2(static_cast<double>(f), static_cast<double>(0.7f))));
  }
  EXPECT_EQ(MathHelper::Asin(0.5f), static_cast<float>(std::asin(0.5)));
  EXPECT_EQ(MathHelper::Acos(0.5f), static_cast<float>(std::acos(0.5)));
  EXPECT_EQ(MathHelper::Sqrt(2.0f), std::sqrt(2.0f));
  // 1.5707965f is half of MathHelper::PI as pinned above, one step above the single nearest to a
  // true quarter turn.
  EXPECT_EQ(MathHelper::EaseOut(1.0f), static_cast<float>(std::sin(static_cast<double>(1.5707965f))));
}

TEST(MathHelperScalars, DegreesUseTheFiveDigitFactor) {
  // The product is about 3.14154 and not pi, because this conversion uses PIOver180 and not the
  // finer Deg2Rad.
  EXPECT_EQ(MathHelper::DegToRad(180), 180.0f * 0.017453f);
  EXPECT_NEAR(MathHelper::DegToRad(180), 3.14154, 1e-6);
  EXPECT_EQ(MathHelper::RadToDeg(1), 57.29578f);
}

TEST(MathHelperScalars, AbsOfTheMostNegativeIntIsItself) {
  // In two's complement INT_MIN has no positive counterpart, so negating it wraps back to INT_MIN.
  EXPECT_EQ(MathHelper::Abs(INT_MIN), INT_MIN);
  EXPECT_EQ(MathHelper::Abs(-5), 5);
  EXPECT_EQ(MathHelper::Abs(INT_MAX), INT_MAX);
  EXPECT_EQ(MathHelper::Abs(-0.0f), 0.0f);
  // EXPECT_EQ treats -0 and 0 as equal, so the sign bit needs a check of its own.
  EXPECT_FALSE(std::signbit(MathHelper::Abs(-0.0f)));
}

TEST(MathHelperScalars, MinAndMaxWithNaNAndEmptyArrays) {
  // A comparison with NaN is false, so the first argument stands unless the second is smaller.
  // That makes the result depend on the order: 2 here, NaN in the next line.
  EXPECT_EQ(MathHelper::Min(2.0f, kNaN), 2.0f);
  EXPECT_TRUE(std::isnan(MathHelper::Min(kNaN, 2.0f)));
  EXPECT_EQ(MathHelper::Min(int64_t{-1}, int64_t{3}), -1);
  EXPECT_EQ(MathHelper::Min(4, 3), 3);
  // The search starts from the lowest finite value and takes just what is greater, so NaN is
  // passed over and even negative infinity yields that start value. Min differs: it starts from
  // the first element and gives 0 for an empty array.
  EXPECT_EQ(MathHelper::Max(std::vector<float>{kNaN}), kLowest);
  EXPECT_EQ(MathHelper::Max(std::vector<float>{kNaN, 1.0f, kNaN}), 1.0f);
  EXPECT_EQ(MathHelper::Max(std::vector<float>{-kInf}), kLowest);
  EXPECT_EQ(MathHelper::Max(std::vector<float>{}), kLowest);
  EXPECT_EQ(MathHelper::Max(std::vector<int32_t>{}), INT_MIN);
  EXPECT_EQ(MathHelper::Max(std::vector<int32_t>{3, 9, -2}), 9);
  EXPECT_EQ(MathHelper::Min(std::vector<float>{}), 0.0f);
  EXPECT_EQ(MathHelper::Min(std::vector<float>{3, 1, 2}), 1.0f);
  // The first element stands unless a later one is strictly smaller.
  EXPECT_TRUE(std::isnan(MathHelper::Min(std::vector<float>{kNaN, 1.0f})));
}

TEST(MathHelperScalars, NullArraysAreNullReferences) {
  // The casts choose the pointer overloads, since a bare nullptr would not say which element type
  // is meant.
  EXPECT_RAISES(MathHelper::Min(static_cast<const std::vector<float>*>(nullptr)), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  EXPECT_RAISES(MathHelper::Max(static_cast<const std::vector<float>*>(nullptr)), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  EXPECT_RAISES(MathHelper::Max(static_cast<const std::vector<int32_t>*>(nullptr)), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST(MathHelperScalars, IncreaseWrapsBeforeTheCap) {
  // 250 + 10 = 260 wraps to 4 in eight bits before it is compared with the cap of 255, so the cap
  // does not catch it. With 3 the sum of 253 fits and is cut to 251.
  EXPECT_EQ(MathHelper::Increase(uint8_t{250}, uint8_t{10}, uint8_t{255}), 4);
  EXPECT_EQ(MathHelper::Increase(uint8_t{250}, uint8_t{3}, uint8_t{251}), 251);
  EXPECT_EQ(MathHelper::Increase(INT_MAX, 1, 10), INT_MIN);
  EXPECT_EQ(MathHelper::Increase(5, 10, 12), 12);
  // The cap is an upper limit alone; a negative step can take the value below zero.
  EXPECT_EQ(MathHelper::Increase(5, -10, 12), -5);
}

struct ClampCase {
  float angle, min, max, want;
};

// At most one turn is added or removed before the clamp: 725 becomes 365 and is cut to 360, not
// reduced to 5. An angle of -30 is above -360, so no turn is added and it is raised to 0.
TEST(MathHelperScalars, ClampAngleRemovesOneTurnAtMost) {
  const ClampCase cases[] = {
      {-370, -360, 360, -10}, {725, 0, 360, 360}, {370, 0, 360, 10}, {-30, 0, 360, 0}, {45, 0, 90, 45},
  };
  for (const auto& c : cases) EXPECT_EQ(MathHelper::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

TEST(MathHelperScalars, ClampLerpAndApproximately) {
  EXPECT_EQ(MathHelper::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(MathHelper::Clamp(-1, 0, 3), 0);
  EXPECT_EQ(MathHelper::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(MathHelper::Clamp01(-0.5f), 0.0f);
  EXPECT_TRUE(std::isnan(MathHelper::Clamp01(kNaN)));
  // t is clamped to 1; otherwise the result would be 2 + 8 * 2 = 18.
  EXPECT_EQ(MathHelper::Lerp(2, 10, 2), 10.0f);
  EXPECT_EQ(MathHelper::Lerp(2, 10, 0.3f), (10.0f - 2.0f) * 0.3f + 2.0f);
  EXPECT_TRUE(MathHelper::Approximately(1.0f, 1.05f, 0.1f));
  // As singles, 1.1 - 1 is slightly more than 0.1, so this pair falls just outside the tolerance.
  EXPECT_FALSE(MathHelper::Approximately(1.0f, 1.1f, 0.1f));
}

TEST(MathHelperScalars, CalcRate) {
  // A zero denominator gives a full rate instead of a division. Other ratios are limited to 0
  // through 1: 6 / 4 gives 1 and -1 / 4 gives 0.
  EXPECT_EQ(MathHelper::CalcRate(5, 0), 1.0f);
  EXPECT_EQ(MathHelper::CalcRate(-1, 4), 0.0f);
  EXPECT_EQ(MathHelper::CalcRate(6, 4), 1.0f);
  EXPECT_EQ(MathHelper::CalcRate(1, 4), 0.25f);
  EXPECT_EQ(MathHelper::CalcRate(INT_MAX, INT_MIN), 0.0f);
}

struct PlacesCase {
  float number;
  int32_t want;
};

// The expected values count how many multiplications by ten bring a positive fraction up to 1 or
// more: 0.05 becomes 0.5 and then 5, so 2. Whole, negative, infinite and NaN inputs give 0, and so
// does the smallest denormal, which counts as zero.
TEST(MathHelperScalars, DecimalPointPlaces) {
  const PlacesCase cases[] = {
      {0.0f, 0},
      {-0.0f, 0},
      {-3.0f, 0},
      {12.5f, 0},
      {1.0f, 0},
      {0.5f, 1},
      {0.05f, 2},
      {0.01f, 3},
      {0.999f, 1},
      {kInf, 0},
      {-kInf, 0},
      {kNaN, 0},
      {std::numeric_limits<float>::denorm_min(), 0},
      {std::numeric_limits<float>::max(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MathHelper::getDecimalPointPlaces(c.number), c.want) << c.number;
  // A third step for 0.01, because 0.01 * 10 * 10 is just below 1 in single.
  EXPECT_LT(0.01f * 10.0f * 10.0f, 1.0f);
  // Twice the smallest denormal is about 2.8e-45, so some 45 steps are expected; the range leaves
  // room for rounding while still requiring the loop to end.
  int32_t tiny = MathHelper::getDecimalPointPlaces(2 * std::numeric_limits<float>::denorm_min());
  EXPECT_GT(tiny, 40);
  EXPECT_LT(tiny, 50);
}

TEST(MathHelperScalars, BounceLogicArcs) {
  EXPECT_EQ(MathHelper::BounceLogic(0), 0.0f);
  EXPECT_NEAR(MathHelper::BounceLogic(1), 1.0f, 1e-6f);
  // Takes the last single before the first arc ends, to show that the two formulas meet there
  // without a visible jump.
  float below = std::nextafter(0.363636f, 0.0f);
  EXPECT_NEAR(MathHelper::BounceLogic(below), MathHelper::BounceLogic(0.363636f), 1e-5f);
  EXPECT_EQ(MathHelper::BounceLogic(0.545454f), 0.75f);
  // The offset is computed in single precision first, as the curve does, because the exact
  // comparison depends on that rounding.
  float d = 0.95f - 0.9545454f;
  EXPECT_EQ(MathHelper::BounceLogic(0.95f), d * (d * 7.5625f) + 0.984375f);
  EXPECT_TRUE(std::isnan(MathHelper::BounceLogic(kNaN)));
}

}  // namespace
