#include "Tovra/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Tovra/HostBindings.h"

namespace Tovra::VectorMath {
namespace {

// Below this length a vector or quaternion counts as zero; within this of ±1 a
// cosine counts as parallel.
constexpr double kTiny = 1e-12;
constexpr double kParallel = 1e-12;

struct D3 {
  double x, y, z;
};
struct DQ {
  double x, y, z, w;
};

D3 Wide(const Vector3& v) { return {v.x, v.y, v.z}; }
DQ Wide(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Narrow(const D3& v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
Quaternion Narrow(const DQ& q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

D3 Add(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 Sub(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 Mul(D3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 Cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(D3 a) { return std::sqrt(Dot(a, a)); }
// `a` at unit length; false (and `a` unchanged) when it is too short to tell a direction.
bool Unit(D3& a) {
  double len = Length(a);
  if (!(len > kTiny)) return false;
  a = Mul(a, 1.0 / len);
  return true;
}

double Dot(DQ a, DQ b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
DQ Mul(DQ a, DQ b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
DQ Scale(DQ a, double s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
DQ Blend(DQ a, double wa, DQ b, double wb) {
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}
constexpr DQ kIdentity{0, 0, 0, 1};
// `q` at unit length; the identity for a zero quaternion.
DQ UnitOrIdentity(DQ q) {
  double n = Dot(q, q);
  if (std::fabs(n - 1.0) < 1e-6) return q;  // unit within single precision: spare the root
  double len = std::sqrt(n);
  return len > kTiny ? Scale(q, 1.0 / len) : kIdentity;
}
DQ FromAxisAngle(D3 unitAxis, double radians) {
  double s = std::sin(radians * 0.5);
  return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5)};
}
D3 WideHalfTurnAxis(D3 dir) {
  D3 axis = Sub(D3{0, 1, 0}, Mul(dir, Dot(dir, D3{0, 1, 0}) / std::max(Dot(dir, dir), kTiny)));
  if (Length(axis) > 1e-6 && Unit(axis)) return axis;
  return {1, 0, 0};
}

DQ FromTo(D3 from, D3 to) {
  if (!Unit(from) || !Unit(to)) return kIdentity;
  double d = Dot(from, to);
  if (d >= 1.0 - kParallel) return kIdentity;
  if (d <= -1.0 + kParallel) {
    D3 axis = WideHalfTurnAxis(from);
    return {axis.x, axis.y, axis.z, 0};
  }
  D3 c = Cross(from, to);
  return UnitOrIdentity(DQ{c.x, c.y, c.z, 1.0 + d});
}

// The rotation whose columns are the images of +X, +Y and +Z.
DQ FromBasis(D3 r, D3 u, D3 f) {
  double trace = r.x + u.y + f.z;
  DQ q;
  if (trace > 0) {
    double s = 0.5 / std::sqrt(trace + 1.0);
    q = {(u.z - f.y) * s, (f.x - r.z) * s, (r.y - u.x) * s, 0.25 / s};
  } else if (r.x > u.y && r.x > f.z) {
    double s = 2.0 * std::sqrt(1.0 + r.x - u.y - f.z);
    q = {0.25 * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    double s = 2.0 * std::sqrt(1.0 + u.y - r.x - f.z);
    q = {(u.x + r.y) / s, 0.25 * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    double s = 2.0 * std::sqrt(1.0 + f.z - r.x - u.y);
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25 * s, (r.y - u.x) / s};
  }
  return UnitOrIdentity(q);
}

DQ Slerp(DQ a, DQ b, double t) {
  a = UnitOrIdentity(a);
  b = UnitOrIdentity(b);
  double d = Dot(a, b);
  if (d < 0) {
    b = Scale(b, -1.0);
    d = -d;
  }
  if (d > 0.9995) return UnitOrIdentity(Blend(a, 1.0 - t, b, t));
  double theta = std::acos(std::min(d, 1.0));
  double s = std::sin(theta);
  return Blend(a, std::sin((1.0 - t) * theta) / s, b, std::sin(t * theta) / s);
}

DQ Lerp(DQ a, DQ b, double t) {
  if (Dot(a, b) < 0) b = Scale(b, -1.0);
  return UnitOrIdentity(Blend(a, 1.0 - t, b, t));
}

double Clamp01(double t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

// `from` turned toward `to` (both unit) by `radians` in their common plane.
D3 TurnToward(D3 from, D3 to, double radians) {
  D3 side = Sub(to, Mul(from, Dot(from, to)));
  if (!Unit(side)) side = Cross(WideHalfTurnAxis(from), from);
  return Add(Mul(from, std::cos(radians)), Mul(side, std::sin(radians)));
}

D3 SlerpVector(D3 a, D3 b, double t) {
  double la = Length(a), lb = Length(b);
  if (!(la > kTiny) || !(lb > kTiny)) return Add(a, Mul(Sub(b, a), t));
  D3 ua = Mul(a, 1.0 / la), ub = Mul(b, 1.0 / lb);
  double theta = std::acos(std::clamp(Dot(ua, ub), -1.0, 1.0));
  return Mul(TurnToward(ua, ub, theta * t), la + (lb - la) * t);
}

void Vector3Slerp(const Vector3& a, const Vector3& b, float t, Vector3& ret) {
  ret = Narrow(SlerpVector(Wide(a), Wide(b), Clamp01(t)));
}
void Vector3SlerpUnclamped(const Vector3& a, const Vector3& b, float t, Vector3& ret) {
  ret = Narrow(SlerpVector(Wide(a), Wide(b), t));
}

void Vector3RotateTowardsImpl(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                              float maxMagnitudeDelta, Vector3& ret) {
  D3 c = Wide(current), g = Wide(target);
  double lc = Length(c), lg = Length(g);
  if (!(lc > kTiny) || !(lg > kTiny)) {
    D3 d = Sub(g, c);
    double dist = Length(d);
    ret = dist <= maxMagnitudeDelta || dist == 0 ? target : Narrow(Add(c, Mul(d, maxMagnitudeDelta / dist)));
    return;
  }
  D3 uc = Mul(c, 1.0 / lc), ug = Mul(g, 1.0 / lg);
  double theta = std::acos(std::clamp(Dot(uc, ug), -1.0, 1.0));
  double turn = std::min(static_cast<double>(maxRadiansDelta), theta);
  double gap = lg - lc;
  // A negative delta lengthens away from the target's length.
  double step = gap > 0 ? maxMagnitudeDelta : (gap < 0 ? -static_cast<double>(maxMagnitudeDelta) : 0.0);
  double len = std::fabs(gap) <= maxMagnitudeDelta ? lg : lc + step;
  ret = Narrow(Mul(TurnToward(uc, ug, turn), len));
}

void Vector3OrthoNormalize2Impl(Vector3& normal, Vector3& tangent) {
  D3 n = Wide(normal);
  if (!Unit(n)) n = {0, 0, 1};
  D3 t = Sub(Wide(tangent), Mul(n, Dot(n, Wide(tangent))));
  if (!Unit(t)) t = WideHalfTurnAxis(n);
  normal = Narrow(n);
  tangent = Narrow(t);
}

void Vector3OrthoNormalize3Impl(Vector3& normal, Vector3& tangent, Vector3& binormal) {
  Vector3OrthoNormalize2Impl(normal, tangent);
  D3 n = Wide(normal), t = Wide(tangent), b = Wide(binormal);
  b = Sub(Sub(b, Mul(n, Dot(n, b))), Mul(t, Dot(t, b)));
  if (!Unit(b)) b = Cross(n, t);
  binormal = Narrow(b);
}

void QuaternionFromToRotation(const Vector3& from, const Vector3& to, Quaternion& ret) {
  ret = Narrow(FromTo(Wide(from), Wide(to)));
}

void QuaternionInverse(const Quaternion& q, Quaternion& ret) {
  DQ w = Wide(q);
  double n = Dot(w, w);
  DQ conjugate{-w.x, -w.y, -w.z, w.w};
  ret = Narrow(n > 0 ? Scale(conjugate, 1.0 / n) : conjugate);
}

void QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t, Quaternion& ret) {
  ret = Narrow(Slerp(Wide(a), Wide(b), Clamp01(t)));
}
void QuaternionSlerpUnclamped(const Quaternion& a, const Quaternion& b, float t, Quaternion& ret) {
  ret = Narrow(Slerp(Wide(a), Wide(b), t));
}
void QuaternionLerp(const Quaternion& a, const Quaternion& b, float t, Quaternion& ret) {
  ret = Narrow(Lerp(Wide(a), Wide(b), Clamp01(t)));
}
void QuaternionLerpUnclamped(const Quaternion& a, const Quaternion& b, float t, Quaternion& ret) {
  ret = Narrow(Lerp(Wide(a), Wide(b), t));
}

void QuaternionFromEulerRad(const Vector3& euler, Quaternion& ret) {
  DQ qx = FromAxisAngle({1, 0, 0}, euler.x);
  DQ qy = FromAxisAngle({0, 1, 0}, euler.y);
  DQ qz = FromAxisAngle({0, 0, 1}, euler.z);
  ret = Narrow(Mul(Mul(qy, qx), qz));
}

void QuaternionToEulerRad(const Quaternion& rotation, Vector3& ret) {
  DQ q = UnitOrIdentity(Wide(rotation));
  // The rotation matrix entries that Ry·Rx·Rz exposes.
  double m12 = 2.0 * (q.y * q.z - q.w * q.x);
  double m10 = 2.0 * (q.x * q.y + q.w * q.z);
  double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
  double m02 = 2.0 * (q.x * q.z + q.w * q.y);
  double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
  double pitch = std::asin(std::clamp(-m12, -1.0, 1.0));
  if (std::fabs(m12) > 1.0 - 1e-9) {
    // Looking straight up or down: yaw and roll turn about the same axis, so
    // the whole turn goes to yaw.
    double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    ret = Narrow(D3{pitch, std::atan2(-m20, m00), 0.0});
    return;
  }
  ret = Narrow(D3{pitch, std::atan2(m02, m22), std::atan2(m10, m11)});
}

void QuaternionToAxisAngleRad(const Quaternion& rotation, Vector3& axis, float& angle) {
  DQ q = UnitOrIdentity(Wide(rotation));
  // Both from the vector part: near no turn, w lies so close to 1 that single
  // precision keeps too little of the angle in it.
  D3 v{q.x, q.y, q.z};
  double s = Length(v);
  if (!(s > 0)) {
    axis = {1, 0, 0};
    angle = 0;
    return;
  }
  axis = Narrow(Mul(v, 1.0 / s));
  angle = static_cast<float>(2.0 * std::atan2(s, q.w));
}

void QuaternionAngleAxisImpl(float angleDegrees, const Vector3& axis, Quaternion& ret) {
  D3 a = Wide(axis);
  if (!Unit(a)) {
    ret = Narrow(kIdentity);
    return;
  }
  ret = Narrow(FromAxisAngle(a, static_cast<double>(angleDegrees) * (std::numbers::pi / 180.0)));
}

void QuaternionLookRotationImpl(const Vector3& forward, const Vector3& upwards, Quaternion& ret) {
  D3 f = Wide(forward);
  if (!Unit(f)) {
    ret = Narrow(kIdentity);
    return;
  }
  D3 r = Cross(Wide(upwards), f);
  if (!(Length(r) > 1e-6) || !Unit(r)) {
    ret = Narrow(FromTo({0, 0, 1}, f));
    return;
  }
  ret = Narrow(FromBasis(r, Cross(f, r), f));
}

}  // namespace

Vector3 HalfTurnAxis(const Vector3& direction) { return Narrow(WideHalfTurnAxis(Wide(direction))); }

Quaternion LookRotation(const Vector3& forward, const Vector3& upwards) {
  Quaternion q;
  QuaternionLookRotationImpl(forward, upwards, q);
  return q;
}

void RegisterHostOperations() {
  HostBindings::Register<Vector3Blend>(kVector3Slerp, &Vector3Slerp);
  HostBindings::Register<Vector3Blend>(kVector3SlerpUnclamped, &Vector3SlerpUnclamped);
  HostBindings::Register<Vector3RotateTowards>(kVector3RotateTowards, &Vector3RotateTowardsImpl);
  HostBindings::Register<Vector3OrthoNormalize2>(kVector3OrthoNormalize2, &Vector3OrthoNormalize2Impl);
  HostBindings::Register<Vector3OrthoNormalize3>(kVector3OrthoNormalize3, &Vector3OrthoNormalize3Impl);
  HostBindings::Register<QuaternionFromVectors>(kQuaternionFromToRotation, &QuaternionFromToRotation);
  HostBindings::Register<QuaternionUnary>(kQuaternionInverse, &QuaternionInverse);
  HostBindings::Register<QuaternionBlend>(kQuaternionSlerp, &QuaternionSlerp);
  HostBindings::Register<QuaternionBlend>(kQuaternionSlerpUnclamped, &QuaternionSlerpUnclamped);
  HostBindings::Register<QuaternionBlend>(kQuaternionLerp, &QuaternionLerp);
  HostBindings::Register<QuaternionBlend>(kQuaternionLerpUnclamped, &QuaternionLerpUnclamped);
  HostBindings::Register<QuaternionFromEuler>(kQuaternionFromEulerRad, &QuaternionFromEulerRad);
  HostBindings::Register<QuaternionToEuler>(kQuaternionToEulerRad, &QuaternionToEulerRad);
  HostBindings::Register<QuaternionToAxisAngle>(kQuaternionToAxisAngleRad, &QuaternionToAxisAngleRad);
  HostBindings::Register<QuaternionAngleAxis>(kQuaternionAngleAxis, &QuaternionAngleAxisImpl);
  HostBindings::Register<QuaternionFromVectors>(kQuaternionLookRotation, &QuaternionLookRotationImpl);
}

}  // namespace Tovra::VectorMath
