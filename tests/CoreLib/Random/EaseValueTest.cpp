/*
 * Checks the easing function that turns a progress factor into an eased value, in a plain and a
 * steep form. Factors outside 0 to 1 are clamped, so the tests probe both ends with huge and
 * infinite inputs, then compare inner points with closed formulas and exact single-precision
 * steps. The bounce curves rise and fall, so they are checked where their arcs join instead of for
 * steady growth. Unknown method numbers, NaN factors and the numeric enum values complete the
 * contract.
 */
#include "EaseValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ExpectRaises.h"
#include "Sys/Exception.h"

namespace {

using Method = EaseValue::Method;

// Passes all three arguments each time, so the defaults of GetEaseVal are covered only where a
// test calls it directly.
float Ease(float x, Method m, bool steep = false) { return EaseValue::GetEaseVal(x, m, steep); }

const Method kAll[] = {Method::Linear,    Method::EaseIn,   Method::EaseOut,
                       Method::EaseInOut, Method::BounceIn, Method::BounceOut};

TEST(EaseValue, StartsAtZero) {
  for (Method m : {Method::Linear, Method::EaseIn, Method::EaseOut, Method::EaseInOut, Method::BounceIn})
    for (bool steep : {false, true})
      for (float x : {0.0f, -0.0f, -1.0f, -1e30f, -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(Ease(x, m, steep), 0.0f) << static_cast<int>(m) << " x=" << x << " steep=" << steep;
  // BounceOut mirrors BounceIn as 1 - BounceIn(1 - x). At 0 it therefore evaluates the last arc
  // near 1, where rounding can leave a small rest, so this end needs a tolerance.
  EXPECT_NEAR(Ease(0.0f, Method::BounceOut), 0.0f, 1e-6f);
}

TEST(EaseValue, EndsAtOne) {
  for (Method m : {Method::Linear, Method::EaseIn, Method::EaseOut})
    for (bool steep : {false, true})
      for (float x : {1.0f, 1.5f, 1e30f, std::numeric_limits<float>::infinity()})
        EXPECT_EQ(Ease(x, m, steep), 1.0f) << static_cast<int>(m) << " x=" << x << " steep=" << steep;
  EXPECT_EQ(Ease(1.0f, Method::EaseInOut), 1.0f);
  EXPECT_EQ(Ease(1.0f, Method::EaseInOut, true), 1.0f);
  EXPECT_EQ(Ease(1.0f, Method::BounceOut), 1.0f);
  EXPECT_NEAR(Ease(1.0f, Method::BounceIn), 1.0f, 1e-6f);
}

TEST(EaseValue, DefaultIsEaseIn) {
  EXPECT_EQ(EaseValue::GetEaseVal(0.3f), Ease(0.3f, Method::EaseIn));
  EXPECT_EQ(EaseValue::GetEaseVal(0.3f, Method::EaseIn), Ease(0.3f, Method::EaseIn, false));
}

struct Point {
  Method method;
  bool steep;
  float x;
  double want;
};

TEST(EaseValue, CurvesAtInnerPoints) {
  const double halfPi = 1.5707963267948966;
  // The steep in-out row at 0.25 starts from the plain result t = 0.25 - 0.15915 = 0.09085. Then
  // 2t - 1 = -0.81831, 1 - 0.81831 = 0.18169, its square is 0.03301, and 0.5 - 0.5 * 0.96699 =
  // 0.01651. The last three BounceIn rows sit at the lowest points of the later arcs, and the
  // BounceOut row mirrors the first of these: 1 - 0.75 = 0.25.
  const Point points[] = {
      {Method::Linear, false, 0.25f, 0.25},
      {Method::EaseIn, false, 0.5f, 1.0 - std::cos(halfPi / 2)},  // 0.29289
      {Method::EaseIn, true, 0.5f, std::pow(1.0 - std::cos(halfPi / 2), 2)},
      {Method::EaseOut, false, 0.5f, std::sin(halfPi / 2)},
      {Method::EaseOut, true, 0.5f, 1.0 - std::pow(1.0 - std::sin(halfPi / 2), 2)},
      {Method::EaseInOut, false, 0.5f, 0.5},
      {Method::EaseInOut, false, 0.25f, 0.25 - 1.0 / (2 * M_PI)},
      {Method::EaseInOut, true, 0.5f, 0.5},
      {Method::EaseInOut, true, 0.25f, 0.5 - 0.5 * (1 - std::pow(1 - std::fabs(2 * (0.25 - 1.0 / (2 * M_PI)) - 1), 2))},
      {Method::BounceIn, false, 0.2f, 7.5625 * 0.04},
      {Method::BounceIn, false, 0.545454f, 0.75},
      {Method::BounceIn, false, 0.818181f, 0.9375},
      {Method::BounceIn, false, 0.9545454f, 0.984375},
      {Method::BounceOut, false, 1.0f - 0.545454f, 0.25},
  };
  for (const auto& p : points)
    EXPECT_NEAR(Ease(p.x, p.method, p.steep), p.want, 2e-6)
        << static_cast<int>(p.method) << " x=" << p.x << " steep=" << p.steep;
  EXPECT_NEAR(Ease(0.5f, Method::EaseIn), 0.29289f, 1e-5f);
}

// Exact single-precision steps: the sine is taken in double from single operands.
TEST(EaseValue, SinglePrecisionSteps) {
  float x = 0.37f;
  float rest = 1.0f - x;
  // 1 + sin(-(1 - x) * pi/2) equals the 1 - cos(x * pi/2) of the table but rounds differently. The
  // comparison is exact, so moving a cast or changing the order of operations can break it.
  float easeIn = static_cast<float>(1.0 + std::sin(static_cast<double>(rest) * -1.5707963267948966));
  EXPECT_EQ(Ease(x, Method::EaseIn), easeIn);
  EXPECT_EQ(Ease(x, Method::EaseIn, true), easeIn * easeIn);
  float angle = x * -6.2831855f;
  // The divisor is 6.2831855f written out in double, so the sine's factor and the divisor are the
  // same number.
  float t = x + static_cast<float>(std::sin(static_cast<double>(angle)) / 6.2831854820251465);
  EXPECT_EQ(Ease(x, Method::EaseInOut), t);
}

// The bounce arcs meet at their thresholds within single-precision rounding.
TEST(EaseValue, BounceSeamsAreContinuous) {
  for (float seam : {0.363636f, 0.727272f, 0.90909f}) {
    // The nearest float below the seam still belongs to the arc before it, so each pair compares
    // two different arcs.
    float below = std::nextafter(seam, 0.0f);
    EXPECT_NEAR(Ease(below, Method::BounceIn), Ease(seam, Method::BounceIn), 1e-5f) << seam;
    EXPECT_NEAR(Ease(1.0f - below, Method::BounceOut), Ease(1.0f - seam, Method::BounceOut), 1e-5f) << seam;
  }
  EXPECT_NEAR(Ease(0.363636f, Method::BounceIn), 1.0f, 1e-5f);
  EXPECT_NEAR(Ease(0.727272f, Method::BounceIn), 1.0f, 1e-5f);
  EXPECT_NEAR(Ease(0.90909f, Method::BounceIn), 1.0f, 1e-5f);
}

TEST(EaseValue, CurvesStayMonotoneWhereTheyShould) {
  for (Method m : {Method::Linear, Method::EaseIn, Method::EaseOut, Method::EaseInOut}) {
    for (bool steep : {false, true}) {
      // Starting from 0 also proves that the first value is not negative.
      float prev = 0.0f;
      for (int i = 1; i <= 1000; ++i) {
        float y = Ease(i / 1000.0f, m, steep);
        ASSERT_GE(y, prev) << static_cast<int>(m) << " i=" << i << " steep=" << steep;
        ASSERT_LE(y, 1.0f);
        prev = y;
      }
    }
  }
}

TEST(EaseValue, UnknownMethodAnswersClampedFactor) {
  // BounceOut is 5, so 6 is the first number past it.
  for (int raw : {6, -1, 1000}) {
    auto m = static_cast<Method>(raw);
    EXPECT_EQ(Ease(0.4f, m), 0.4f);
    EXPECT_EQ(Ease(-2.0f, m, true), 0.0f);
    EXPECT_EQ(Ease(3.0f, m), 1.0f);
  }
}

TEST(EaseValue, NaNFactor) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN must pass through the clamp unchanged. It compares unequal to itself, hence isnan instead
  // of EXPECT_EQ.
  for (Method m : kAll) EXPECT_TRUE(std::isnan(Ease(nan, m))) << static_cast<int>(m);
  EXPECT_TRUE(std::isnan(Ease(nan, Method::EaseIn, true)));
  EXPECT_RAISES(Ease(nan, Method::EaseInOut, true), Sys::ArithmeticException,
                "Function does not accept floating point Not-a-Number values.");
}

TEST(EaseValue, StyleValues) {
  // Pins the numbers themselves, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(EaseValue::Style::Once), 0);
  EXPECT_EQ(static_cast<int>(EaseValue::Style::Loop), 1);
  EXPECT_EQ(static_cast<int>(EaseValue::Style::PingPong), 2);
  EXPECT_EQ(static_cast<int>(EaseValue::Style::Clamp), 3);
  EXPECT_EQ(static_cast<int>(Method::BounceOut), 5);
}

}  // namespace
