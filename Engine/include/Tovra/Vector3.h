// A 3D vector of single-precision components, as the engine hands positions and
// directions to the libraries above it and back.
//
//   Tovra::Vector3 up{0, 1, 0};
#pragma once

namespace Tovra {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  // Exact component equality.
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

}  // namespace Tovra
