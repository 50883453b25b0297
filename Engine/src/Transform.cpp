#include "Tovra/Transform.h"

namespace Tovra {

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 toward = worldPosition - position_;
  if (toward == Vector3()) return;
  rotation_ = Quaternion::LookRotation(toward, worldUp);
}

}  // namespace Tovra
