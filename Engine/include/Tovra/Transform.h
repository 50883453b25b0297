// Where a scene object stands and which way it faces, in world space (Y up, +Z forward).
// Transforms do not nest: a child's transform is not moved with its parent's.
//
//   auto* t = go->AddComponent<Tovra::Transform>();
//   t->set_position({0, 2, -5});
//   t->LookAt(*target);    // +Z of the object now points at the target
#pragma once

#include "Tovra/Object.h"
#include "Tovra/Quaternion.h"
#include "Tovra/Vector3.h"

namespace Tovra {

class Transform final : public Component {
 public:
  Vector3 position() const { return position_; }
  void set_position(Vector3 p) { position_ = p; }
  Quaternion rotation() const { return rotation_; }
  void set_rotation(Quaternion q) { rotation_ = q; }
  // The object's +Z in world space.
  Vector3 forward() const { return rotation_ * Vector3::forward(); }

  // Turns the object so that its +Z points at `worldPosition`, its +Y toward `worldUp`.
  // A point at the object's own position changes nothing.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

 private:
  Vector3 position_;
  Quaternion rotation_ = Quaternion::identity();
};

}  // namespace Tovra
