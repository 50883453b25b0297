/*
 * Computes lengths, products, blends, steps and angles of 2D vectors, and their hash and text. Dot
 * products and squared lengths are summed in double and rounded to single once. Stepping and
 * clamping compare squared lengths first and take a root only when the vector has to be rescaled.
 */
#include "MathLib/Vector2.h"

#include <array>
#include <cmath>

#include "MathLib/MathHelper.h"
#include "MathLib/VectorText.h"
#include "Sys/Exception.h"

namespace BraskCoreLib::MathLib {
namespace {

double Wide(float f) { return static_cast<double>(f); }

}  // namespace

void Vector2::Set(float newX, float newY) {
  x = newX;
  y = newY;
}

float Vector2::operator[](int32_t index) const { return const_cast<Vector2&>(*this)[index]; }

float& Vector2::operator[](int32_t index) { return detail::ComponentAt({&x, &y}, index, "Invalid Vector2 index!"); }

bool Vector2::IsNear(Vector2 a, Vector2 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  // False for a NaN difference, so a vector holding NaN or an infinity does not equal even itself.
  return Wide(dx) * dx + Wide(dy) * dy < Wide(kEpsilon * kEpsilon);
}

Vector2 Vector2::Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

void Vector2::Scale(Vector2 scale) {
  x *= scale.x;
  y *= scale.y;
}

float Vector2::Dot(Vector2 lhs, Vector2 rhs) { return static_cast<float>(Wide(lhs.x) * rhs.x + Wide(lhs.y) * rhs.y); }

float Vector2::sqrMagnitude() const { return static_cast<float>(Wide(x) * x + Wide(y) * y); }

float Vector2::magnitude() const { return static_cast<float>(std::sqrt(Wide(x) * x + Wide(y) * y)); }

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

void Vector2::Normalize() {
  // A NaN magnitude fails the comparison below, so such a vector becomes zero.
  float m = magnitude();
  *this = m > kEpsilon ? *this / m : zero();
}

Vector2 Vector2::normalized() const {
  Vector2 copy = *this;
  copy.Normalize();
  return copy;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = t > 1.0f ? 1.0f : (t < 0.0f ? 0.0f : t);
  return LerpUnclamped(a, b, t);
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 d = target - current;
  float q = d.sqrMagnitude();
  // This test must come first: a negative delta skips the next one, and the steps below would then
  // divide by 0. From (0, 0) to (3, 4), q is 25 and m is 5, so a delta of 2 gives (1.2, 1.6) and
  // -2 gives (-1.2, -1.6).
  if (q == 0.0f) return target;
  if (maxDistanceDelta >= 0.0f && Wide(maxDistanceDelta) * maxDistanceDelta >= q) return target;
  float m = MathHelper::Sqrt(q);
  return {current.x + (d.x / m) * maxDistanceDelta, current.y + (d.y / m) * maxDistanceDelta};
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
  // A true mirror image needs a unit normal. (1, -1) on (0, 1) has dot -1, so f is 2 and the
  // result is (1, 1).
  float f = Dot(inNormal, inDirection) * -2.0f;
  return inDirection + inNormal * f;
}

Vector2 Vector2::Perpendicular(Vector2 inDirection) { return {-inDirection.y, inDirection.x}; }

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
  float q = vector.sqrMagnitude();
  if (Wide(maxLength) * maxLength >= q) return vector;
  float m = MathHelper::Sqrt(q);
  return {(vector.x / m) * maxLength, (vector.y / m) * maxLength};
}

Vector2 Vector2::Min(Vector2 lhs, Vector2 rhs) {
  return {MathHelper::Min(lhs.x, rhs.x), MathHelper::Min(lhs.y, rhs.y)};
}

Vector2 Vector2::Max(Vector2 lhs, Vector2 rhs) {
  const std::array<float, 2> xs{lhs.x, rhs.x}, ys{lhs.y, rhs.y};
  return {detail::MaxOf(xs), detail::MaxOf(ys)};
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float a = from.sqrMagnitude(), b = to.sqrMagnitude();
  // In single, two squared lengths of 1E+20 would overflow when multiplied; in double the root is
  // 1E+20, which fits.
  return detail::AngleDegrees(Dot(from, to), static_cast<float>(std::sqrt(Wide(a) * b)));
}

bool Vector2::Equals(const Sys::Object& other) const {
  // Matches the exact type: a boxed Vector3 gives false, although it converts implicitly to
  // Vector2.
  const auto* v = std::any_cast<Vector2>(&other);
  return v != nullptr && Equals(*v);
}

int32_t Vector2::GetHashCode() const { return detail::FloatHash(x) ^ detail::ShiftLeft(detail::FloatHash(y), 2); }

std::string Vector2::ToString() const { return VectorText::Fixed1({x, y}); }

std::string Vector2::ToString(std::string_view format) const { return VectorText::Formatted({x, y}, format); }

}  // namespace BraskCoreLib::MathLib
