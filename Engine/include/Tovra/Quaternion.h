// A rotation as a quaternion of single-precision components (x, y, z, w; w is
// the scalar part), as the engine hands rotations to the libraries above it.
//
//   Tovra::Quaternion identity{0, 0, 0, 1};
#pragma once

namespace Tovra {

struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  // Exact component equality.
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

}  // namespace Tovra
