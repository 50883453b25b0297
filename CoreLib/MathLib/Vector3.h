// A 3D vector of single-precision components (x, y, z), Y up, +Z forward, with
// products, lengths, interpolation, projection and angle operations.
//
//   Vector3 v(3, 0, 4);
//   float len = v.magnitude();                     // 5
//   Vector3 n = Vector3::Normalize(v);             // (0.6, 0, 0.8)
//   Tovra::Vector3 engine = n;                     // converts both ways
//
// Arithmetic is single precision per component; the steps said to be "in double"
// widen their operands and round to single once. `==` is approximate (squared
// distance below 1E-05 squared); Equals is exact (NaN never equal, 0 equals -0).
// Slerp, SlerpUnclamped, RotateTowards and OrthoNormalize are computed by the host
// (Tovra/VectorMath.h): each raises Sys::MissingMethodException naming its host
// operation, and changes nothing, while the host supplies none.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "Sys/Object.h"
#include "Tovra/Vector3.h"

namespace BraskCoreLib::MathLib {

struct Vector3 {
  static constexpr float kEpsilon = 1E-05f;
  static constexpr float kEpsilonNormalSqrt = 1E-15f;

  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // z = 0.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
  constexpr Vector3(const Tovra::Vector3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit both ways
  constexpr operator Tovra::Vector3() const { return {x, y, z}; }

  static Vector3 zero() { return zeroVector; }
  static Vector3 one() { return oneVector; }
  static Vector3 up() { return upVector; }
  static Vector3 down() { return downVector; }
  static Vector3 left() { return leftVector; }
  static Vector3 right() { return rightVector; }
  static Vector3 forward() { return forwardVector; }
  static Vector3 back() { return backVector; }
  static Vector3 positiveInfinity() { return positiveInfinityVector; }
  static Vector3 negativeInfinity() { return negativeInfinityVector; }
  // A new (0, 0, 1) on each read.
  static Vector3 fwd() { return Vector3(0, 0, 1); }

  void Set(float newX, float newY, float newZ);
  // 0 is x, 1 is y, 2 is z. Raises Sys::IndexOutOfRangeException "Invalid Vector3
  // index!" for any other index (a write then changes nothing).
  float operator[](int32_t index) const;
  float& operator[](int32_t index);

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
  friend Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  // Approximate: ((dx² + dy²) + dz²) < 9.99999943962493E-11, differences in
  // single, the rest in double. A NaN component makes != true.
  friend bool operator==(Vector3 a, Vector3 b) { return IsNear(a, b); }

  // Component products.
  static Vector3 Scale(Vector3 a, Vector3 b);
  void Scale(Vector3 scale);

  // (lhs.x·rhs.x + lhs.y·rhs.y) + lhs.z·rhs.z in double.
  static float Dot(Vector3 lhs, Vector3 rhs);
  // Each component in double.
  static Vector3 Cross(Vector3 lhs, Vector3 rhs);
  // (x² + y²) + z² in double.
  float sqrMagnitude() const;
  static float SqrMagnitude(Vector3 vector) { return vector.sqrMagnitude(); }
  // The root of sqrMagnitude's sum, sum and root in double.
  float magnitude() const;
  static float Magnitude(Vector3 vector) { return vector.magnitude(); }
  // (a - b) in single, then as magnitude.
  static float Distance(Vector3 a, Vector3 b);

  // value / Magnitude(value) when the magnitude exceeds kEpsilon, else zero.
  static Vector3 Normalize(Vector3 value);
  void Normalize();
  Vector3 GetNormalized() const { return Normalize(*this); }

  // a + (b - a) * t with t clamped to [0, 1].
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  // target when within maxDistanceDelta (the delta's sign is not looked at for
  // that test), else one step of maxDistanceDelta toward it: a negative delta
  // that falls short moves away.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // One step of a critically damped spring toward target (a smoothTime that is
  // NaN or below 0.0001 counts as 0.0001); updates currentVelocity. A step that
  // would pass the target lands on it with zero velocity.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
  // Host operations.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
  static void OrthoNormalize(Vector3& normal, Vector3& tangent);
  static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);

  // zero for a normal whose squared length is below MathHelper::Epsilon.
  static Vector3 Project(Vector3 vector, Vector3 onNormal);
  // vector unchanged for a normal whose squared length is below MathHelper::Epsilon.
  static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
  // ProjectOnPlane(fromThat, excludeThis).
  static Vector3 Exclude(Vector3 excludeThis, Vector3 fromThat);
  static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
  // vector unchanged when maxLength² (in double) is at least its squared length.
  static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
  // Per component: rhs.c when lhs.c >= rhs.c, else lhs.c.
  static Vector3 Min(Vector3 lhs, Vector3 rhs);
  // Per component the MathHelper::Max rule over {lhs.c, rhs.c}: ties keep lhs,
  // NaN is ignored, and two -infinities give -3.4028235E+38.
  static Vector3 Max(Vector3 lhs, Vector3 rhs);

  // Unsigned angle in degrees, 0 .. 180; 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to);
  // Angle times the sign of axis . (from × to); 0 for parallel and opposite
  // vectors. Raises Sys::ArithmeticException "Function does not accept floating
  // point Not-a-Number values." when that product is NaN.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // The angle in radians between the normalised vectors; π/2 with a zero vector.
  static float AngleBetween(Vector3 from, Vector3 to);

  // Exact per component.
  bool Equals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
  // False for an empty box or one that holds another type.
  bool Equals(const Sys::Object& other) const;
  int32_t GetHashCode() const;
  // "(x, y, z)" with one decimal each, in the current culture.
  std::string ToString() const;
  // "(x, y, z)" with each component in `format`, in the invariant culture.
  // Raises Sys::FormatException for a format the runtime does not know.
  std::string ToString(std::string_view format) const;

 private:
  static bool IsNear(Vector3 a, Vector3 b);
  static const Vector3 zeroVector;
  static const Vector3 oneVector;
  static const Vector3 upVector;
  static const Vector3 downVector;
  static const Vector3 leftVector;
  static const Vector3 rightVector;
  static const Vector3 forwardVector;
  static const Vector3 backVector;
  static const Vector3 positiveInfinityVector;
  static const Vector3 negativeInfinityVector;
};

inline constexpr Vector3 Vector3::zeroVector{0, 0, 0};
inline constexpr Vector3 Vector3::oneVector{1, 1, 1};
inline constexpr Vector3 Vector3::upVector{0, 1, 0};
inline constexpr Vector3 Vector3::downVector{0, -1, 0};
inline constexpr Vector3 Vector3::leftVector{-1, 0, 0};
inline constexpr Vector3 Vector3::rightVector{1, 0, 0};
inline constexpr Vector3 Vector3::forwardVector{0, 0, 1};
inline constexpr Vector3 Vector3::backVector{0, 0, -1};
inline constexpr Vector3 Vector3::positiveInfinityVector{std::numeric_limits<float>::infinity(),
                                                         std::numeric_limits<float>::infinity(),
                                                         std::numeric_limits<float>::infinity()};
inline constexpr Vector3 Vector3::negativeInfinityVector{-std::numeric_limits<float>::infinity(),
                                                         -std::numeric_limits<float>::infinity(),
                                                         -std::numeric_limits<float>::infinity()};

// The small operations are defined here so that callers can inline them.

inline float Vector3::Dot(Vector3 lhs, Vector3 rhs) {
  return static_cast<float>((static_cast<double>(lhs.x) * rhs.x + static_cast<double>(lhs.y) * rhs.y) +
                            static_cast<double>(lhs.z) * rhs.z);
}

inline Vector3 Vector3::Cross(Vector3 lhs, Vector3 rhs) {
  return {static_cast<float>(static_cast<double>(lhs.y) * rhs.z - static_cast<double>(lhs.z) * rhs.y),
          static_cast<float>(static_cast<double>(lhs.z) * rhs.x - static_cast<double>(lhs.x) * rhs.z),
          static_cast<float>(static_cast<double>(lhs.x) * rhs.y - static_cast<double>(lhs.y) * rhs.x)};
}

inline float Vector3::sqrMagnitude() const { return Dot(*this, *this); }

inline float Vector3::magnitude() const {
  return static_cast<float>(
      std::sqrt((static_cast<double>(x) * x + static_cast<double>(y) * y) + static_cast<double>(z) * z));
}

inline Vector3 Vector3::Normalize(Vector3 value) {
  float m = value.magnitude();
  return m > kEpsilon ? value / m : zero();
}

inline void Vector3::Normalize() { *this = Normalize(*this); }

inline Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

inline Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = t > 1.0f ? 1.0f : (t < 0.0f ? 0.0f : t);
  return LerpUnclamped(a, b, t);
}

}  // namespace BraskCoreLib::MathLib
