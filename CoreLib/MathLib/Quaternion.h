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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
namespace detail {
// The lanes of one vector in another order (pshufd, which keeps its source, so
// the compiler need not copy it first).
template <int kOrder>
inline __m128 Permute(__m128 v) {
  return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), kOrder));
}
template <int kOrder>
inline __m128d Permute(__m128d v) {
  return _mm_castsi128_pd(_mm_shuffle_epi32(_mm_castpd_si128(v), kOrder));
}
}  // namespace detail
#endif

// The products are defined here so that callers can inline them.

inline Quaternion Quaternion::Multiply(const Quaternion& l, const Quaternion& r) {
#if defined(__SSE2__)
  // Two components to a register, each sum in the order below; a term subtracted
  // is added negated, which rounds the same.
  static_assert(sizeof(Quaternion) == 4 * sizeof(float));
  const __m128 lf = _mm_loadu_ps(&l.x), rf = _mm_loadu_ps(&r.x);
  const __m128d lxy = _mm_cvtps_pd(lf), lzw = _mm_cvtps_pd(_mm_movehl_ps(lf, lf));
  const __m128d rxy = _mm_cvtps_pd(rf), rzw = _mm_cvtps_pd(_mm_movehl_ps(rf, rf));
  const __m128d lw = _mm_unpackhi_pd(lzw, lzw), rw = _mm_unpackhi_pd(rzw, rzw);
  const __m128d lylz = _mm_shuffle_pd(lxy, lzw, 1), lzlx = _mm_shuffle_pd(lzw, lxy, 0);
  const __m128d negateHigh = _mm_set_pd(-0.0, 0.0);
  // x, y: ((lw·r + l·rw) + (ly, lz)·(rz, rx)) - (lz, lx)·(ry, rz)
  __m128d xy = _mm_add_pd(_mm_mul_pd(lw, rxy), _mm_mul_pd(lxy, rw));
  xy = _mm_add_pd(xy, _mm_mul_pd(lylz, _mm_shuffle_pd(rzw, rxy, 0)));
  xy = _mm_sub_pd(xy, _mm_mul_pd(lzlx, _mm_shuffle_pd(rxy, rzw, 1)));
  // z, w: ((lw·(rz, rw) + (lz, -lx)·(rw, rx)) + (lx, -ly)·ry) - (ly, lz)·(rx, rz)
  __m128d zw = _mm_add_pd(_mm_mul_pd(lw, rzw), _mm_mul_pd(_mm_xor_pd(lzlx, negateHigh), _mm_shuffle_pd(rzw, rxy, 1)));
  zw = _mm_add_pd(zw, _mm_mul_pd(_mm_xor_pd(lxy, negateHigh), _mm_unpackhi_pd(rxy, rxy)));
  zw = _mm_sub_pd(zw, _mm_mul_pd(lylz, _mm_unpacklo_pd(rxy, rzw)));
  Quaternion out;
  _mm_storeu_ps(&out.x, _mm_movelh_ps(_mm_cvtpd_ps(xy), _mm_cvtpd_ps(zw)));
  return out;
#else
  const double lx = l.x, ly = l.y, lz = l.z, lw = l.w;
  const double rx = r.x, ry = r.y, rz = r.z, rw = r.w;
  return {static_cast<float>(((lw * rx + lx * rw) + ly * rz) - lz * ry),
          static_cast<float>(((lw * ry + ly * rw) + lz * rx) - lx * rz),
          static_cast<float>(((lw * rz + lz * rw) + lx * ry) - ly * rx),
          static_cast<float>(((lw * rw - lx * rx) - ly * ry) - lz * rz)};
#endif
}

inline Vector3 Quaternion::Rotate(const Quaternion& q, Vector3 p) {
#if defined(__SSE2__)
  // The nine products in single, three vectors of four, laid out so that each half
  // widened to double is an operand of the lane-wise sums below. Where one lane
  // adds a product and the other subtracts it, the second lane's copy is made
  // negative through its doubled factor (-2·z is -(z + z) exactly) and the lanes
  // then share one operation: a - (-b) is a + b exactly. zz is negated the same
  // way, which keeps its doubling a multiplication (a plain doubling becomes an
  // addition, and the adders are the busier units here). The point's terms pair
  // with (px, py) in one operand and (py, px) in the other, so y sums its first
  // two terms the other way round, which rounds the same.
  const __m128 qf = _mm_loadu_ps(&q.x);
  const __m128 twoNegHigh = _mm_setr_ps(2.0f, 2.0f, 2.0f, -2.0f);
  const __m128 yxzz = detail::Permute<_MM_SHUFFLE(2, 2, 0, 1)>(qf);
  const __m128 f1 = _mm_mul_ps(yxzz, _mm_mul_ps(yxzz, _mm_setr_ps(2.0f, 2.0f, -2.0f, -2.0f)));  // yy xx -zz -zz
  const __m128 f2 = _mm_mul_ps(detail::Permute<_MM_SHUFFLE(3, 3, 0, 0)>(qf),
                               _mm_mul_ps(detail::Permute<_MM_SHUFFLE(2, 2, 1, 1)>(qf), twoNegHigh));  // xy xy wz -wz
  const __m128 f3 = _mm_mul_ps(detail::Permute<_MM_SHUFFLE(3, 3, 1, 0)>(qf),
                               _mm_mul_ps(detail::Permute<_MM_SHUFFLE(0, 1, 2, 2)>(qf), twoNegHigh));  // xz yz wy -wx
  const __m128d yyxx = _mm_cvtps_pd(f1), zzzzNeg = _mm_cvtps_pd(_mm_movehl_ps(f1, f1));
  const __m128d xyxy = _mm_cvtps_pd(f2), wzwz = _mm_cvtps_pd(_mm_movehl_ps(f2, f2));
  const __m128d xzyz = _mm_cvtps_pd(f3), wywx = _mm_cvtps_pd(_mm_movehl_ps(f3, f3));
  const __m128d diag = _mm_sub_pd(_mm_set1_pd(1.0), _mm_sub_pd(yyxx, zzzzNeg));  // 1 - (yy + zz), 1 - (xx + zz)
  const __m128d cross = _mm_sub_pd(xyxy, wzwz);                                  // xy - wz, xy + wz
  const __m128d zTerms = _mm_add_pd(xzyz, wywx);                                 // xz + wy, yz - wx
  const __m128d zRow = _mm_sub_pd(xzyz, wywx);                                   // xz - wy, yz + wx
  const double zDiag = 1.0 - (_mm_cvtsd_f64(detail::Permute<_MM_SHUFFLE(3, 2, 3, 2)>(yyxx)) + _mm_cvtsd_f64(yyxx));
  const __m128d pxy = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p.x))));
  const __m128d pyx = detail::Permute<_MM_SHUFFLE(1, 0, 3, 2)>(pxy);
  const __m128d pzz = _mm_cvtps_pd(_mm_set1_ps(p.z));
  const __m128d r01 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(diag, pxy), _mm_mul_pd(cross, pyx)), _mm_mul_pd(zTerms, pzz));
  const __m128d zxy = _mm_mul_pd(zRow, pxy);  // (xz - wy)·px, (yz + wx)·py
  const double r2 =
      (_mm_cvtsd_f64(zxy) + _mm_cvtsd_f64(detail::Permute<_MM_SHUFFLE(3, 2, 3, 2)>(zxy))) + zDiag * _mm_cvtsd_f64(pzz);
  const __m128 r01f = _mm_cvtpd_ps(r01);
  return {_mm_cvtss_f32(r01f), _mm_cvtss_f32(_mm_shuffle_ps(r01f, r01f, 1)), static_cast<float>(r2)};
#else
  float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
  const double xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const double xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const double wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  const double px = p.x, py = p.y, pz = p.z;
  return {static_cast<float>(((1.0 - (yy + zz)) * px + (xy - wz) * py) + (xz + wy) * pz),
          static_cast<float>(((xy + wz) * px + (1.0 - (xx + zz)) * py) + (yz - wx) * pz),
          static_cast<float>(((xz - wy) * px + (yz + wx) * py) + (1.0 - (xx + yy)) * pz)};
#endif
}

inline float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
  return static_cast<float>(
      ((static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y) + static_cast<double>(a.z) * b.z) +
      static_cast<double>(a.w) * b.w);
}

}  // namespace BraskCoreLib::MathLib
