// A rotation of four single-precision components (x, y, z, w; w the scalar
// part): a unit quaternion (a·sin(θ/2), cos(θ/2)) turns by θ about the unit axis
// a, so +90° about +Y takes +Z to +X.
//
//   Quaternion turn = Quaternion::Euler(0, 90, 0);
//   Vector3 p = turn * Vector3::forward();          // about (1, 0, 0)
//   float deg = Quaternion::Angle(Quaternion::identity(), turn);   // about 90
//
// The library computes the products, the dot product and the equality on it,
// the angle, normalisation, degree conversions and RotateTowards. The Euler and
// axis-angle conversions, from-to and look rotations, the interpolations and the
// inverse are host operations (Tovra/VectorMath.h, which also gives their
// conventions and their answers to degenerate input): each raises
// Sys::MissingMethodException naming its host operation, and changes nothing,
// while the host supplies none.
//
// `==` is dot > 0.99999899 (so q and -q are not equal); Equals is exact, with
// NaN equal to NaN.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "MathLib/Vector3.h"
#include "Sys/Object.h"
#include "Tovra/Quaternion.h"

namespace BraskCoreLib::MathLib {

struct Quaternion {
  static constexpr float kEpsilon = 1E-06f;

  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Quaternion(const Tovra::Quaternion& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}  // NOLINT: implicit both ways
  constexpr operator Tovra::Quaternion() const { return {x, y, z, w}; }

  // (0, 0, 0, 1).
  static Quaternion identity() { return identityQuaternion; }

  void Set(float newX, float newY, float newZ, float newW);
  // 0 .. 3 are x, y, z, w. Raises Sys::IndexOutOfRangeException "Invalid
  // Quaternion index!" for any other index (a write then changes nothing).
  float operator[](int32_t index) const;
  float& operator[](int32_t index);

  // The Hamilton product, each component in double.
  friend Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) { return Multiply(lhs, rhs); }
  // The rotation applied to a point: the products of the components in single,
  // each result component in double.
  friend Vector3 operator*(const Quaternion& rotation, Vector3 point) { return Rotate(rotation, point); }
  // Dot(lhs, rhs) > 0.99999899, in double.
  friend bool operator==(const Quaternion& lhs, const Quaternion& rhs) { return IsEqualUsingDot(Dot(lhs, rhs)); }

  // ((a.x·b.x + a.y·b.y) + a.z·b.z) + a.w·b.w in double.
  static float Dot(const Quaternion& a, const Quaternion& b);
  // The angle in degrees between two rotations, 0 .. 180; 0 when they are ==.
  static float Angle(const Quaternion& a, const Quaternion& b);

  // q over its length; the identity when the length is below MathHelper::Epsilon.
  static Quaternion Normalize(const Quaternion& q);
  void Normalize();
  Quaternion normalized() const { return Normalize(*this); }

  // Degrees (factor 0.017453292) through the host's Euler conversion.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler);
  // The Euler angles in degrees, each moved by one turn into about [0, 360).
  Vector3 eulerAngles() const;
  // this = Euler(value).
  void eulerAngles(Vector3 value);
  // Radians through the host's Euler conversion.
  static Quaternion EulerRotation(float x, float y, float z);
  static Quaternion EulerRotation(Vector3 euler);
  static Quaternion EulerAngles(float x, float y, float z);
  static Quaternion EulerAngles(Vector3 euler);
  void SetEulerRotation(float x, float y, float z);
  void SetEulerRotation(Vector3 euler);
  void SetEulerAngles(float x, float y, float z);
  void SetEulerAngles(Vector3 euler);
  // The Euler angles in radians, as the host gives them.
  Vector3 ToEuler() const;
  Vector3 ToEulerAngles() const;
  static Vector3 ToEulerAngles(const Quaternion& rotation);

  // Host operation; angle in degrees.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // AngleAxis(angle * 57.29578, axis): angle in radians.
  static Quaternion AxisAngle(Vector3 axis, float angle);
  void SetAxisAngle(Vector3 axis, float angle);
  // The host's axis and angle, the angle in degrees.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // The host's axis and angle, the angle in radians.
  void ToAxisAngle(Vector3& axis, float& angle) const;

  // Host operations.
  static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
  void SetFromToRotation(Vector3 fromDirection, Vector3 toDirection);
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards);
  static Quaternion LookRotation(Vector3 forward) { return LookRotation(forward, Vector3::up()); }
  void SetLookRotation(Vector3 view) { SetLookRotation(view, Vector3::up()); }
  void SetLookRotation(Vector3 view, Vector3 up);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Inverse(const Quaternion& rotation);

  // `to` when the angle between them is 0 (the host is not called); else
  // SlerpUnclamped(from, to, min(maxDegreesDelta / angle, 1)) (NaN counts as 1;
  // a negative delta turns away).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  // Exact per component, NaN equal to NaN and 0 to -0.
  bool Equals(const Quaternion& other) const;
  // False for an empty box or one that holds another type.
  bool Equals(const Sys::Object& other) const;
  int32_t GetHashCode() const;
  // "(x, y, z, w)" with one decimal each, in the current culture.
  std::string ToString() const;
  // "(x, y, z, w)" with each component in `format`, in the invariant culture.
  std::string ToString(std::string_view format) const;

 private:
  static const Quaternion identityQuaternion;

  static Quaternion Multiply(const Quaternion& lhs, const Quaternion& rhs);
  static Vector3 Rotate(const Quaternion& rotation, Vector3 point);
  static bool IsEqualUsingDot(float dot);
  static Vector3 Internal_MakePositive(Vector3 euler);
  static Quaternion Internal_FromEulerRad(Vector3 euler);
  static Vector3 Internal_ToEulerRad(const Quaternion& rotation);
  static void Internal_ToAxisAngleRad(const Quaternion& q, Vector3& axis, float& angle);
};

inline constexpr Quaternion Quaternion::identityQuaternion{0, 0, 0, 1};

// The products are defined here so that callers can inline them.

inline Quaternion Quaternion::Multiply(const Quaternion& l, const Quaternion& r) {
  return {static_cast<float>(
              ((static_cast<double>(l.w) * r.x + static_cast<double>(l.x) * r.w) + static_cast<double>(l.y) * r.z) -
              static_cast<double>(l.z) * r.y),
          static_cast<float>(
              ((static_cast<double>(l.w) * r.y + static_cast<double>(l.y) * r.w) + static_cast<double>(l.z) * r.x) -
              static_cast<double>(l.x) * r.z),
          static_cast<float>(
              ((static_cast<double>(l.w) * r.z + static_cast<double>(l.z) * r.w) + static_cast<double>(l.x) * r.y) -
              static_cast<double>(l.y) * r.x),
          static_cast<float>(
              ((static_cast<double>(l.w) * r.w - static_cast<double>(l.x) * r.x) - static_cast<double>(l.y) * r.y) -
              static_cast<double>(l.z) * r.z)};
}

inline Vector3 Quaternion::Rotate(const Quaternion& q, Vector3 p) {
  float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {static_cast<float>(((1.0 - (static_cast<double>(yy) + zz)) * p.x + (static_cast<double>(xy) - wz) * p.y) +
                             (static_cast<double>(xz) + wy) * p.z),
          static_cast<float>(((static_cast<double>(xy) + wz) * p.x + (1.0 - (static_cast<double>(xx) + zz)) * p.y) +
                             (static_cast<double>(yz) - wx) * p.z),
          static_cast<float>(((static_cast<double>(xz) - wy) * p.x + (static_cast<double>(yz) + wx) * p.y) +
                             (1.0 - (static_cast<double>(xx) + yy)) * p.z)};
}

inline float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
  return static_cast<float>(
      ((static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y) + static_cast<double>(a.z) * b.z) +
      static_cast<double>(a.w) * b.w);
}

}  // namespace BraskCoreLib::MathLib
