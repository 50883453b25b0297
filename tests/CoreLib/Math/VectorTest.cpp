/*
 * Pins the arithmetic of Vector2 and Vector3 down to the last bit, along with their equality,
 * hashing, movement and text. Same compares whole vectors exactly and prints both when they
 * differ; scalar results are compared directly. Expected values are small exact numbers or the
 * same calculation written out with its roundings, so moving a rounding from double to single, or
 * regrouping a sum, can break a test. Several cases hold the two types side by side because they
 * do not agree everywhere, as MoveTowards shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ExpectRaises.h"
#include "MathLib/MathHelper.h"
#include "MathLib/Vector2.h"
#include "MathLib/Vector3.h"
#include "Sys/Culture.h"
#include "Sys/Exception.h"

namespace {

using BraskCoreLib::MathLib::Vector2;
using BraskCoreLib::MathLib::Vector3;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Exact equality with a readable failure.
::testing::AssertionResult Same(Vector3 actual, Vector3 expected) {
  // Vector3::Equals is false when a component is NaN, so the second branch lets a NaN in x match a
  // NaN in x. A NaN in y or z still fails.
  if (actual.Equals(expected) ||
      (std::isnan(actual.x) && std::isnan(expected.x) && actual.y == expected.y && actual.z == expected.z))
    return ::testing::AssertionSuccess();
  // "R" writes enough digits to tell neighbouring floats apart; the default single decimal could
  // print two unequal vectors alike.
  return ::testing::AssertionFailure() << actual.ToString("R") << " != " << expected.ToString("R");
}
::testing::AssertionResult Same(Vector2 actual, Vector2 expected) {
  if (actual.Equals(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.ToString("R") << " != " << expected.ToString("R");
}

TEST(Vector3, StaticVectors) {
  EXPECT_TRUE(Same(Vector3::zero(), {0, 0, 0}));
  EXPECT_TRUE(Same(Vector3::one(), {1, 1, 1}));
  EXPECT_TRUE(Same(Vector3::up(), {0, 1, 0}));
  EXPECT_TRUE(Same(Vector3::down(), {0, -1, 0}));
  EXPECT_TRUE(Same(Vector3::left(), {-1, 0, 0}));
  EXPECT_TRUE(Same(Vector3::right(), {1, 0, 0}));
  EXPECT_TRUE(Same(Vector3::forward(), {0, 0, 1}));
  EXPECT_TRUE(Same(Vector3::back(), {0, 0, -1}));
  EXPECT_TRUE(Same(Vector3::fwd(), Vector3::forward()));
  EXPECT_TRUE(Same(Vector3::positiveInfinity(), {kInf, kInf, kInf}));
  EXPECT_TRUE(Same(Vector3::negativeInfinity(), {-kInf, -kInf, -kInf}));
  EXPECT_TRUE(Same(Vector3(1, 2), {1, 2, 0}));
  EXPECT_TRUE(Same(Vector2::up(), {0, 1}));
  EXPECT_TRUE(Same(Vector2::negativeInfinity(), {-kInf, -kInf}));
}

TEST(Vector3, IndexerReadsWritesAndRefusesOutsideItsComponents) {
  Vector3 v(1, 2, 3);
  v[1] = 7;
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[1], 7.0f);
  EXPECT_EQ(v[2], 3.0f);
  for (int32_t bad : {3, -1}) {
    // The index is refused before anything is stored: v must still be (1, 7, 3) after the loop.
    EXPECT_RAISES(v[bad] = 9, Sys::IndexOutOfRangeException, "Invalid Vector3 index!");
    EXPECT_RAISES(static_cast<const Vector3&>(v)[bad], Sys::IndexOutOfRangeException, "Invalid Vector3 index!");
  }
  EXPECT_TRUE(Same(v, {1, 7, 3}));
  Vector2 w(1, 2);
  EXPECT_RAISES(w[2] = 9, Sys::IndexOutOfRangeException, "Invalid Vector2 index!");
  EXPECT_RAISES(static_cast<const Vector2&>(w)[2], Sys::IndexOutOfRangeException, "Invalid Vector2 index!");
  EXPECT_TRUE(Same(w, {1, 2}));
}

TEST(Vector3, ConvertsToAndFromTheEngineAndVector2) {
  Tovra::Vector3 engine = Vector3(1, 2, 3);
  EXPECT_EQ(engine, Tovra::Vector3(1, 2, 3));
  Vector3 back = Tovra::Vector3(4, 5, 6);
  EXPECT_TRUE(Same(back, {4, 5, 6}));
  // Going to Vector2 drops z without complaint, and coming back fills it with 0, so the round trip
  // loses z.
  Vector2 flat = Vector3(1, 2, 3);
  EXPECT_TRUE(Same(flat, {1, 2}));
  Vector3 lifted = Vector2(7, 8);
  EXPECT_TRUE(Same(lifted, {7, 8, 0}));
  Tovra::Vector2 engine2 = Vector2(1, 2);
  EXPECT_EQ(engine2, Tovra::Vector2(1, 2));
  Vector2 back2 = Tovra::Vector2(3, 4);
  EXPECT_TRUE(Same(back2, {3, 4}));
}

TEST(Vector3, ProductsAndLengthsSumInDouble) {
  // (1 + 2^-12)^2 - 1 is 2^-11 + 2^-24 exactly; single steps would lose the 2^-24.
  const float a = 1.0f + 0x1p-12f;
  EXPECT_EQ(Vector3::Dot({a, 1, 0}, {a, -1, 0}), 0x1p-11f + 0x1p-24f);
  EXPECT_EQ(Vector2::Dot({a, 1}, {a, -1}), 0x1p-11f + 0x1p-24f);
  EXPECT_EQ(Vector3::Cross({a, 1, 0}, {1, a, 0}).z, 0x1p-11f + 0x1p-24f);
  EXPECT_TRUE(Same(Vector3::Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}));
  // Adding the squares in double and rounding once at the end is part of the contract; the
  // expected value does the same.
  EXPECT_EQ(Vector3(a, 1, 0).sqrMagnitude(), static_cast<float>(static_cast<double>(a) * a + 1.0));
  EXPECT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
  EXPECT_EQ(Vector3::Magnitude({0, 3, 4}), 5.0f);
  EXPECT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
  EXPECT_EQ(Vector2(3, 4).magnitude(), 5.0f);
  EXPECT_EQ(Vector2::SqrMagnitude({3, 4}), 25.0f);
  EXPECT_EQ(Vector2(3, 4).SqrMagnitude(), 25.0f);
  EXPECT_TRUE(Same(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
  EXPECT_TRUE(Same(Vector2(2, 3) * Vector2(4, 5), {8, 15}));
  EXPECT_TRUE(Same(Vector2(8, 15) / Vector2(4, 5), {2, 3}));
}

TEST(Vector3, NormaliseNeedsMoreThanKEpsilon) {
  // The limit is strict: a length of 1E-5f gives the zero vector, while 2E-5f is already scaled to
  // length 1.
  EXPECT_TRUE(Same(Vector3::Normalize({1E-5f, 0, 0}), Vector3::zero()));
  EXPECT_TRUE(Same(Vector3::Normalize({2E-5f, 0, 0}), {1, 0, 0}));
  EXPECT_TRUE(Same(Vector3(3, 0, 4).GetNormalized(), {0.6f, 0, 0.8f}));
  Vector3 v(0, 5, 0);
  v.Normalize();
  EXPECT_TRUE(Same(v, {0, 1, 0}));
  EXPECT_TRUE(Same(Vector2(1E-5f, 0).normalized(), Vector2::zero()));
  EXPECT_TRUE(Same(Vector2(0, 2E-5f).normalized(), {0, 1}));
}

TEST(Vector3, ApproximateOperatorAndExactEquals) {
  // == asks whether the squared distance is below about 1E-10. A gap of 1E-6f squares to 1E-12 and
  // passes; a gap of 1E-5f reaches the bound without being below it and fails.
  EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(1E-6f, 0, 0));
  EXPECT_FALSE(Vector3(0, 0, 0).Equals(Vector3(1E-6f, 0, 0)));
  EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(1E-5f, 0, 0));
  EXPECT_TRUE(Vector3(0, 0, 0) != Vector3(1E-5f, 0, 0));
  // The squared distance is NaN here, which is below no bound, so != has to be true.
  EXPECT_TRUE(Vector3(kNaN, 0, 0) != Vector3(kNaN, 0, 0));
  EXPECT_TRUE(Vector2(0, 0) == Vector2(0, 1E-6f));
  EXPECT_FALSE(Vector2(0, 0) == Vector2(0, 1E-5f));
  // The bound is kEpsilon squared in single, widened.
  EXPECT_EQ(static_cast<double>(Vector3::kEpsilon * Vector3::kEpsilon), static_cast<double>(9.99999943962493E-11f));
}

TEST(Vector3, EqualsAndHashing) {
  Vector3 nan(kNaN, 0, 0);
  // Unlike Quaternion::Equals, this one does not take NaN as equal to itself, even for the same
  // object.
  EXPECT_FALSE(nan.Equals(nan));
  EXPECT_EQ(nan.GetHashCode(), Vector3(kNaN, 0, 0).GetHashCode());
  // NaN and infinity share a hash, so the fraction bits of the NaN do not count.
  EXPECT_EQ(nan.GetHashCode(), Vector3(kInf, 0, 0).GetHashCode());
  EXPECT_TRUE(Vector3(0, 0, 0).Equals(Vector3(-0.0f, 0, 0)));
  EXPECT_EQ(Vector3(0, 0, 0).GetHashCode(), Vector3(-0.0f, -0.0f, -0.0f).GetHashCode());
  EXPECT_EQ(Vector3(1, 0, 0).GetHashCode(), 0x3F800000);
  // y shifts left, z shifts right keeping the sign.
  EXPECT_EQ(Vector3(0, -1, 0).GetHashCode(), static_cast<int32_t>(0xFE000000u));
  // -1.0f has the bits 0xBF800000. Two places to the right with the sign copied in gives
  // 0xEFE00000; the y case above goes two places to the left, loses its top bits and gives
  // 0xFE000000.
  EXPECT_EQ(Vector3(0, 0, -1).GetHashCode(), static_cast<int32_t>(0xEFE00000u));
  EXPECT_EQ(Vector2(0, -1).GetHashCode(), static_cast<int32_t>(0xFE000000u));
  EXPECT_TRUE(Vector3(1, 2, 3).Equals(Sys::Object(Vector3(1, 2, 3))));
  EXPECT_FALSE(Vector3(1, 2, 3).Equals(Sys::Object()));
  // The Vector2 would convert to an equal Vector3, but a boxed value is compared by its type
  // first, so the answer is false.
  EXPECT_FALSE(Vector3(1, 2, 0).Equals(Sys::Object(Vector2(1, 2))));
  EXPECT_TRUE(Vector2(1, 2).Equals(Sys::Object(Vector2(1, 2))));
  EXPECT_FALSE(Vector2(1, 2).Equals(Sys::Object(1)));
}

TEST(Vector3, SignedAngleIsZeroForParallelAndOpposite) {
  // The sign is that of the axis dotted with the cross product. Opposite vectors have a zero cross
  // product, so the sign is 0 and wipes out the 180 degrees.
  EXPECT_EQ(Vector3::SignedAngle({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}), 0.0f);
  // The cross product is (0, -1, 0), which dotted with the axis gives -1, hence -90. Swapping the
  // two vectors turns the sign.
  EXPECT_EQ(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f);
  EXPECT_EQ(Vector3::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f);
  // A NaN axis makes that dot product NaN, which has no sign, so the call raises and returns no
  // angle.
  EXPECT_RAISES(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, {kNaN, 0, 0}), Sys::ArithmeticException,
                "Function does not accept floating point Not-a-Number values.");
}

TEST(Vector3, Angles) {
  EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
  EXPECT_EQ(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f);
  // acos is rounded to single before the change to degrees, so the expected value is built in that
  // order too.
  EXPECT_EQ(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), static_cast<float>(std::acos(-1.0)) * 57.29578f);
  // For a zero vector AngleBetween gives acos(0), a quarter turn in radians, where Angle gives 0.
  EXPECT_EQ(Vector3::AngleBetween({0, 0, 0}, {1, 0, 0}), static_cast<float>(std::acos(0.0)));
  EXPECT_EQ(Vector3::AngleBetween({2, 0, 0}, {-1, 0, 0}), static_cast<float>(std::acos(-1.0)));
  EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
  EXPECT_EQ(Vector2::Angle({1, 0}, {0, 3}), 90.0f);
}

// One step from x = 0 towards a target at x = 5: the largest step allowed and the x it must reach.
struct MoveCase {
  float delta;
  float wantX;
};

TEST(Vector3, MoveTowardsWithNegativeDeltas) {
  // For Vector3 a delta of -10 lands on the target, since a step of size 10 covers the distance of
  // 5 whatever its sign. -3 is too short to reach it and moves away instead.
  const MoveCase v3[] = {{-10, 5}, {-3, -3}, {2, 2}, {5, 5}, {10, 5}};
  for (const auto& c : v3)
    EXPECT_TRUE(Same(Vector3::MoveTowards({0, 0, 0}, {5, 0, 0}, c.delta), {c.wantX, 0, 0})) << c.delta;
  // Vector2 heeds the sign, so -10 moves ten units away from the target.
  const MoveCase v2[] = {{-10, -10}, {-3, -3}, {2, 2}, {10, 5}};
  for (const auto& c : v2) EXPECT_TRUE(Same(Vector2::MoveTowards({0, 0}, {5, 0}, c.delta), {c.wantX, 0})) << c.delta;
  // Start and target coincide, so there is no direction to divide out; the point stays put.
  EXPECT_TRUE(Same(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, -4), {1, 1, 1}));
}

TEST(Vector3, MaxAndMinFollowTheScalarRules) {
  // Max behaves like a running maximum that starts at the lowest finite float. -infinity is never
  // greater than that, so the start value comes back; a NaN is passed over in the same way.
  EXPECT_EQ(Vector3::Max({-kInf, 0, 0}, {-kInf, 0, 0}).x, -3.4028235E+38f);
  EXPECT_EQ(Vector3::Max({kNaN, 0, 0}, {1, 0, 0}).x, 1.0f);
  // Min keeps its first argument unless the second is smaller. No comparison with NaN holds, so a
  // NaN stays when it comes first and is ignored when it comes second, as the mixed case shows.
  EXPECT_TRUE(std::isnan(Vector3::Min({kNaN, 0, 0}, {1, 0, 0}).x));
  Vector3 mixed = Vector3::Min({1, kNaN, 0}, {kNaN, 2, 0});
  EXPECT_EQ(mixed.x, 1.0f);
  EXPECT_TRUE(std::isnan(mixed.y));
  EXPECT_TRUE(Same(Vector3::Max({1, 5, -2}, {3, 4, -1}), {3, 5, -1}));
  EXPECT_TRUE(Same(Vector2::Max({-kInf, 1}, {-kInf, 2}), {-3.4028235E+38f, 2}));
  EXPECT_TRUE(Same(Vector2::Min({1, 5}, {3, 4}), {1, 4}));
}

TEST(Vector3, ProjectionReflectionAndClamping) {
  // A zero normal has no squared length to divide by; the projection is then zero, and
  // ProjectOnPlane, which takes the projection away, returns its input unchanged.
  EXPECT_TRUE(Same(Vector3::Project({1, 2, 3}, {0, 0, 0}), Vector3::zero()));
  EXPECT_TRUE(Same(Vector3::ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3}));
  EXPECT_TRUE(Same(Vector3::Project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}));
  EXPECT_TRUE(Same(Vector3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
  // Exclude takes the normal first, the reverse of ProjectOnPlane.
  EXPECT_TRUE(Same(Vector3::Exclude({0, 2, 0}, {1, 2, 3}), {1, 0, 3}));
  EXPECT_TRUE(Same(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0}));
  EXPECT_TRUE(Same(Vector2::Reflect({1, -1}, {0, 1}), {1, 1}));
  EXPECT_TRUE(Same(Vector2::Perpendicular({1, 0}), {0, 1}));
  EXPECT_TRUE(Same(Vector2::Perpendicular({3, 4}), {-4, 3}));
  EXPECT_TRUE(Same(Vector3::ClampMagnitude({3, 4, 0}, 5), {3, 4, 0}));
  // The vector is brought to unit length before it is scaled, and the expected value keeps both
  // roundings. At a limit of exactly 5, as above, it must come back untouched.
  EXPECT_TRUE(Same(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {(3.0f / 5.0f) * 2.5f, (4.0f / 5.0f) * 2.5f, 0}));
  EXPECT_TRUE(Same(Vector2::ClampMagnitude({3, 4}, 5), {3, 4}));
}

TEST(Vector3, LerpClampsOnlyTheClampedForm) {
  EXPECT_TRUE(Same(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2), {10, 20, 30}));
  EXPECT_TRUE(Same(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, -1), {0, 0, 0}));
  EXPECT_TRUE(Same(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 2), {20, 40, 60}));
  EXPECT_TRUE(Same(Vector2::Lerp({0, 0}, {10, 20}, 0.5f), {5, 10}));
  EXPECT_TRUE(Same(Vector2::LerpUnclamped({0, 0}, {10, 20}, -1), {-10, -20}));
}

TEST(Vector3, SmoothDampTreatsTinySmoothTimesAsTheMinimum) {
  // SmoothDamp changes the velocity it is handed, so each call gets its own copy with the same
  // start.
  Vector3 v1(0.5f, 0, 0), v2(0.5f, 0, 0);
  Vector3 a = Vector3::SmoothDamp({0, 0, 0}, {10, 0, 0}, v1, 0, 100, 0.00001f);
  Vector3 b = Vector3::SmoothDamp({0, 0, 0}, {10, 0, 0}, v2, 0.0001f, 100, 0.00001f);
  EXPECT_TRUE(Same(a, b));
  EXPECT_TRUE(Same(v1, v2));
  Vector3 v3(0.5f, 0, 0);
  // A NaN smooth time also falls back to the minimum of 0.0001f and must not spread into the
  // result.
  EXPECT_TRUE(Same(Vector3::SmoothDamp({0, 0, 0}, {10, 0, 0}, v3, kNaN, 100, 0.00001f), a));
}

TEST(Vector3, SmoothDampThatWouldPassTheTargetLandsOnIt) {
  Vector3 velocity(100, 0, 0);
  // Unchecked, the step would end near 8.2, well past the target at 1. It is put on the target and
  // the velocity set to 0, so the next step does not carry on beyond it.
  Vector3 out = Vector3::SmoothDamp({0, 0, 0}, {1, 0, 0}, velocity, 1, kInf, 0.1f);
  EXPECT_TRUE(Same(out, {1, 0, 0}));
  EXPECT_TRUE(Same(velocity, {0, 0, 0}));
}

TEST(Vector3, SmoothDampStepsInSingle) {
  Vector3 velocity(0, 0, 0);
  Vector3 out = Vector3::SmoothDamp({0, 0, 0}, {10, 0, 0}, velocity, 1, 3, 0.5f);
  // Worked by hand from the step list: the change is limited to maxSpeed * smoothTime.
  float omega = 2.0f / 1.0f, x = omega * 0.5f;
  double xd = x;
  // The sum runs in double with the single coefficients widened, and is rounded to single once.
  // With x = 1 it is about 2.715, so e is about 0.368.
  float e = static_cast<float>(
      1.0 / (((xd + 1.0) + (static_cast<double>(0.48f) * xd) * xd) + ((static_cast<double>(0.235f) * xd) * xd) * xd));
  // The full change is 0 - 10 = -10, cut to -3 by a top speed of 3 over a smooth time of 1. The
  // step then aims at 0 - change = 3 and not at 10: x ends near 0.79 and the velocity near 2.21.
  float change = -3.0f;
  float temp = (0.0f + omega * change) * 0.5f;
  EXPECT_EQ(velocity.x, (0.0f - omega * temp) * e);
  EXPECT_EQ(out.x, (0.0f - change) + (change + temp) * e);
}

TEST(Vector3, TextFormsUseTheirCultures) {
  {
    Sys::CultureScope scope("en-US");
    // The default form has one decimal and rounds halves away from zero: 1.25 becomes 1.3.
    EXPECT_EQ(Vector3(1.25f, -2, 3.06f).ToString(), "(1.3, -2.0, 3.1)");
    EXPECT_EQ(Vector2(0.05f, 1).ToString(), "(0.1, 1.0)");
  }
  Sys::CultureScope scope("de-DE");
  EXPECT_EQ(Vector3(1.25f, -2, 3.06f).ToString(), "(1,3, -2,0, 3,1)");
  // An explicit format keeps the decimal point even under the German culture.
  EXPECT_EQ(Vector3(1.25f, -2, 1234.5f).ToString("F2"), "(1.25, -2.00, 1234.50)");
  EXPECT_EQ(Vector3(0.1f, 0, 0).ToString("R"), "(0.1, 0, 0)");
  EXPECT_EQ(Vector2(1.5f, 2).ToString("F0"), "(2, 2)");
  EXPECT_RAISES(Vector3().ToString("Q"), Sys::FormatException, "Format specifier was invalid.");
}

TEST(Vector3, SetAndArithmetic) {
  Vector3 v;
  v.Set(1, 2, 3);
  EXPECT_TRUE(Same(v + Vector3(1, 1, 1), {2, 3, 4}));
  EXPECT_TRUE(Same(v - Vector3(1, 1, 1), {0, 1, 2}));
  EXPECT_TRUE(Same(-v, {-1, -2, -3}));
  EXPECT_TRUE(Same(v * 2, {2, 4, 6}));
  EXPECT_TRUE(Same(2 * v, {2, 4, 6}));
  EXPECT_TRUE(Same(v / 2, {0.5f, 1, 1.5f}));
  // The operators above left v at (1, 2, 3); this member form multiplies it in place.
  v.Scale({2, 0, -1});
  EXPECT_TRUE(Same(v, {2, 0, -3}));
  Vector2 w;
  w.Set(3, 4);
  w.Scale({2, 0.5f});
  EXPECT_TRUE(Same(w, {6, 2}));
  EXPECT_TRUE(Same(Vector2::Scale({1, 2}, {3, 4}), {3, 8}));
  EXPECT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
}

}  // namespace
