/*
 * Converts, compares, measures and blends rotations, doing the plain arithmetic itself and handing
 * the rest to host operations selected by name. A host call fills a local host-side value that is
 * converted on return, so a setter assigns *this only once the call has succeeded. The Euler
 * methods share two radian helpers, Internal_FromEulerRad and Internal_ToEulerRad; the degree
 * versions scale before or after them, the radian versions call them directly. RotateTowards
 * builds on Angle, which in turn uses Dot and the tolerance behind ==.
 */
#include "MathLib/Quaternion.h"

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

// The single nearest to pi / 180, one step above MathHelper::Deg2Rad; exchanging the two changes
// results in the last bits.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

bool SameOrBothNaN(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// One of the host's interpolations of two rotations.
template <const char* Name>
Quaternion Blend(const Quaternion& a, const Quaternion& b, float t) {
  // t is passed on as given, so any clamping is up to the operation that Name selects.
  Tovra::Quaternion ret;
  Tovra::HostOperationOf<VM::QuaternionBlend, Name>()(a, b, t, ret);
  return ret;
}

}  // namespace

void Quaternion::Set(float newX, float newY, float newZ, float newW) {
  x = newX;
  y = newY;
  z = newZ;
  w = newW;
}

// Casting const away reuses the index check of the other overload; the component is only read, so
// this is valid for const objects too.
float Quaternion::operator[](int32_t index) const { return const_cast<Quaternion&>(*this)[index]; }

float& Quaternion::operator[](int32_t index) {
  return detail::ComponentAt({&x, &y, &z, &w}, index, "Invalid Quaternion index!");
}

// The test presumes unit quaternions. A zero quaternion is not equal to itself (dot 0), while two
// parallel ones of length 2 pass with a dot of 4.
bool Quaternion::IsEqualUsingDot(float dot) { return Wide(dot) > Wide(1.0f - kEpsilon); }

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = Dot(a, b);
  if (IsEqualUsingDot(d)) return 0.0f;
  // Taking the absolute value makes q and -q, which are the same rotation, 0 degrees apart
  // although == tells them apart. The cap keeps a dot rounded to just below -1 inside the arc
  // cosine's domain. A dot of 0.7071 gives 0.7854 radians, doubled and converted to about 90
  // degrees.
  float m = MathHelper::Min(MathHelper::Abs(d), 1.0f);
  float r = MathHelper::Acos(m);
  return static_cast<float>((Wide(r) * 2.0) * Wide(kRadToDeg));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float m = MathHelper::Sqrt(Dot(q, q));
  // Epsilon is the smallest positive single, so only a length of 0 gets here. That includes
  // components so small that their squares vanish in single, such as 1E-23. A NaN length fails the
  // test and gives NaN components.
  if (m < MathHelper::Epsilon) return identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

void Quaternion::Normalize() { *this = Normalize(*this); }

Vector3 Quaternion::Internal_MakePositive(Vector3 euler) {
  const float negativeFlip = -0.0057295775f;
  const float positiveFlip = 359.99426f;
  for (int32_t i = 0; i < 3; ++i) {
    // The limits lie about 0.0057 degrees inside the turn, so that rounding noise around 0 does
    // not jump to nearly 360: -90 becomes 270, -0.005 stays, and 359.995 becomes about -0.005. At
    // most one turn is added or removed.
    float& c = euler[i];
    if (c < negativeFlip) {
      c += 360.0f;
    } else if (c > positiveFlip) {
      c -= 360.0f;
    }
  }
  return euler;
}

Quaternion Quaternion::Internal_FromEulerRad(Vector3 euler) {
  Tovra::Quaternion ret;
  Tovra::HostOperationOf<VM::QuaternionFromEuler, VM::kQuaternionFromEulerRad>()(euler, ret);
  return ret;
}

Vector3 Quaternion::Internal_ToEulerRad(const Quaternion& rotation) {
  Tovra::Vector3 ret;
  Tovra::HostOperationOf<VM::QuaternionToEuler, VM::kQuaternionToEulerRad>()(rotation, ret);
  return ret;
}

void Quaternion::Internal_ToAxisAngleRad(const Quaternion& q, Vector3& axis, float& angle) {
  // Locals receive the host's answers, so the caller's axis and angle keep their values if the
  // operation raises.
  Tovra::Vector3 hostAxis;
  float hostAngle = 0;
  Tovra::HostOperationOf<VM::QuaternionToAxisAngle, VM::kQuaternionToAxisAngleRad>()(q, hostAxis, hostAngle);
  axis = hostAxis;
  angle = hostAngle;
}

Quaternion Quaternion::Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }

Quaternion Quaternion::Euler(Vector3 euler) { return Internal_FromEulerRad(euler * kDegToRad); }

Vector3 Quaternion::eulerAngles() const { return Internal_MakePositive(Internal_ToEulerRad(*this) * kRadToDeg); }

void Quaternion::eulerAngles(Vector3 value) { *this = Internal_FromEulerRad(value * kDegToRad); }

// From here to ToEulerAngles no factor is applied. Beware the spelling: EulerAngles takes radians,
// while the eulerAngles accessors work in degrees.
Quaternion Quaternion::EulerRotation(float x, float y, float z) { return Internal_FromEulerRad(Vector3(x, y, z)); }
Quaternion Quaternion::EulerRotation(Vector3 euler) { return Internal_FromEulerRad(euler); }
Quaternion Quaternion::EulerAngles(float x, float y, float z) { return Internal_FromEulerRad(Vector3(x, y, z)); }
Quaternion Quaternion::EulerAngles(Vector3 euler) { return Internal_FromEulerRad(euler); }
void Quaternion::SetEulerRotation(float x, float y, float z) { *this = Internal_FromEulerRad(Vector3(x, y, z)); }
void Quaternion::SetEulerRotation(Vector3 euler) { *this = Internal_FromEulerRad(euler); }
void Quaternion::SetEulerAngles(float x, float y, float z) { *this = Internal_FromEulerRad(Vector3(x, y, z)); }
void Quaternion::SetEulerAngles(Vector3 euler) { *this = Internal_FromEulerRad(euler); }
Vector3 Quaternion::ToEuler() const { return Internal_ToEulerRad(*this); }
Vector3 Quaternion::ToEulerAngles() const { return Internal_ToEulerRad(*this); }
Vector3 Quaternion::ToEulerAngles(const Quaternion& rotation) { return Internal_ToEulerRad(rotation); }

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  Tovra::Quaternion ret;
  Tovra::HostOperationOf<VM::QuaternionAngleAxis, VM::kQuaternionAngleAxis>()(angle, axis, ret);
  return ret;
}

Quaternion Quaternion::AxisAngle(Vector3 axis, float angle) { return AngleAxis(angle * kRadToDeg, axis); }

void Quaternion::SetAxisAngle(Vector3 axis, float angle) { *this = AxisAngle(axis, angle); }

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Internal_ToAxisAngleRad(*this, axis, angle);
  // The helper leaves radians in angle, so the scaling has to follow the call.
  angle = angle * kRadToDeg;
}

void Quaternion::ToAxisAngle(Vector3& axis, float& angle) const { Internal_ToAxisAngleRad(*this, axis, angle); }

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
  Tovra::Quaternion ret;
  Tovra::HostOperationOf<VM::QuaternionFromVectors, VM::kQuaternionFromToRotation>()(fromDirection, toDirection, ret);
  return ret;
}

void Quaternion::SetFromToRotation(Vector3 fromDirection, Vector3 toDirection) {
  *this = FromToRotation(fromDirection, toDirection);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  Tovra::Quaternion ret;
  // From-to and look rotations share one signature with two vectors of the same type, so the
  // compiler would not notice swapped arguments or a wrong operation name.
  Tovra::HostOperationOf<VM::QuaternionFromVectors, VM::kQuaternionLookRotation>()(forward, upwards, ret);
  return ret;
}

void Quaternion::SetLookRotation(Vector3 view, Vector3 up) { *this = LookRotation(view, up); }

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return Blend<VM::kQuaternionSlerp>(a, b, t);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  return Blend<VM::kQuaternionSlerpUnclamped>(a, b, t);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return Blend<VM::kQuaternionLerp>(a, b, t);
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  return Blend<VM::kQuaternionLerpUnclamped>(a, b, t);
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
  Tovra::Quaternion ret;
  Tovra::HostOperationOf<VM::QuaternionUnary, VM::kQuaternionInverse>()(rotation, ret);
  return ret;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float a = Angle(from, to);
  // Leaving here avoids dividing by a zero angle. It also covers rotations within the tolerance of
  // ==, which therefore snap to the target.
  if (a == 0.0f) return to;
  float q = maxDegreesDelta / a;
  // Min would pass a NaN first argument through, hence the separate test. A delta of 30 over an
  // angle of 90 gives t = 1/3, and a delta of 120 is capped at 1, so the target is not overshot.
  // Negative values have no lower limit, which is why the unclamped blend is used.
  float t = std::isnan(q) ? 1.0f : MathHelper::Min(q, 1.0f);
  return SlerpUnclamped(from, to, t);
}

bool Quaternion::Equals(const Quaternion& o) const {
  return SameOrBothNaN(x, o.x) && SameOrBothNaN(y, o.y) && SameOrBothNaN(z, o.z) && SameOrBothNaN(w, o.w);
}

bool Quaternion::Equals(const Sys::Object& other) const {
  // The pointer form of any_cast returns null on a type mismatch instead of throwing.
  const auto* q = std::any_cast<Quaternion>(&other);
  return q != nullptr && Equals(*q);
}

int32_t Quaternion::GetHashCode() const {
  using namespace detail;
  // FloatHash merges both zeros and all NaNs, so values that satisfy Equals hash alike. That does
  // not extend to ==, whose tolerance can match values with different hashes. The differing shifts
  // make the order of the components count.
  return FloatHash(x) ^ ShiftLeft(FloatHash(y), 2) ^ ShiftRight(FloatHash(z), 2) ^ ShiftRight(FloatHash(w), 1);
}

std::string Quaternion::ToString() const { return VectorText::Fixed1({x, y, z, w}); }

std::string Quaternion::ToString(std::string_view format) const { return VectorText::Formatted({x, y, z, w}, format); }

}  // namespace BraskCoreLib::MathLib
