// A cell of a two-dimensional battle grid. The cell (-1, -1) is the invalid one.
//
//   KettaBattleLib::GridPos a(1, 2), b(4, 6);
//   a.getDistSq(b);                                    // 25
//   KettaBattleLib::GridPos::GetNormalizedDir(a, b);   // (1, 1)
//   b.ToString();                                      // "4,6"
//
// Differences, squares and sums wrap in 32 bits; a sign is taken of the wrapped
// difference. There are no equality or arithmetic operators: compare with Equals.
#pragma once

#include <cstdint>
#include <string>

#include "Sys/Object.h"

namespace KettaBattleLib {

struct GridPos {
  int32_t X = 0;
  int32_t Y = 0;

  // (0, 0); an ordinary static that callers could change, not a constant.
  static GridPos Zero;

  constexpr GridPos() = default;
  constexpr GridPos(int32_t x, int32_t y) : X(x), Y(y) {}

  // X and Y are both -1.
  bool IsInvalid() const { return X == -1 && Y == -1; }
  // True for a boxed GridPos with the same X and Y; false for an empty box or
  // any other type.
  bool Equals(const Sys::Object& obj) const;
  // Depends only on X and Y.
  int32_t GetHashCode() const;
  // dx² + dy², wrapping in 32 bits.
  int32_t getDistSq(GridPos pos) const;
  // "X,Y" in decimal by the current culture, e.g. "3,-2".
  std::string ToString() const;
  // The sign (-1, 0 or 1) of each coordinate.
  GridPos getNormalized() const;
  // The signs of e - s, per coordinate, of the wrapped differences.
  static GridPos GetNormalizedDir(GridPos s, GridPos e);
};

inline GridPos GridPos::Zero{0, 0};

}  // namespace KettaBattleLib
