// A 2D vector of single-precision components (x, y), with the same rules as
// Vector3 over its two components, plus component products and a quarter turn.
//
//   Vector2 v(3, 4);
//   Vector2 p = Vector2::Perpendicular(v);   // (-4, 3)
//   Vector3 w = v;                           // (3, 4, 0); and back, dropping z
//   Tovra::Vector2 engine = v;               // converts both ways
//
// `==` is approximate, Equals exact, as for Vector3.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "MathLib/Vector3.h"
#include "Sys/Object.h"
#include "Tovra/Vector2.h"

namespace BraskCoreLib::MathLib {

struct Vector2 {
  static constexpr float kEpsilon = 1E-05f;
  static constexpr float kEpsilonNormalSqrt = 1E-15f;

  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Conversions: from a Vector3 (dropping z) and to one (z = 0); to and from the engine's vector.
  constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}  // NOLINT: implicit both ways
  constexpr operator Vector3() const { return {x, y, 0}; }
  constexpr Vector2(const Tovra::Vector2& v) : x(v.x), y(v.y) {}  // NOLINT: implicit both ways
  constexpr operator Tovra::Vector2() const { return {x, y}; }

  static Vector2 zero() { return zeroVector; }
  static Vector2 one() { return oneVector; }
  static Vector2 up() { return upVector; }
  static Vector2 down() { return downVector; }
  static Vector2 left() { return leftVector; }
  static Vector2 right() { return rightVector; }
  static Vector2 positiveInfinity() { return positiveInfinityVector; }
  static Vector2 negativeInfinity() { return negativeInfinityVector; }

  void Set(float newX, float newY);
  // 0 is x, 1 is y. Raises Sys::IndexOutOfRangeException "Invalid Vector2
  // index!" for any other index (a write then changes nothing).
  float operator[](int32_t index) const;
  float& operator[](int32_t index);

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  // Component by component.
  friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  // Approximate: dx² + dy² < 9.99999943962493E-11, as for Vector3.
  friend bool operator==(Vector2 a, Vector2 b) { return IsNear(a, b); }

  static Vector2 Scale(Vector2 a, Vector2 b);
  void Scale(Vector2 scale);

  // lhs.x·rhs.x + lhs.y·rhs.y in double.
  static float Dot(Vector2 lhs, Vector2 rhs);
  // x² + y² in double.
  float sqrMagnitude() const;
  float SqrMagnitude() const { return sqrMagnitude(); }
  static float SqrMagnitude(Vector2 vector) { return vector.sqrMagnitude(); }
  float magnitude() const;
  static float Distance(Vector2 a, Vector2 b);

  // In place: divided by magnitude when it exceeds kEpsilon, else zero.
  void Normalize();
  Vector2 normalized() const;

  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
  // As Vector3::MoveTowards, except that the "within reach" test is made only
  // for a delta of at least 0, so a negative delta always moves away.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
  // (-y, x): a quarter turn taking +X to +Y.
  static Vector2 Perpendicular(Vector2 inDirection);
  static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
  static Vector2 Min(Vector2 lhs, Vector2 rhs);
  static Vector2 Max(Vector2 lhs, Vector2 rhs);
  // As Vector3::Angle, the denominator's product and root in double.
  static float Angle(Vector2 from, Vector2 to);

  bool Equals(const Vector2& other) const { return x == other.x && y == other.y; }
  bool Equals(const Sys::Object& other) const;
  int32_t GetHashCode() const;
  // "(x, y)" with one decimal each, in the current culture.
  std::string ToString() const;
  // "(x, y)" with each component in `format`, in the invariant culture.
  std::string ToString(std::string_view format) const;

 private:
  static bool IsNear(Vector2 a, Vector2 b);
  static const Vector2 zeroVector;
  static const Vector2 oneVector;
  static const Vector2 upVector;
  static const Vector2 downVector;
  static const Vector2 leftVector;
  static const Vector2 rightVector;
  static const Vector2 positiveInfinityVector;
  static const Vector2 negativeInfinityVector;
};

inline constexpr Vector2 Vector2::zeroVector{0, 0};
inline constexpr Vector2 Vector2::oneVector{1, 1};
inline constexpr Vector2 Vector2::upVector{0, 1};
inline constexpr Vector2 Vector2::downVector{0, -1};
inline constexpr Vector2 Vector2::leftVector{-1, 0};
inline constexpr Vector2 Vector2::rightVector{1, 0};
inline constexpr Vector2 Vector2::positiveInfinityVector{std::numeric_limits<float>::infinity(),
                                                         std::numeric_limits<float>::infinity()};
inline constexpr Vector2 Vector2::negativeInfinityVector{-std::numeric_limits<float>::infinity(),
                                                         -std::numeric_limits<float>::infinity()};

}  // namespace BraskCoreLib::MathLib
