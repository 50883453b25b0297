// A rotation as a quaternion of single-precision components (x, y, z, w; w is the
// scalar part), as the engine hands rotations to the libraries above it. A positive
// turn about the vertical axis moves +Z toward +X. A default quaternion is all zeros,
// as a managed default value is; identity() is the rotation of no turn.
//
//   auto q = Tovra::Quaternion::LookRotation({1, 0, 0}, Tovra::Vector3::up());
//   Tovra::Vector3 facing = q * Tovra::Vector3::forward();   // (1, 0, 0)
#pragma once

#include "Tovra/Vector3.h"

namespace Tovra {

struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // The rotation that turns +Z to `forward` and +Y as near to `upwards` as it can
  // (the engine's own look rotation, VectorMath::LookRotation).
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards);

  // `v` rotated by `q`.
  friend Vector3 operator*(Quaternion q, Vector3 v);
  // Exact component equality.
  friend constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

}  // namespace Tovra
