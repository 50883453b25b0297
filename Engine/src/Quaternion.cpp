#include "Tovra/Quaternion.h"

#include "Tovra/VectorMath.h"

namespace Tovra {

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  return VectorMath::LookRotation(forward, upwards);
}

Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 axis{q.x, q.y, q.z};
  const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(axis, t);
}

}  // namespace Tovra
