// A 2D vector of single-precision components, as the widgets use for anchors,
// pivots, positions and sizes.
//
//   Tovra::Vector2 half{0.5f, 0.5f};
//   Tovra::Vector2 size = Tovra::Vector2{3, 4} + Tovra::Vector2{1, 1};   // (4, 5)
#pragma once

namespace Tovra {

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  // Component-wise product.
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  // Exact component equality.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

}  // namespace Tovra
