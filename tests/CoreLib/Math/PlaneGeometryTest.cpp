/*
 * Checks the geometry helpers that work mainly in the XZ plane, where Y is height and is mostly
 * ignored or passed through. Angles start at +Z and grow towards +X, a convention shared by the
 * signed angles, the vector rotation and the sixteen direction indices, so changing it in one
 * place breaks the others. Simple cases use whole numbers that can be checked by hand, while
 * rotated and circular points repeat the helper's own rounding steps. The random point tests take
 * seeded generators and compare against a copy, or check just the range when the source is not
 * passed in.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "ExpectRaises.h"
#include "GridPos.h"
#include "MathLib/MathHelper.h"
#include "MersenneTwister.h"
#include "Sys/Exception.h"

namespace {

using BraskCoreLib::MathLib::MathHelper;
using BraskCoreLib::MathLib::Ray;
using BraskCoreLib::MathLib::Vector2;
using BraskCoreLib::MathLib::Vector3;
using KettaBattleLib::GridPos;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(PlaneGeometry, VectorForwardsAndDot2D) {
  EXPECT_TRUE(MathHelper::Cross({1, 0, 0}, {0, 1, 0}).Equals(Vector3(0, 0, 1)));
  EXPECT_EQ(MathHelper::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
  EXPECT_EQ(MathHelper::Angle({1, 0, 0}, {0, 0, 1}), 90.0f);
  // 1 * 4 + 3 * 6 = 22; the two heights of 100 would add 10000 if they counted.
  EXPECT_EQ(MathHelper::Dot2D({1, 100, 3}, {4, 100, 6}), 22.0f);
}

TEST(PlaneGeometry, DistancesIgnoreHeight) {
  // The plane offsets 3 and 4 give 9 + 16 = 25, and the height difference of 10 plays no part.
  EXPECT_EQ(MathHelper::CalcDist2DSq({0, 5, 0}, {3, -5, 4}), 25.0f);
  EXPECT_EQ(MathHelper::CalcDist2D({0, 5, 0}, {3, -5, 4}), 5.0f);
  // Exactly at the distance: near, not far.
  EXPECT_TRUE(MathHelper::IsNear2d({0, 0, 0}, {3, 9, 4}, 5));
  EXPECT_FALSE(MathHelper::IsFarFrom({0, 0, 0}, {3, 9, 4}, 5));
  EXPECT_TRUE(MathHelper::IsFarFrom({0, 0, 0}, {3, 9, 4}, 4.99f));
  EXPECT_FALSE(MathHelper::IsNear2d({0, 0, 0}, {3, 9, 4}, 4.99f));
}

TEST(PlaneGeometry, GridDistancesWrapInThirtyTwoBits) {
  EXPECT_EQ(MathHelper::CalcGridDist2D({0, 0}, {3, 4}), 5.0f);
  // INT_MIN - INT_MAX wraps to 1 in both coordinates.
  EXPECT_EQ(MathHelper::CalcGridDist2D({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}), static_cast<float>(std::sqrt(2.0)));
  // 46341² passes INT_MAX and wraps negative: no real root.
  EXPECT_TRUE(std::isnan(MathHelper::CalcGridDist2D({46341, 0}, {0, 0})));
}

TEST(PlaneGeometry, SignedPlaneAnglesArePositiveTowardPlusX) {
  EXPECT_EQ(MathHelper::CalcAngle2D({0, 0, 1}, {1, 0, 0}), 90.0f);
  EXPECT_EQ(MathHelper::CalcAngle2D({0, 0, 1}, {-1, 7, 0}), -90.0f);
  // Straight back lies on the seam between +180 and -180. Comparing with the unsigned Angle and
  // requiring more than 179.99 pins the positive side.
  EXPECT_EQ(MathHelper::DirToAngle({0, 0, -1}), MathHelper::Angle({0, 0, 1}, {0, 0, -1}));
  EXPECT_GT(MathHelper::DirToAngle({0, 0, -1}), 179.99f);
  EXPECT_EQ(MathHelper::DirToAngle({2, 0, 2}), MathHelper::Angle({0, 0, 1}, {2, 0, 2}));
}

TEST(PlaneGeometry, RotateVectorIsNotSnapped) {
  float s = MathHelper::Sin(90 * MathHelper::Deg2Rad), c = MathHelper::Cos(90 * MathHelper::Deg2Rad);
  Vector3 turned = MathHelper::RotateVector(Vector3(0, 2, 1), 90);
  // With x = 0 and z = 1 the new x is z * s + x * c and the new z is z * c - x * s, while y passes
  // through. The zero products are kept so that the expression follows the general formula.
  EXPECT_TRUE(turned.Equals(Vector3(1 * s + 0 * c, 2, 1 * c - 0 * s)));
  EXPECT_EQ(turned.x, 1.0f);
  // The cosine of 90 degrees in single precision is tiny but not zero, and that remainder is kept.
  // Code that compares a rotated vector with zero has to allow for it.
  EXPECT_NE(turned.z, 0.0f);
  Vector2 v = MathHelper::RotateVector(Vector2(1, 0), 90);
  EXPECT_TRUE(v.Equals(Vector2(0 * s + 1 * c, 0 * c - 1 * s)));
}

TEST(PlaneGeometry, RotatedHeightVector) {
  Vector3 up = MathHelper::CalcRotatedHeightVector({0, 0, 0}, 0, 2);
  EXPECT_TRUE(up.Equals(Vector3(0, 2, 0)));
  // The height vector tips sideways, towards the right of the direction: at 90 degrees +Z gives
  // +X, and +X gives -Z. With no tilt it stands straight up.
  Vector3 tilted = MathHelper::CalcRotatedHeightVector({0, 0, 1}, 90, 2);
  EXPECT_NEAR(tilted.x, 2.0f, 1e-6f);
  EXPECT_NEAR(tilted.y, 0.0f, 1e-6f);
  Vector3 turned = MathHelper::CalcRotatedHeightVector({1, 0, 0}, 90, 2);
  EXPECT_NEAR(turned.z, -2.0f, 1e-5f);
  EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
}

TEST(PlaneGeometry, Spline) {
  // The control point is the third argument, after both ends. At t = 0.5 the weights are 1/4, 1/2
  // and 1/4, so x = 2 / 2 + 4 / 4 = 2 and y = 4 / 2 = 2; the curve does not touch the control
  // point.
  Vector3 s(0, 0, 0), e(4, 0, 0), c(2, 4, 0);
  EXPECT_TRUE(MathHelper::Spline(s, e, c, 0).Equals(s));
  EXPECT_TRUE(MathHelper::Spline(s, e, c, 1).Equals(e));
  EXPECT_TRUE(MathHelper::Spline(s, e, c, 0.5f).Equals(Vector3(2, 2, 0)));
}

TEST(PlaneGeometry, Circles) {
  // The distance is exactly 5, so the rim belongs to the circle, and the height of 100 is ignored.
  EXPECT_TRUE(MathHelper::IsInsideCircle({0, 0, 0}, 5, {3, 100, 4}));
  EXPECT_FALSE(MathHelper::IsInsideCircle({0, 0, 0}, 5, {3, 0, 4.01f}));
  // A segment is reported when one end is inside and the other outside, in either order. With both
  // ends inside, as in the third case, it does not count as crossing.
  EXPECT_TRUE(MathHelper::IsIntersectingCircle({0, 0, 0}, 5, {0, 0, 0}, {10, 0, 0}));
  EXPECT_TRUE(MathHelper::IsIntersectingCircle({0, 0, 0}, 5, {10, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(MathHelper::IsIntersectingCircle({0, 0, 0}, 5, {1, 0, 0}, {-1, 0, 0}));
  // Both ends outside: not reported even though the segment crosses the circle.
  EXPECT_FALSE(MathHelper::IsIntersectingCircle({0, 0, 0}, 5, {-10, 0, 0}, {10, 0, 0}));
}

TEST(PlaneGeometry, LinesAndRays) {
  Ray ray({0, 0, 0}, {2, 0, 0});
  EXPECT_EQ(MathHelper::DistanceToLine(ray, {5, 3, 0}), 3.0f);
  // The point lies behind the ray's origin, and the distance is still 4, measured to the endless
  // line; to the origin it would be about 6.4.
  EXPECT_EQ(MathHelper::DistanceToLine(&ray, {-5, 0, 4}), 4.0f);
  EXPECT_RAISES(MathHelper::DistanceToLine(static_cast<const Ray*>(nullptr), {0, 0, 0}), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  EXPECT_EQ(MathHelper::ProjectPointDistanceOnLine({1, 0, 0}, {1, 0, 0}, {4, 7, 2}), 3.0f);
  EXPECT_TRUE(MathHelper::ProjectPointOnLine({1, 0, 0}, {1, 0, 0}, {4, 7, 2}).Equals(Vector3(4, 0, 0)));
  // lineVec is not normalised.
  EXPECT_TRUE(MathHelper::ProjectPointOnLine({0, 0, 0}, {2, 0, 0}, {1, 0, 0}).Equals(Vector3(4, 0, 0)));
}

// One row of the box table; margin and pivotIsCenter are passed on as they are, and want is the
// expected answer.
struct ObbCase {
  Vector3 dir, point;
  float margin;
  bool pivotIsCenter, want;
};

// Uncentred, the box reaches from the start point to 4 along the direction; centred, it runs from
// -2 to 2. Across, it extends 1 to either side, so an offset of 1.5 is out. Faces do not belong to
// the box, which is why 2.0 fails until the margin of 0.1 is added.
TEST(PlaneGeometry, PointInOrientedBox) {
  // Width 2 across, height 4 along the direction, centred at the origin.
  const ObbCase cases[] = {
      {{0, 0, 1}, {0, 0, 3.5f}, 0, false, true},     // in front, within the height
      {{0, 0, 1}, {0, 0, -0.5f}, 0, false, false},   // behind the start
      {{0, 0, 1}, {0, 0, -0.5f}, 0, true, true},     // centred: behind is inside
      {{0, 0, 1}, {0, 0, 2.0f}, 0, true, false},     // exactly on the face
      {{0, 0, 1}, {0, 0, 2.0f}, 0.1f, true, true},   // the margin widens it
      {{0, 0, 1}, {1.5f, 0, 1}, 0, false, false},    // beside it
      {{1, 0, 0}, {3.5f, 9, 0.5f}, 0, false, true},  // facing +X, height ignored
      {{1, 0, 0}, {0.5f, 0, 3.5f}, 0, false, false},
      {{0, 0, 0}, {0, 0, -3.5f}, 0, false, true},  // a zero direction faces -Z
      {{0, 0, 0}, {0, 0, 3.5f}, 0, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MathHelper::pointInObb(c.dir, c.point, {0, 0, 0}, 2, 4, c.margin, c.pivotIsCenter), c.want)
        << c.dir.ToString() << " " << c.point.ToString() << " margin " << c.margin << " centred " << c.pivotIsCenter;
}

// A signed index is needed because -1 stands for a direction without length.
struct DirCase {
  Vector3 dir;
  int8_t want;
};

TEST(PlaneGeometry, DirectionIndexOfSixteen) {
  // Each index covers 22.5 degrees, so +X at 90 degrees is 4 and -X at 270 is 12. A direction a
  // hair to the left of +Z lies just short of a full turn and must come out as 0, not 16.
  const DirCase cases[] = {
      {{0, 0, 0}, -1},  {{-0.0f, 3, -0.0f}, -1}, {{0, 0, 1}, 0}, {{1, 0, 0}, 4},   {{0, 0, -1}, 8},
      {{-1, 0, 0}, 12}, {{-1E-7f, 0, 1}, 0},     {{1, 0, 1}, 2}, {{-1, 0, 1}, 14}, {{kNaN, 0, 1}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MathHelper::DirToDirIdx(c.dir), c.want) << c.dir.ToString("R");
  // Each index must survive the trip to a vector and back, although the vectors carry small
  // rounding remainders.
  for (int8_t i = 0; i < 16; ++i) EXPECT_EQ(MathHelper::DirToDirIdx(MathHelper::DirIdxToDir(i)), i);
}

TEST(PlaneGeometry, DirectionsOfAnIndex) {
  EXPECT_TRUE(MathHelper::DirIdxToDir(-1).Equals(Vector3::zero()));
  EXPECT_TRUE(MathHelper::DirIdxToDir(0).Equals(Vector3(0, 0, 1)));
  Vector3 right = MathHelper::DirIdxToDir(4);
  EXPECT_EQ(right.x, 1.0f);
  // Just as in RotateVector, the remainder of the single-precision cosine is left in place instead
  // of being snapped to zero.
  EXPECT_NE(right.z, 0.0f);
  EXPECT_NEAR(right.z, 1.9E-7f, 1e-7f);
  Vector3 back = MathHelper::DirIdxToDir(8);
  EXPECT_EQ(back.z, -1.0f);
  EXPECT_NEAR(back.x, 3.9E-7f, 1e-7f);
  // Index 16 is not wrapped to 0: it is turned through 360 degrees, which carries the rounding of
  // a full turn.
  EXPECT_TRUE(MathHelper::DirIdxToDir(16).Equals(MathHelper::RotateVector(Vector3::forward(), 360)));
}

TEST(PlaneGeometry, PointsOnACircle) {
  // Point 1 of 4 is a quarter turn counted from +X towards +Z, so z = 3 + 2 = 5 and x stays near
  // 1.
  Vector3 p = MathHelper::getPointOnCircle({1, 2, 3}, 2, 1, 4);
  EXPECT_EQ(p.x, 1.0f + static_cast<float>(std::cos(6.283185307179586 / 4) * 2.0));
  EXPECT_EQ(p.y, 2.0f);
  EXPECT_EQ(p.z, 5.0f);
  // With zero points the angle is 0 / 0, so x and z become NaN, while the height does not depend
  // on the angle and survives.
  Vector3 none = MathHelper::getPointOnCircle({1, 2, 3}, 2, 0, 0);
  EXPECT_TRUE(std::isnan(none.x));
  EXPECT_TRUE(std::isnan(none.z));
  EXPECT_EQ(none.y, 2.0f);
}

TEST(PlaneGeometry, RandomPointsStayInTheirRange) {
  for (int i = 0; i < 500; ++i) {
    Vector3 on = MathHelper::getRandomPointOnCircle({1, 2, 3}, 4);
    EXPECT_EQ(on.y, 2.0f);
    // Rounding can put a point slightly off the rim, so the distance is compared with a tolerance,
    // here and for the inner points.
    EXPECT_NEAR(MathHelper::CalcDist2D(on, {1, 2, 3}), 4.0f, 1e-5f);
    Vector3 in = MathHelper::getRandomPoint({1, 2, 3}, 4);
    EXPECT_EQ(in.y, 2.0f);
    EXPECT_LE(MathHelper::CalcDist2D(in, {1, 2, 3}), 4.0f + 1e-5f);
  }
}

TEST(PlaneGeometry, GeneratorPointsFollowThePositionedDraws) {
  MersenneTwister rng(77);
  for (int32_t idx : {5, -5, 0, 700}) {
    // The copy starts from the same state, so drawing from it predicts the point without touching
    // rng. The draw at idx sets the angle and the one at idx + 1 the distance, scaled into 2 to
    // 10.
    MersenneTwister copy = rng;
    float f1 = copy.getFloat(idx);
    float f2 = copy.getFloat(idx + 1);
    double alpha = static_cast<double>(f1) * 6.283185307179586;
    float d = (10.0f - 2.0f) * f2 + 2.0f;
    Vector3 want(1 + static_cast<float>(std::cos(alpha) * d), 5, 3 + static_cast<float>(std::sin(alpha) * d));
    EXPECT_TRUE(MathHelper::getRandomPoint(rng, idx, {1, 5, 3}, 10, 2).Equals(want)) << idx;
    // Only the position moved, to where the copy's stands.
    EXPECT_EQ(rng.NextFloat(), copy.NextFloat()) << idx;
  }
  // 5 and -5 share the angle; idx + 1 (6 and -4) picks different distances.
  MersenneTwister a(77), b(77);
  Vector3 p = MathHelper::getRandomPoint(a, 5, {0, 0, 0}, 10, 2);
  Vector3 q = MathHelper::getRandomPoint(b, -5, {0, 0, 0}, 10, 2);
  EXPECT_NEAR(std::atan2(p.z, p.x), std::atan2(q.z, q.x), 1e-5);
  EXPECT_NE(Vector3(p).magnitude(), Vector3(q).magnitude());
}

TEST(PlaneGeometry, GeneratorPointsAtTheIntegerLimits) {
  MersenneTwister rng(3);
  // idx + 1 passes the top of the range at INT_MAX and becomes 0 for -1; the distance must stay
  // between 2 and 10 for these indices too.
  for (int32_t idx : {INT_MAX, INT_MIN, -1}) {
    Vector3 p = MathHelper::getRandomPoint(rng, idx, {0, 0, 0}, 10, 2);
    float dist = MathHelper::CalcDist2D(p, {0, 0, 0});
    EXPECT_GE(dist, 2.0f - 1e-5f) << idx;
    EXPECT_LE(dist, 10.0f + 1e-5f) << idx;
  }
  EXPECT_RAISES(MathHelper::getRandomPoint(static_cast<MersenneTwister*>(nullptr), 1, {0, 0, 0}, 10, 2),
                Sys::NullReferenceException, "Object reference not set to an instance of an object.");
}

}  // namespace
