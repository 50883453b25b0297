// The math library's static functions: constants, scalar helpers (roots and
// trigonometry, degrees, clamping, interpolation, easing), and vector, ground
// plane, direction and random-point helpers.
//
//   float r = MathHelper::DegToRad(90);                       // 90 * 0.017453
//   Vector3 p = MathHelper::RotateVector(Vector3::forward(), 90);  // about (1, 0, 0)
//   int8_t dir = MathHelper::DirToDirIdx(p);                  // 4
//
// Conventions: Y is up, the ground plane is XZ, angles are in degrees unless a
// name says radians, and a positive turn about the vertical axis takes +Z toward
// +X. Arithmetic is single precision step by step in the written order; the
// steps said to be "in double" widen their single operands, compute in double
// and round to single once. Nothing here raises unless said; arithmetic faults
// give infinities or NaN.
//
// The random points draw from one shared generator of doubles in [0, 1) that
// belongs to the main thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "GridPos.h"
#include "MathLib/MathInternal.h"
#include "MathLib/Ray.h"
#include "MathLib/Vector2.h"
#include "MathLib/Vector3.h"
#include "MersenneTwister.h"

namespace BraskCoreLib::MathLib {

class MathHelper {
 public:
  MathHelper() = default;

  // Five significant digits, so DegToRad(180) is 3.14154.
  static constexpr float PIOver180 = 0.017453f;
  static constexpr float PIUnder180 = 57.29578f;
  // One step above the single nearest to pi.
  static constexpr float PI = 3.141593f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  // One step below the single nearest to pi / 180.
  static constexpr float Deg2Rad = 0.01745329f;
  static constexpr float Rad2Deg = 57.29578f;
  // Number of directions of the direction index.
  static constexpr int32_t DirIdxMax = 16;
  // The smallest positive subnormal single (as the flush-to-zero switch is off).
  static constexpr float Epsilon =
      MathInternal::IsFlushToZeroEnabled ? MathInternal::FloatMinNormal : MathInternal::FloatMinDenormal;

  // ---- Scalars ----

  static float Sqrt(float f);
  // The standard functions in double on the widened argument, to single.
  static float Sin(float f);
  static float Cos(float f);
  static float Tan(float f);
  static float Asin(float f);
  static float Acos(float f);
  static float Atan(float f);
  static float Atan2(float y, float x);
  static float Abs(float f);
  // -value for negative values; the most negative value comes back unchanged.
  static int32_t Abs(int32_t value);
  // deg * PIOver180.
  static float DegToRad(float deg);
  // rad * 57.29578.
  static float RadToDeg(float rad);
  // b when a >= b, else a (so Min(2, NaN) is 2 and Min(NaN, 2) is NaN).
  static float Min(float a, float b);
  // a when a < b, else b.
  static int64_t Min(int64_t a, int64_t b);
  static int32_t Min(int32_t a, int32_t b);
  // 0 for an empty array; else the first element, replaced by each later one
  // that is strictly smaller. Raises Sys::NullReferenceException for a null array.
  static float Min(const std::vector<float>* values);
  static float Min(const std::vector<float>& values) { return Min(&values); }
  // The greatest element by strict >, starting from -2147483648 (so an empty
  // array gives -2147483648). Raises Sys::NullReferenceException for a null array.
  static int32_t Max(const std::vector<int32_t>* vals);
  static int32_t Max(const std::vector<int32_t>& vals) { return Max(&vals); }
  // The greatest element by strict >, starting from -3.4028235E+38: an empty
  // array gives -3.4028235E+38 and NaN elements never win. Raises
  // Sys::NullReferenceException for a null array.
  static float Max(const std::vector<float>* vals);
  static float Max(const std::vector<float>& vals) { return Max(&vals); }
  // min when val < min, else max when val > max, else val.
  static float Clamp(float val, float min, float max);
  static int32_t Clamp(int32_t val, int32_t min, int32_t max);
  // 1 when v > 1, else 0 when v < 0, else v (NaN stays NaN).
  static float Clamp01(float v);
  // One turn added below -360, else one turn taken off above 360, then clamped
  // to [min, max]: ClampAngle(725, 0, 360) is 360.
  static float ClampAngle(float angle, float min, float max);
  // (b - a) * Clamp01(t) + a.
  static float Lerp(float a, float b, float t);
  // |f1 - f2| < margin.
  static bool Approximately(float f1, float f2, float margin);
  // val + inc (wrapping in 32 bits), capped at maxVal.
  static int32_t Increase(int32_t val, int32_t inc, int32_t maxVal);
  // (val + inc) mod 256, capped at maxVal: Increase(250, 10, 255) is 4.
  static uint8_t Increase(uint8_t val, uint8_t inc, uint8_t maxVal);
  // 1 when max is 0, else Clamp01(cur / max) in single.
  static float CalcRate(int32_t cur, int32_t max);
  // The position of the first non-zero decimal digit of a number below 1
  // (0.5 gives 1, 0.05 gives 2, 0.01 gives 3 because 0.01 * 10 * 10 is just
  // below 1 in single, 0.99999994); 0 for numbers of at least 1, for numbers
  // up to Epsilon (zero and negatives), and for +infinity and NaN.
  static int32_t getDecimalPointPlaces(float number);
  // Sin(val * 1.5707965).
  static float EaseOut(float val);
  // The bounce curve: four parabolic arcs of factor 7.5625; NaN takes the last.
  static float BounceLogic(float val);

  // ---- Vectors ----

  // As Vector3::Cross, Vector3::Dot and Vector3::Angle.
  static Vector3 Cross(Vector3 lhs, Vector3 rhs);
  static float Dot(Vector3 lhs, Vector3 rhs);
  static float Angle(Vector3 from, Vector3 to);
  // a.x * b.x + a.z * b.z in single.
  static float Dot2D(Vector3 a, Vector3 b);

  // ---- Ground plane (Y ignored unless said) ----

  // dx * dx + dz * dz in single.
  static float CalcDist2DSq(Vector3 from, Vector3 to);
  static float CalcDist2D(Vector3 from, Vector3 to);
  // dx * dx + dz * dz > dist * dist, all single.
  static bool IsFarFrom(Vector3 from, Vector3 to, float dist);
  // dist * dist >= the squared length of (dx, 0, dz) taken as sqrMagnitude.
  static bool IsNear2d(Vector3 from, Vector3 to, float dist);
  // sqrt(dX * dX + dY * dY) of the cells' differences, the integer steps
  // wrapping in 32 bits (a wrapped negative sum gives NaN), the root in double.
  static float CalcGridDist2D(KettaBattleLib::GridPos from, KettaBattleLib::GridPos to);
  // The signed plane angle from `from` to `to` in degrees, [-180, 180], positive
  // toward +X; exactly opposite directions give +180.
  static float CalcAngle2D(Vector3 from, Vector3 to);
  // CalcAngle2D(Vector3::forward(), dir).
  static float DirToAngle(Vector3 dir);
  // v turned by angle degrees (factor Deg2Rad); results are not snapped.
  static Vector2 RotateVector(Vector2 v, float angle);
  // v turned about the vertical axis by angle degrees; y unchanged.
  static Vector3 RotateVector(Vector3 v, float angle);
  // A vector of length height tilted from vertical by angle degrees toward +X,
  // then turned about the vertical axis by the plane angle of dir (a dir whose
  // squared length is below 0.01 counts as forward).
  static Vector3 CalcRotatedHeightVector(Vector3 dir, float angle, float height);
  // The quadratic Bézier point of start, control and end at ratio.
  static Vector3 Spline(Vector3 start, Vector3 end, Vector3 control, float ratio);
  // Whether checkPoint lies within (or on) the circle, in the plane.
  static bool IsInsideCircle(Vector3 circlePos, float circleRad, Vector3 checkPoint);
  // True exactly when one end is inside the circle and the other is not; a
  // segment with both ends outside is never reported, even when it crosses.
  static bool IsIntersectingCircle(Vector3 circlePos, float circleRad, Vector3 lineStart, Vector3 lineEnd);
  // The distance from point to the ray's infinite line. Raises
  // Sys::NullReferenceException for a null ray.
  static float DistanceToLine(const Ray* ray, Vector3 point);
  static float DistanceToLine(const Ray& ray, Vector3 point) { return DistanceToLine(&ray, point); }
  // linePoint + lineVec * ProjectPointDistanceOnLine(...); lineVec is expected
  // to have unit length and is not normalised.
  static Vector3 ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point);
  // lineVec . (point - linePoint): differences in single, the rest in double.
  static float ProjectPointDistanceOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point);
  // Whether `my` lies strictly inside the box facing ddir in the plane: height
  // along ddir (centred on center with pivotIsCenter, else starting there),
  // width across, each side widened by margin. A zero ddir faces -Z.
  static bool pointInObb(Vector3 ddir, Vector3 my, Vector3 center, float width, float height, float margin,
                         bool pivotIsCenter);

  // ---- Directions ----

  // The direction of index dirIdx (16 per turn from +Z toward +X); zero for a
  // negative index; 16 and above keep turning.
  static Vector3 DirIdxToDir(int8_t dirIdx);
  // The index 0 .. 15 of the nearest of the 16 directions; -1 when dir.x and
  // dir.z are both zero.
  static int8_t DirToDirIdx(Vector3 dir);

  // ---- Random points (in the plane of pos; y is pos.y) ----

  // On the circle of radius range around pos; one draw from the shared generator.
  static Vector3 getRandomPointOnCircle(Vector3 pos, float range);
  // Point idx of total spaced evenly on the circle; a total of 0 gives NaN x and z.
  static Vector3 getPointOnCircle(Vector3 pos, float radius, int32_t idx, int32_t total);
  // Within range of pos, the distance skewed toward range; three draws.
  static Vector3 getRandomPoint(Vector3 pos, float range);
  // At a distance between minRadius and range, chosen by idx from the
  // generator's state: its positioned draws getFloat(idx) and getFloat(idx + 1)
  // (idx + 1 wraps in 32 bits). Only the generator's position changes. Raises
  // Sys::NullReferenceException for a null generator, touching nothing.
  static Vector3 getRandomPoint(MersenneTwister* random, int32_t idx, Vector3 pos, float range, float minRadius);
  static Vector3 getRandomPoint(MersenneTwister& random, int32_t idx, Vector3 pos, float range, float minRadius) {
    return getRandomPoint(&random, idx, pos, range, minRadius);
  }

 private:
  static constexpr float pi2 = 6.2831855f;
  // One uniform draw in [0, 1) from the shared generator.
  static double NextRandom();
};

namespace detail {
// The component at `index` of a value's components in order; raises
// Sys::IndexOutOfRangeException with `message` for any other index.
float& ComponentAt(std::initializer_list<float*> components, int32_t index, const char* message);
// The MathHelper::Max rule over a few values, without an array.
float MaxOf(std::span<const float> vals);
// The unsigned angle in degrees from a dot product and the product of the two
// lengths: 0 when that product is below 1E-15, else the arc cosine of the
// clamped quotient (NaN stays NaN) times 57.29578.
float AngleDegrees(float dot, float lengths);
// The 32-bit pattern of f for hashing: 0 for either zero, +infinity's for any NaN.
int32_t FloatHash(float f);
// Signed shifts of hashes: << through unsigned, >> arithmetic.
inline int32_t ShiftLeft(int32_t v, int n) { return static_cast<int32_t>(static_cast<uint32_t>(v) << n); }
inline int32_t ShiftRight(int32_t v, int n) { return v >> n; }
}  // namespace detail

}  // namespace BraskCoreLib::MathLib
