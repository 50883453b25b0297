/*
 * Computes 3D steps, spring motion, projections, angles, hash and text on top of the header's
 * inline Dot, Cross and Normalize. Spherical blends, rotation and orthonormalising are handed to
 * the host, with vectors converted to Tovra::Vector3 on the way in and back on the way out.
 * Nothing is kept between calls: SmoothDamp's velocity belongs to the caller, who passes the same
 * variable again at the next step.
 */
#include "MathLib/Vector3.h"

#include <array>
#include <cmath>

#include "MathLib/MathHelper.h"
#include "MathLib/VectorText.h"
#include "Sys/Exception.h"
#include "Tovra/HostBindings.h"
#include "Tovra/VectorMath.h"

namespace BraskCoreLib::MathLib {
namespace {

namespace VM = Tovra::VectorMath;

double Wide(float f) { return static_cast<double>(f); }

}  // namespace

void Vector3::Set(float newX, float newY, float newZ) {
  x = newX;
  y = newY;
  z = newZ;
}

float Vector3::operator[](int32_t index) const { return const_cast<Vector3&>(*this)[index]; }

float& Vector3::operator[](int32_t index) { return detail::ComponentAt({&x, &y, &z}, index, "Invalid Vector3 index!"); }

bool Vector3::IsNear(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return (Wide(dx) * dx + Wide(dy) * dy) + Wide(dz) * dz < Wide(kEpsilon * kEpsilon);
}

Vector3 Vector3::Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

void Vector3::Scale(Vector3 scale) {
  x *= scale.x;
  y *= scale.y;
  z *= scale.z;
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float q = d.sqrMagnitude();
  // Squaring drops the delta's sign, unlike in Vector2::MoveTowards. From the origin to (3, 0, 4),
  // q is 25: a delta of -6 returns target, since 36 >= 25, while -2 gives (-1.2, 0, -1.6).
  if (q == 0.0f || Wide(maxDistanceDelta) * maxDistanceDelta >= q) return target;
  float m = MathHelper::Sqrt(q);
  return {current.x + (d.x / m) * maxDistanceDelta, current.y + (d.y / m) * maxDistanceDelta,
          current.z + (d.z / m) * maxDistanceDelta};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  const std::array<float, 2> candidates{0.0001f, smoothTime};
  float st = detail::MaxOf(candidates);
  float omega = 2.0f / st;
  float x = omega * deltaTime;
  double xd = x;
  // Approximates exp(-x), the decay over this step, by a rational function. With smoothTime 0.5
  // and deltaTime 0.25, omega is 4 and x is 1, so e is 1 / 2.715 = 0.3683, where exp(-1) is
  // 0.3679.
  float e = static_cast<float>(1.0 / (((xd + 1.0) + (Wide(0.48f) * xd) * xd) + ((Wide(0.235f) * xd) * xd) * xd));
  Vector3 change = current - target;
  Vector3 goal = target;
  float maxChange = maxSpeed * st;
  float q = change.sqrMagnitude();
  // Caps the offset the spring works on, and so its speed. The test fails for an infinite
  // maxSpeed, which leaves the offset uncapped, and for q = 0, so m is not 0 below.
  if (maxChange * maxChange < q) {
    float m = MathHelper::Sqrt(q);
    change = (change / m) * maxChange;
  }
  Vector3 shifted = current - change;
  Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  // temp has to be taken from the incoming velocity before this line replaces it. Going from 0 to
  // 10 on one axis, starting at rest, with omega 4, e 0.3683 and no cap: change is -10, temp is
  // -10, the new velocity is 14.73 and output is 10 - 20 * 0.3683 = 2.63.
  currentVelocity = (currentVelocity - omega * temp) * e;
  Vector3 output = shifted + (change + temp) * e;
  Vector3 o = goal - current;
  Vector3 p = output - goal;
  // A positive dot product means output lies beyond goal as seen from current.
  if ((Wide(o.x) * p.x + Wide(o.y) * p.y) + Wide(o.z) * p.z > 0.0) {
    output = goal;
    currentVelocity = (output - goal) / deltaTime;
  }
  return output;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  Tovra::Vector3 ret;
  Tovra::HostOperationOf<VM::Vector3Blend, VM::kVector3Slerp>()(a, b, t, ret);
  return ret;
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  Tovra::Vector3 ret;
  Tovra::HostOperationOf<VM::Vector3Blend, VM::kVector3SlerpUnclamped>()(a, b, t, ret);
  return ret;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  Tovra::Vector3 ret;
  Tovra::HostOperationOf<VM::Vector3RotateTowards, VM::kVector3RotateTowards>()(current, target, maxRadiansDelta,
                                                                                maxMagnitudeDelta, ret);
  return ret;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  // Copies are passed and written back after the call, so the caller's vectors stay untouched if
  // it raises.
  Tovra::Vector3 n = normal, t = tangent;
  Tovra::HostOperationOf<VM::Vector3OrthoNormalize2, VM::kVector3OrthoNormalize2>()(n, t);
  normal = n;
  tangent = t;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
  Tovra::Vector3 n = normal, t = tangent, b = binormal;
  Tovra::HostOperationOf<VM::Vector3OrthoNormalize3, VM::kVector3OrthoNormalize3>()(n, t, b);
  normal = n;
  tangent = t;
  binormal = b;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
  float q = onNormal.sqrMagnitude();
  if (q < MathHelper::Epsilon) return zero();
  float d = Dot(vector, onNormal);
  // Dividing by q means onNormal need not be a unit vector: (2, 3, 4) on (0, 2, 0) has q 4 and d
  // 6, giving (0, 3, 0).
  return {onNormal.x * d / q, onNormal.y * d / q, onNormal.z * d / q};
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  float q = planeNormal.sqrMagnitude();
  if (q < MathHelper::Epsilon) return vector;
  float d = Dot(vector, planeNormal);
  return {vector.x - planeNormal.x * d / q, vector.y - planeNormal.y * d / q, vector.z - planeNormal.z * d / q};
}

Vector3 Vector3::Exclude(Vector3 excludeThis, Vector3 fromThat) { return ProjectOnPlane(fromThat, excludeThis); }

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
  float f = Dot(inNormal, inDirection) * -2.0f;
  return inDirection + inNormal * f;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
  float q = vector.sqrMagnitude();
  if (Wide(maxLength) * maxLength >= q) return vector;
  float m = MathHelper::Sqrt(q);
  return {(vector.x / m) * maxLength, (vector.y / m) * maxLength, (vector.z / m) * maxLength};
}

Vector3 Vector3::Min(Vector3 lhs, Vector3 rhs) {
  return {MathHelper::Min(lhs.x, rhs.x), MathHelper::Min(lhs.y, rhs.y), MathHelper::Min(lhs.z, rhs.z)};
}

Vector3 Vector3::Max(Vector3 lhs, Vector3 rhs) {
  auto max = [](float a, float b) {
    const std::array<float, 2> pair{a, b};
    return detail::MaxOf(pair);
  };
  return {max(lhs.x, rhs.x), max(lhs.y, rhs.y), max(lhs.z, rhs.z)};
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float a = from.sqrMagnitude(), b = to.sqrMagnitude();
  return detail::AngleDegrees(Dot(from, to), MathHelper::Sqrt(a * b));
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float a = Angle(from, to);
  Vector3 c = Cross(from, to);
  float s = Dot(axis, c);
  // NaN fails both comparisons below and would otherwise count as sign 0.
  if (std::isnan(s)) Sys::ThrowSignOfNaN();
  float sign = s < 0.0f ? -1.0f : (s > 0.0f ? 1.0f : 0.0f);
  return a * sign;
}

float Vector3::AngleBetween(Vector3 from, Vector3 to) {
  float d = Dot(Normalize(from), Normalize(to));
  // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos returns
  // NaN.
  double c = d < -1.0f ? -1.0 : (d > 1.0f ? 1.0 : Wide(d));
  return static_cast<float>(std::acos(c));
}

bool Vector3::Equals(const Sys::Object& other) const {
  const auto* v = std::any_cast<Vector3>(&other);
  return v != nullptr && Equals(*v);
}

int32_t Vector3::GetHashCode() const {
  using namespace detail;
  // The different shifts make the hash depend on which component holds which value; with a plain
  // XOR, two equal components would cancel out.
  return FloatHash(x) ^ ShiftLeft(FloatHash(y), 2) ^ ShiftRight(FloatHash(z), 2);
}

std::string Vector3::ToString() const { return VectorText::Fixed1({x, y, z}); }

std::string Vector3::ToString(std::string_view format) const { return VectorText::Formatted({x, y, z}, format); }

}  // namespace BraskCoreLib::MathLib
