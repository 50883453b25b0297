// The host's vector math, reached through the library as game code reaches it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MathLib/Quaternion.h"
#include "MathLib/Vector3.h"
#include "MersenneTwister.h"
#include "Tovra/VectorMath.h"

namespace {

using BraskCoreLib::MathLib::Quaternion;
using BraskCoreLib::MathLib::Vector3;

// SetUp runs before each test of the fixture, so a test finds the operations registered whether it
// runs alone or after others. In one process the registration is therefore repeated and has to
// stand that.
class HostMath : public ::testing::Test {
 protected:
  void SetUp() override { Tovra::VectorMath::RegisterHostOperations(); }
};

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
  // The tolerance is absolute and applies to each component by itself. A NaN component makes its
  // comparison false, so it ends in the failure branch instead of passing unnoticed.
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.ToString("R") << " is not near " << b.ToString("R");
}

// The same rotation (q and -q alike).
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
  // For unit quaternions the dot is the cosine of half the angle between the rotations, and q and
  // -q differ just in its sign, which fabs drops. Inputs must be unit length: a longer one could
  // push the value past the limit without matching.
  float d = std::fabs(Quaternion::Dot(a, b));
  // The test is loose in terms of angle: a dot of 1 - 1e-5 means a half angle of about 0.0045 rad,
  // so rotations up to roughly half a degree apart still pass.
  if (d >= 1.0f - tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.ToString("R") << " and " << b.ToString("R") << " differ (|dot| " << d
                                       << ")";
}

// The same seed gives the same list, so a failing index can be reproduced. Vectors come back with
// mixed lengths, which makes the callers also check that the operations cope with input that is
// not unit length.
std::vector<Vector3> Directions(int count, int32_t seed) {
  MersenneTwister rng(seed);
  std::vector<Vector3> out;
  while (static_cast<int>(out.size()) < count) {
    Vector3 v(rng.Next(-1.0f, 1.0f), rng.Next(-1.0f, 1.0f), rng.Next(-1.0f, 1.0f));
    // Very short draws are thrown away and drawn again, because their direction would be poorly
    // defined. Scaling by 3 keeps the direction and moves the lengths away from 1.
    if (v.magnitude() > 0.1f) out.push_back(v * 3.0f);
  }
  return out;
}

TEST_F(HostMath, QuarterTurnAboutUpTakesForwardToRight) {
  // These lines fix the handedness for the whole suite: a positive quarter turn about +Y takes +Z
  // to +X, about +X takes +Z to -Y, and about +Z takes +X to +Y.
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
  // AxisAngle takes the axis first and the angle in radians, while AngleAxis takes degrees first;
  // 1.5707964 is the same quarter turn as 90.
  EXPECT_TRUE(Near(Quaternion::AxisAngle(Vector3::up(), 1.5707964f) * Vector3::forward(), Vector3::right()));
}

TEST_F(HostMath, FromToRotationMapsFromOntoTo) {
  auto from = Directions(40, 11), to = Directions(40, 12);
  for (size_t i = 0; i < from.size(); ++i) {
    // Neither vector is unit length, so the result may depend on their directions alone. That is
    // why the check below compares normalized vectors.
    Quaternion q = Quaternion::FromToRotation(from[i], to[i]);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * Vector3::Normalize(from[i]), Vector3::Normalize(to[i]))) << i;
  }
  Quaternion set;
  // Equals is used because the member form has to give the same components as the static one, not
  // merely an equivalent rotation with the opposite sign.
  set.SetFromToRotation(Vector3::forward(), Vector3::right());
  EXPECT_TRUE(set.Equals(Quaternion::FromToRotation(Vector3::forward(), Vector3::right())));
}

TEST_F(HostMath, InverseUndoesTheRotation) {
  for (Vector3 axis : Directions(20, 21)) {
    // Taking the angle from the axis itself gives turns of both signs and many sizes, up to about
    // 300 degrees either way, without a second generator.
    Quaternion q = Quaternion::AngleAxis(axis.x * 100, axis);
    // Quaternion multiplication does not commute, so the inverse is tried on both sides.
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity()));
  }
  // Not unit: the conjugate over the squared length.
  Quaternion two(0, 0, 0, 2);
  // The squared length of (0, 0, 0, 2) is 4, so w becomes 2 / 4 = 0.5. A bare conjugate would
  // leave it at 2.
  EXPECT_TRUE(Quaternion::Inverse(two).Equals(Quaternion(0, 0, 0, 0.5f)));
}

TEST_F(HostMath, EulerRoundTripsInsideThePrincipalRanges) {
  MersenneTwister rng(31);
  for (int i = 0; i < 100; ++i) {
    // Pitch stays short of 90 degrees, where yaw and roll stop being separate, and the other two
    // stay short of 180, where rounding could return the same angle with the opposite sign.
    // Outside these ranges the angles need not come back as given.
    Vector3 euler(rng.Next(-89.0f, 89.0f), rng.Next(-179.0f, 179.0f), rng.Next(-179.0f, 179.0f));
    Quaternion q = Quaternion::Euler(euler);
    Vector3 back = q.ToEulerAngles() * 57.29578f;
    EXPECT_TRUE(Near(back, euler, 2e-3f)) << euler.ToString("R");
    // eulerAngles reads the same angles moved into [0, 360).
    Vector3 positive = q.eulerAngles();
    // The angles may differ from the input by whole turns, so the rotation built from them is
    // compared instead of the numbers.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(positive), q));
    for (int32_t c = 0; c < 3; ++c) {
      // The accepted window is one full turn wide but starts slightly below zero, so an angle that
      // rounding leaves just under 0 may stay there instead of jumping to nearly 360.
      EXPECT_GE(positive[c], -0.0057295775f);
      EXPECT_LE(positive[c], 359.99426f);
    }
  }
  EXPECT_NEAR(Quaternion::Euler(0, -90, 0).eulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(HostMath, EulerStraightUpPutsTheWholeTurnInYaw) {
  // At a pitch of 90 degrees yaw and roll turn about the same line, so 30 and 20 cannot be
  // recovered separately. Roll has to come back as exactly 0 and yaw carries what is left, which
  // the rebuilt rotation confirms.
  Quaternion q = Quaternion::Euler(90, 30, 20);
  Vector3 e = q.ToEuler() * 57.29578f;
  // The sine is flat near 90 degrees, so a tiny rounding error in the quaternion moves the angle
  // noticeably; hence the wider tolerance.
  EXPECT_NEAR(e.x, 90.0f, 1e-2f);
  EXPECT_EQ(e.z, 0.0f);
  EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-4f));
}

TEST_F(HostMath, EulerFormsAgree) {
  Vector3 rad(0.3f, -1.2f, 2.0f);
  Quaternion a = Quaternion::EulerRotation(rad), b = Quaternion::EulerAngles(rad.x, rad.y, rad.z);
  EXPECT_TRUE(a.Equals(b));
  EXPECT_TRUE(a.Equals(Quaternion::EulerRotation(rad.x, rad.y, rad.z)));
  EXPECT_TRUE(a.Equals(Quaternion::EulerAngles(rad)));
  Quaternion c, d, e, f, g;
  c.SetEulerRotation(rad);
  d.SetEulerAngles(rad);
  e.SetEulerRotation(rad.x, rad.y, rad.z);
  f.SetEulerAngles(rad.x, rad.y, rad.z);
  // This setter takes degrees while the others take radians. Converting there and back rounds, so
  // g is held to the same rotation, not to identical components.
  g.eulerAngles(rad * 57.29578f);
  for (const Quaternion& q : {c, d, e, f}) EXPECT_TRUE(q.Equals(a));
  EXPECT_TRUE(SameRotation(g, a));
  EXPECT_TRUE(Quaternion::ToEulerAngles(a).Equals(a.ToEuler()));
}

TEST_F(HostMath, LookRotation) {
  // The first argument is where +Z ends up and the second where +Y points; with perpendicular
  // inputs both can be met exactly.
  Quaternion q = Quaternion::LookRotation({1, 0, 0}, {0, 1, 0});
  EXPECT_TRUE(Near(q * Vector3(0, 0, 1), {1, 0, 0}));
  EXPECT_TRUE(Near(q * Vector3(0, 1, 0), {0, 1, 0}));
  for (Vector3 f : Directions(20, 41)) {
    Quaternion look = Quaternion::LookRotation(f);
    EXPECT_TRUE(Near(look * Vector3::forward(), Vector3::Normalize(f)));
    // The up axis leans toward +Y: it has no sideways part.
    EXPECT_NEAR(Vector3::Dot(look * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);
  }
  Quaternion set;
  // The length of 2 must not matter. Facing -Z is a half turn about +Y, for which either sign of
  // the quaternion is a valid answer.
  set.SetLookRotation({0, 0, -2});
  EXPECT_TRUE(SameRotation(set, Quaternion::AngleAxis(180, Vector3::up())));
  set.SetLookRotation({0, 0, 1}, {1, 0, 0});
  EXPECT_TRUE(Near(set * Vector3::up(), Vector3::right()));
}

TEST_F(HostMath, AxisAngleRoundTrips) {
  // An axis of length 2 goes in and a unit axis must come out. ToAngleAxis writes degrees with the
  // angle first, ToAxisAngle writes radians with the axis first, so the argument order tells the
  // units apart.
  Quaternion q = Quaternion::AngleAxis(60, {0, 2, 0});
  float angle = 0;
  Vector3 axis;
  q.ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 60.0f, 1e-4f);
  EXPECT_TRUE(Near(axis, {0, 1, 0}));
  q.ToAxisAngle(axis, angle);
  EXPECT_NEAR(angle, 1.0471976f, 1e-6f);
  Quaternion set;
  set.SetAxisAngle({1, 0, 0}, 0.5f);
  EXPECT_TRUE(set.Equals(Quaternion::AxisAngle({1, 0, 0}, 0.5f)));
}

// Small turns keep their angle and a unit axis: both come from the vector part,
// which single precision holds finely where w is all but 1.
TEST_F(HostMath, AxisAngleRoundTripsSmallAndOrdinaryTurns) {
  const Vector3 axes[] = {Vector3::up(), Vector3::Normalize({1, 2, 3}), Vector3::left(),
                          Vector3::Normalize({-0.3f, 0, 0.8f})};
  // At 0.001 degrees w differs from 1 by about 4e-11, which a single cannot hold, so an angle
  // taken from w would be 0. At 270 degrees w is negative, and the answer must stay 270 about the
  // given axis, not 90 about the opposite one.
  for (float degrees : {0.001f, 0.01f, 0.05f, 0.3f, 1.0f, 10.0f, 60.0f, 90.0f, 179.0f, 270.0f}) {
    for (Vector3 axis : axes) {
      SCOPED_TRACE(::testing::Message() << degrees << " degrees about " << axis.ToString("R"));
      float angle = -1;
      Vector3 back;
      Quaternion::AngleAxis(degrees, axis).ToAngleAxis(angle, back);
      // The tolerance scales with the angle; a fixed one wide enough for 270 degrees would accept
      // 0 for the smallest turn.
      EXPECT_NEAR(angle, degrees, degrees * 1e-5f);
      EXPECT_TRUE(Near(back, axis));
    }
  }
}

TEST_F(HostMath, QuaternionInterpolation) {
  Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  // Unclamped, t = 2 doubles the 90 degree turn to 180, where the clamped form above stops at b.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 1.5f), b));
  Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
  // The plain midpoint of the components has a squared length of about 0.854, so a dot of 1 shows
  // that Lerp normalizes its result.
  EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
  EXPECT_TRUE(SameRotation(mid, Quaternion::AngleAxis(45, Vector3::up())));
  EXPECT_FALSE(SameRotation(Quaternion::LerpUnclamped(a, b, 2.0f), b));
  // The shorter way: -b is the same rotation as b.
  Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
  // Without flipping the sign of one end, the halfway point would lie 135 degrees the other way
  // round instead of at 45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
}

TEST_F(HostMath, QuaternionRotateTowards) {
  Quaternion from = Quaternion::identity(), to = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30)), 30.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500), to));
  // Angle has no sign, so 30 degrees from the start does not show the direction. The next line
  // does: 90 + 30 = 120 from the target means the step went away from it.
  EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, -30)), 30.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(to, Quaternion::RotateTowards(from, to, -30)), 120.0f, 1e-3f);
}

TEST_F(HostMath, VectorSlerpBlendsDirectionAndLength) {
  // Direction and length blend separately: halfway between +X and +Z in direction, and (2 + 4) / 2
  // = 3 in length. A straight blend would give (1, 0, 2).
  Vector3 half = Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
  EXPECT_TRUE(Near(half, Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 3.0f));
  EXPECT_TRUE(Near(Vector3::Slerp({1, 0, 0}, {0, 0, 1}, 3), {0, 0, 1}));
  EXPECT_TRUE(Near(Vector3::SlerpUnclamped({1, 0, 0}, {0, 1, 0}, 2), {-1, 0, 0}));
}

TEST_F(HostMath, VectorRotateTowards) {
  // The two limits work independently: the turn is 0.5 rad out of a quarter turn, and the length
  // grows from 1 by 0.5 towards 3.
  Vector3 r = Vector3::RotateTowards({1, 0, 0}, {0, 0, 3}, 0.5f, 0.5f);
  EXPECT_NEAR(Vector3::AngleBetween(r, {1, 0, 0}), 0.5f, 1e-5f);
  EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
  EXPECT_TRUE(Near(Vector3::RotateTowards({1, 0, 0}, {0, 0, 3}, 10, 10), {0, 0, 3}));
  // Negative deltas turn and lengthen away.
  Vector3 away = Vector3::RotateTowards({1, 0, 0}, {0, 0, 3}, -0.5f, -0.5f);
  EXPECT_NEAR(Vector3::AngleBetween(away, {0, 0, 3}), 1.5707964f + 0.5f, 1e-5f);
  EXPECT_NEAR(away.magnitude(), 0.5f, 1e-5f);
}

TEST_F(HostMath, OrthoNormalizeGivesAnOrthonormalBasis) {
  for (size_t i = 0; i + 2 < 30; i += 3) {
    // The seed is fixed, so every pass rebuilds the same thirty vectors and i picks the next
    // triple of them. OrthoNormalize overwrites n, t and b, while d keeps the originals for the
    // last check.
    auto d = Directions(30, 51);
    Vector3 n = d[i], t = d[i + 1], b = d[i + 2];
    Vector3::OrthoNormalize(n, t, b);
    EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(t.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(b.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(n, t), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(n, b), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(t, b), 0.0f, 1e-5f);
    EXPECT_TRUE(Near(n, Vector3::Normalize(d[i])));
  }
  Vector3 n(0, 2, 0), t(1, 1, 0);
  Vector3::OrthoNormalize(n, t);
  EXPECT_TRUE(Near(n, {0, 1, 0}));
  EXPECT_TRUE(Near(t, {1, 0, 0}));
}

// Each degenerate input gets the answer written in Tovra/VectorMath.h.
TEST_F(HostMath, DegenerateInputs) {
  Quaternion id = Quaternion::identity();
  EXPECT_TRUE(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}).Equals(id));
  // Opposite directions: a half turn about the vertical axis (or +X for vertical ones).
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}), Quaternion(0, 1, 0, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation({0, 1, 0}, {0, -2, 0}), Quaternion(1, 0, 0, 0)));
  EXPECT_TRUE(Quaternion::LookRotation({0, 0, 0}, {0, 1, 0}).Equals(id));
  // Looking along the up vector leaves no sideways axis to build from, and so does a zero up
  // vector below; both fall back to the shortest turn from +Z.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, 3, 0}, {0, 1, 0}),
                           Quaternion::FromToRotation(Vector3::forward(), Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 0}, {0, 0, 0}),
                           Quaternion::FromToRotation(Vector3::forward(), Vector3::right())));
  EXPECT_TRUE(Quaternion::AngleAxis(45, {0, 0, 0}).Equals(id));
  // Starting at -1 shows that the angle is really written, since a rotation without an axis has to
  // answer 0 about +X.
  float angle = -1;
  Vector3 axis;
  id.ToAxisAngle(axis, angle);
  EXPECT_TRUE(axis.Equals(Vector3(1, 0, 0)));
  EXPECT_EQ(angle, 0.0f);
  Quaternion(0, 0, 0, 0).ToAxisAngle(axis, angle);
  EXPECT_EQ(angle, 0.0f);
  // The squared length is zero here, so dividing by it would give NaN; the negated components come
  // back undivided.
  EXPECT_TRUE(Quaternion::Inverse({0, 0, 0, 0}).Equals(Quaternion(-0.0f, -0.0f, -0.0f, 0)));
  // The zero quaternion acts as the identity: a plain blend scaled back to unit length would give
  // 90 degrees, not 45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp({0, 0, 0, 0}, Quaternion::AngleAxis(90, Vector3::up()), 0.5f),
                           Quaternion::AngleAxis(45, Vector3::up())));
  EXPECT_TRUE(Quaternion::Lerp({0, 0, 0, 0}, {0, 0, 0, 0}, 0.5f).Equals(id));
  // Vectors: a zero end blends linearly; opposite ends turn about the vertical axis.
  EXPECT_TRUE(Near(Vector3::Slerp({0, 0, 0}, {4, 0, 0}, 0.25f), {1, 0, 0}));
  // A quarter of the full circle about +Y takes +X to -Z, the same sense of turn as in the first
  // test of this suite.
  EXPECT_TRUE(Near(Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f), {0, 0, -1}));
  EXPECT_TRUE(Near(Vector3::RotateTowards({0, 0, 0}, {4, 0, 0}, 1, 1), {1, 0, 0}));
  EXPECT_TRUE(Near(Vector3::RotateTowards({1, 0, 0}, {-1, 0, 0}, 1.5707964f, 0), {0, 0, -1}));
  Vector3 n(0, 0, 0), t(1, 0, 0), b(0, 0, 0);
  Vector3::OrthoNormalize(n, t, b);
  EXPECT_TRUE(n.Equals(Vector3(0, 0, 1)));
  EXPECT_TRUE(t.Equals(Vector3(1, 0, 0)));
  EXPECT_TRUE(Near(b, Vector3::Cross(n, t)));
  // t2 lies along n2, so nothing remains once its part along n2 is removed, and a substitute
  // perpendicular axis has to be chosen.
  Vector3 n2(0, 0, 2), t2(0, 0, 5);
  Vector3::OrthoNormalize(n2, t2);
  EXPECT_TRUE(Near(t2, Tovra::VectorMath::HalfTurnAxis(Vector3(0, 0, 1))));
  EXPECT_TRUE(Near(t2, {0, 1, 0}));
}

}  // namespace
