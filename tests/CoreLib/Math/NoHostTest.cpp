// No host registers the vector math in this program: every operation that goes
// through it raises the missing-method error naming the host operation, each
// time, and leaves its inputs and targets as they were.
#include <gtest/gtest.h>

#include <string>

#include "ExpectRaises.h"
#include "MathLib/Quaternion.h"
#include "MathLib/Vector3.h"
#include "Sys/Exception.h"

namespace {

using BraskCoreLib::MathLib::Quaternion;
using BraskCoreLib::MathLib::Vector3;

// Builds the full message text, because EXPECT_MISSING compares the wording as well as the
// exception type; the host operation's name is the part that varies.
std::string Missing(const char* name) { return std::string("Method not found: '") + name + "'."; }

// A macro passes the statement on unevaluated, so the call runs inside EXPECT_RAISES, where the
// exception is caught. As a function argument it would raise before the check began.
#define EXPECT_MISSING(statement, name) EXPECT_RAISES(statement, Sys::MissingMethodException, Missing(name))

TEST(NoHost, VectorOperationsRaiseAndChangeNothing) {
  Vector3 a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
  // The second pass shows that a failed lookup leaves nothing behind that would let a later call
  // through or change its message.
  for (int call = 0; call < 2; ++call) {
    EXPECT_MISSING(Vector3::Slerp(a, b, 0.5f), "Tovra.Vector3::Slerp_Injected");
    EXPECT_MISSING(Vector3::SlerpUnclamped(a, b, 0.5f), "Tovra.Vector3::SlerpUnclamped_Injected");
    EXPECT_MISSING(Vector3::RotateTowards(a, b, 1, 1), "Tovra.Vector3::RotateTowards_Injected");
    // OrthoNormalize writes to its arguments, so these calls are the ones that could leave a, b or
    // c half changed; the comparisons after the loop cover that.
    EXPECT_MISSING(Vector3::OrthoNormalize(a, b), "Tovra.Vector3::OrthoNormalize2");
    EXPECT_MISSING(Vector3::OrthoNormalize(a, b, c), "Tovra.Vector3::OrthoNormalize3");
  }
  EXPECT_TRUE(a.Equals(Vector3(1, 2, 3)));
  EXPECT_TRUE(b.Equals(Vector3(4, 5, 6)));
  EXPECT_TRUE(c.Equals(Vector3(7, 8, 9)));
}

TEST(NoHost, QuaternionOperationsRaise) {
  // The two rotations lie half a turn apart, so RotateTowards below has a real distance to cover
  // and cannot return early.
  const Quaternion a(0, 0, 0, 1), b(0, 1, 0, 0);
  const Vector3 v(1, 0, 0);
  EXPECT_MISSING(Quaternion::FromToRotation(v, v), "Tovra.Quaternion::FromToRotation_Injected");
  EXPECT_MISSING(Quaternion::Inverse(a), "Tovra.Quaternion::Inverse_Injected");
  EXPECT_MISSING(Quaternion::Slerp(a, b, 0.5f), "Tovra.Quaternion::Slerp_Injected");
  EXPECT_MISSING(Quaternion::SlerpUnclamped(a, b, 0.5f), "Tovra.Quaternion::SlerpUnclamped_Injected");
  EXPECT_MISSING(Quaternion::Lerp(a, b, 0.5f), "Tovra.Quaternion::Lerp_Injected");
  EXPECT_MISSING(Quaternion::LerpUnclamped(a, b, 0.5f), "Tovra.Quaternion::LerpUnclamped_Injected");
  EXPECT_MISSING(Quaternion::AngleAxis(30, v), "Tovra.Quaternion::AngleAxis_Injected");
  // AxisAngle has no host operation of its own: it goes through the one for AngleAxis, and
  // RotateTowards likewise goes through SlerpUnclamped. The expected name is that of the operation
  // reached, not of the method called.
  EXPECT_MISSING(Quaternion::AxisAngle(v, 1), "Tovra.Quaternion::AngleAxis_Injected");
  EXPECT_MISSING(Quaternion::LookRotation(v), "Tovra.Quaternion::LookRotation_Injected");
  EXPECT_MISSING(Quaternion::LookRotation(v, v), "Tovra.Quaternion::LookRotation_Injected");
  EXPECT_MISSING(Quaternion::RotateTowards(a, b, 10), "Tovra.Quaternion::SlerpUnclamped_Injected");
  // All six forms, in degrees or radians, from a vector or three numbers, end in this one host
  // operation.
  const char* fromEuler = "Tovra.Quaternion::Internal_FromEulerRad_Injected";
  EXPECT_MISSING(Quaternion::Euler(1, 2, 3), fromEuler);
  EXPECT_MISSING(Quaternion::Euler(v), fromEuler);
  EXPECT_MISSING(Quaternion::EulerRotation(1, 2, 3), fromEuler);
  EXPECT_MISSING(Quaternion::EulerRotation(v), fromEuler);
  EXPECT_MISSING(Quaternion::EulerAngles(1, 2, 3), fromEuler);
  EXPECT_MISSING(Quaternion::EulerAngles(v), fromEuler);
  const char* toEuler = "Tovra.Quaternion::Internal_ToEulerRad_Injected";
  EXPECT_MISSING(a.eulerAngles(), toEuler);
  EXPECT_MISSING(a.ToEuler(), toEuler);
  EXPECT_MISSING(a.ToEulerAngles(), toEuler);
  EXPECT_MISSING(Quaternion::ToEulerAngles(a), toEuler);
}

TEST(NoHost, QuaternionTargetsStayAsTheyWere) {
  const Quaternion start(0.1f, 0.2f, 0.3f, 0.9f);
  const Vector3 v(1, 0, 0);
  // One target goes through all the setters in turn. Each must obtain its result before assigning
  // anything, or the single comparison at the end would find a component changed.
  Quaternion q = start;
  EXPECT_MISSING(q.eulerAngles(v), "Tovra.Quaternion::Internal_FromEulerRad_Injected");
  EXPECT_MISSING(q.SetEulerRotation(v), "Tovra.Quaternion::Internal_FromEulerRad_Injected");
  EXPECT_MISSING(q.SetEulerRotation(1, 2, 3), "Tovra.Quaternion::Internal_FromEulerRad_Injected");
  EXPECT_MISSING(q.SetEulerAngles(v), "Tovra.Quaternion::Internal_FromEulerRad_Injected");
  EXPECT_MISSING(q.SetEulerAngles(1, 2, 3), "Tovra.Quaternion::Internal_FromEulerRad_Injected");
  EXPECT_MISSING(q.SetAxisAngle(v, 1), "Tovra.Quaternion::AngleAxis_Injected");
  EXPECT_MISSING(q.SetFromToRotation(v, v), "Tovra.Quaternion::FromToRotation_Injected");
  EXPECT_MISSING(q.SetLookRotation(v), "Tovra.Quaternion::LookRotation_Injected");
  EXPECT_MISSING(q.SetLookRotation(v, v), "Tovra.Quaternion::LookRotation_Injected");
  EXPECT_TRUE(q.Equals(start));
  // The outputs start with recognizable values, so a write made before the host call fails would
  // show. Both forms share one host operation, although their units and argument order differ.
  float angle = 7;
  Vector3 axis(1, 2, 3);
  EXPECT_MISSING(q.ToAngleAxis(angle, axis), "Tovra.Quaternion::Internal_ToAxisAngleRad_Injected");
  EXPECT_MISSING(q.ToAxisAngle(axis, angle), "Tovra.Quaternion::Internal_ToAxisAngleRad_Injected");
  EXPECT_EQ(angle, 7.0f);
  EXPECT_TRUE(axis.Equals(Vector3(1, 2, 3)));
}

TEST(NoHost, RotateTowardsTheSameRotationNeedsNoHost) {
  // There is no angle to cover between a rotation and itself, so the target is returned before the
  // host is needed.
  Quaternion q(0, 0.6f, 0, 0.8f);
  EXPECT_TRUE(Quaternion::RotateTowards(q, q, 10).Equals(q));
  // The dot with the identity is 0.9999995, which counts as the same rotation, although an exact
  // arccosine would still give about 0.11 degrees. The result has to be the target itself and not
  // the start.
  Quaternion near(0, 0, 0, 0.9999995f);
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity(), near, 10).Equals(near));
}

}  // namespace
