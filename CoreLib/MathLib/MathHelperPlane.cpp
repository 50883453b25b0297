// MathHelper's vector, ground plane, direction and random-point functions.
#include <cmath>

#include "MathLib/MathHelper.h"
#include "Sys/Exception.h"

namespace BraskCoreLib::MathLib {
namespace {

double Wide(float f) { return static_cast<double>(f); }

constexpr double kTwoPi = 6.283185307179586;

// The point at angle alpha (radians) and distance d around pos, in its plane.
Vector3 PointAround(Vector3 pos, double alpha, double d) {
  // Angle 0 lies on +X and grows toward +Z, unlike CalcAngle2D and the direction index, which
  // start at +Z. The offset is computed in double and rounded to single before it is added to pos.
  return {pos.x + static_cast<float>(std::cos(alpha) * d), pos.y, pos.z + static_cast<float>(std::sin(alpha) * d)};
}

}  // namespace

Vector3 MathHelper::Cross(Vector3 lhs, Vector3 rhs) { return Vector3::Cross(lhs, rhs); }
float MathHelper::Dot(Vector3 lhs, Vector3 rhs) { return Vector3::Dot(lhs, rhs); }
float MathHelper::Angle(Vector3 from, Vector3 to) { return Vector3::Angle(from, to); }
float MathHelper::Dot2D(Vector3 a, Vector3 b) { return a.x * b.x + a.z * b.z; }

float MathHelper::CalcDist2DSq(Vector3 from, Vector3 to) {
  float dx = from.x - to.x, dz = from.z - to.z;
  return dx * dx + dz * dz;
}

float MathHelper::CalcDist2D(Vector3 from, Vector3 to) { return Sqrt(CalcDist2DSq(from, to)); }

// Comparing squares avoids the root and makes a negative dist act like its absolute value. Exactly
// at dist the answer is false: offsets 3 and 4 with dist 5 compare 25 > 25.
bool MathHelper::IsFarFrom(Vector3 from, Vector3 to, float dist) { return CalcDist2DSq(from, to) > dist * dist; }

bool MathHelper::IsNear2d(Vector3 from, Vector3 to, float dist) {
  float q = Vector3(from.x - to.x, 0.0f, from.z - to.z).sqrMagnitude();
  return dist * dist >= q;
}

float MathHelper::CalcGridDist2D(KettaBattleLib::GridPos from, KettaBattleLib::GridPos to) {
  // A double holds a 32-bit integer exactly, where single would already round above 16777216.
  return static_cast<float>(std::sqrt(static_cast<double>(from.getDistSq(to))));
}

float MathHelper::CalcAngle2D(Vector3 from, Vector3 to) {
  Vector3 a(from.x, 0.0f, from.z), b(to.x, 0.0f, to.z);
  float angle = Vector3::Angle(a, b);
  // Vector3::Angle has no sign, so the vertical part of the cross product supplies it: from +Z to
  // +X it is +1, from +Z to -X it is -1.
  return Vector3::Cross(a, b).y < 0.0f ? -angle : angle;
}

float MathHelper::DirToAngle(Vector3 dir) { return CalcAngle2D(Vector3::forward(), dir); }

Vector2 MathHelper::RotateVector(Vector2 v, float angle) {
  float r = angle * Deg2Rad;
  float s = Sin(r), c = Cos(r);
  // A quarter turn takes (0, 1) to about (1, 0), the second axis toward the first. The 3D overload
  // relies on this sense when it passes z as the second component.
  return {v.y * s + v.x * c, v.y * c - v.x * s};
}

Vector3 MathHelper::RotateVector(Vector3 v, float angle) {
  Vector2 turned = RotateVector(Vector2(v.x, v.z), angle);
  return {turned.x, v.y, turned.y};
}

Vector3 MathHelper::CalcRotatedHeightVector(Vector3 dir, float angle, float height) {
  // The length test includes y, so a vertical dir of ordinary length is not replaced by forward.
  if (dir.sqrMagnitude() < 0.01f) dir = Vector3::forward();
  float planeAngle = CalcAngle2D(Vector3::forward(), dir);
  Vector2 tilted = RotateVector(Vector2(0.0f, height), angle);
  // The lean ends up to the right of dir: with angle 90, height 2 and dir +X, the tilted (2, 0, 0)
  // is turned by 90 to about (0, 0, -2).
  return RotateVector(Vector3(tilted.x, tilted.y, 0.0f), planeAngle);
}

Vector3 MathHelper::Spline(Vector3 start, Vector3 end, Vector3 control, float ratio) {
  float u = 1.0f - ratio;
  // The three weights add up to 1; at ratio 0.5 they are 0.25, 0.5 and 0.25. The ratio is not
  // clamped, so values outside 0 .. 1 extrapolate.
  return (start * (u * u) + ((control + control) * u) * ratio) + end * (ratio * ratio);
}

bool MathHelper::IsInsideCircle(Vector3 circlePos, float circleRad, Vector3 checkPoint) {
  float dx = circlePos.x - checkPoint.x, dz = circlePos.z - checkPoint.z;
  return dx * dx + dz * dz <= circleRad * circleRad;
}

bool MathHelper::IsIntersectingCircle(Vector3 circlePos, float circleRad, Vector3 lineStart, Vector3 lineEnd) {
  return IsInsideCircle(circlePos, circleRad, lineStart) != IsInsideCircle(circlePos, circleRad, lineEnd);
}

float MathHelper::DistanceToLine(const Ray* ray, Vector3 point) {
  if (ray == nullptr) throw Sys::NullReferenceException();
  // The cross product's length is the distance times the direction's length, so this needs a unit
  // direction. For direction (0, 0, 1) and an offset of (3, 0, 7) it is 3.
  return Vector3::Cross(ray->direction(), point - ray->origin()).magnitude();
}

Vector3 MathHelper::ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point) {
  // Length enters twice, in the dot product and in the scaling: a lineVec of length 2 gives four
  // times the offset.
  return linePoint + lineVec * ProjectPointDistanceOnLine(linePoint, lineVec, point);
}

float MathHelper::ProjectPointDistanceOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point) {
  return Vector3::Dot(lineVec, point - linePoint);
}

bool MathHelper::pointInObb(Vector3 ddir, Vector3 my, Vector3 center, float width, float height, float margin,
                            bool pivotIsCenter) {
  Vector3 f(ddir.x, 0.0f, ddir.z);
  f.Normalize();
  double theta = std::acos(Wide(f.x));
  // With this sign cos(theta) is f.x and sin(theta) is -f.z, so along is the offset's dot product
  // with f and across its perpendicular part.
  if (f.z > 0.0f) theta = -theta;
  float dx = my.x - center.x, dz = my.z - center.z;
  double s = std::sin(theta), c = std::cos(theta);
  double along = c * dx - s * dz;
  double across = c * dz + s * dx;
  float alongLow = pivotIsCenter ? height * -0.5f - margin : -margin;
  float alongHigh = pivotIsCenter ? height * 0.5f + margin : height + margin;
  float acrossLow = width * -0.5f - margin, acrossHigh = width * 0.5f + margin;
  return Wide(alongLow) < along && along < Wide(alongHigh) && Wide(acrossLow) < across && across < Wide(acrossHigh);
}

Vector3 MathHelper::DirIdxToDir(int8_t dirIdx) {
  if (dirIdx < 0) return Vector3::zero();
  // The product is an int, and 0.0625 is an exact sixteenth: index 4 gives 1440 * 0.0625 = 90
  // degrees.
  return RotateVector(Vector3::forward(), static_cast<float>(dirIdx * 360) * 0.0625f);
}

int8_t MathHelper::DirToDirIdx(Vector3 dir) {
  if (dir.x == 0.0f && dir.z == 0.0f) return -1;
  float a = CalcAngle2D(Vector3::forward(), dir);
  if (a < 0.0f) a += 360.0f;
  float b = (a / 360.0f) * 16.0f;
  double whole = std::nearbyint(Wide(b));  // ties to even in the default rounding mode
  // Only NaN can fall outside 0 .. 16 here; it converts to 0.
  int32_t idx = std::isnan(whole) ? 0 : static_cast<int32_t>(whole);
  // Angles just short of a full turn round up to 16, which is direction 0 again: 350 degrees gives
  // 15.56, then 16, then 0.
  if (idx > 15) idx = 0;
  return static_cast<int8_t>(idx);
}

Vector3 MathHelper::getRandomPointOnCircle(Vector3 pos, float range) {
  double r = NextRandom();
  return PointAround(pos, r * kTwoPi, range);
}

Vector3 MathHelper::getPointOnCircle(Vector3 pos, float radius, int32_t idx, int32_t total) {
  // Index 0 lies on +X and, for a positive total, higher ones go toward +Z: index 1 of 4 is a
  // quarter turn.
  return PointAround(pos, (kTwoPi / total) * idx, radius);
}

Vector3 MathHelper::getRandomPoint(Vector3 pos, float range) {
  double r1 = NextRandom();
  double r2 = NextRandom();
  double r3 = NextRandom();
  // The first draw sets the angle and the other two the distance, so reordering them changes the
  // points of a given sequence. Draws of 0.5 and 0.5 give 0.75 of range.
  return PointAround(pos, r1 * kTwoPi, (1.0 - r2 * r3) * range);
}

Vector3 MathHelper::getRandomPoint(MersenneTwister* random, int32_t idx, Vector3 pos, float range, float minRadius) {
  if (random == nullptr) throw Sys::NullReferenceException();
  float f1 = random->getFloat(idx);
  // Adding as unsigned avoids signed overflow, which is undefined, when idx is 2147483647.
  auto next = static_cast<int32_t>(static_cast<uint32_t>(idx) + 1u);
  float f2 = random->getFloat(next);
  double alpha = Wide(f1) * kTwoPi;
  // Neighbouring indices share a draw: the one that sets the distance for idx 3 sets the angle for
  // idx 4. With range 10, minRadius 4 and f2 0.5, d is 7.
  float d = (range - minRadius) * f2 + minRadius;
  return PointAround(pos, alpha, d);
}

}  // namespace BraskCoreLib::MathLib
