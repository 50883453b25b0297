// Builds generators whose next raw draw is a chosen 32-bit word, so the
// conversions can be checked at the extreme raw values.
#pragma once

#include <cstdint>

#include "MersenneTwister.h"

namespace rawdraw {

inline uint32_t Untemper(uint32_t y) {
  y ^= y >> 18;
  y ^= (y << 15) & 0xEFC60000u;
  uint32_t x = y;
  for (int i = 0; i < 5; ++i) x = y ^ ((x << 7) & 0x9D2C5680u);
  y = x;
  for (int i = 0; i < 3; ++i) x = y ^ (x >> 11);
  return x;
}

inline uint32_t Temper(uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

// Seeding sets mt[1] = 1812433253 * (s ^ (s >> 30)) + 1; this inverts that.
inline uint32_t SeedForSecondWord(uint32_t word) {
  const uint32_t a = 1812433253u;
  uint32_t inv = a;
  for (int i = 0; i < 5; ++i) inv *= 2u - a * inv;
  uint32_t mixed = (word - 1u) * inv;
  return mixed ^ (mixed >> 30);
}

// A generator whose next draw returns the raw word u: the seed puts
// untempered u at position 1, and a positioned draw at 0 moves there.
inline MersenneTwister WithNextRaw(uint32_t u) {
  MersenneTwister g(static_cast<int32_t>(SeedForSecondWord(Untemper(u))));
  g.getInt(0);
  return g;
}

}  // namespace rawdraw
