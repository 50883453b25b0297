#include "Tovra/Quaternion.h"

#include <cmath>

namespace Tovra {
namespace {

constexpr float kTiny = 1e-12f;

Vector3 Normalised(Vector3 v) {
  const float length = v.magnitude();
  return v * (1.0f / length);
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  if (Vector3::Dot(forward, forward) < kTiny) return identity();
  const Vector3 f = Normalised(forward);
  Vector3 r = Vector3::Cross(upwards, f);
  if (Vector3::Dot(r, r) < kTiny) {
    // Looking along the up direction: any side axis will do.
    const Vector3 other = std::fabs(f.z) < 0.9f ? Vector3::forward() : Vector3(1, 0, 0);
    r = Vector3::Cross(other, f);
  }
  r = Normalised(r);
  const Vector3 u = Vector3::Cross(f, r);
  // The rotation matrix has the columns r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 axis{q.x, q.y, q.z};
  const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(axis, t);
}

}  // namespace Tovra
