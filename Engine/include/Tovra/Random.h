// The engine's uniform random values, from one generator on the main thread.
//
//   Tovra::Random::InitState(42);          // tests: a fixed sequence
//   float u = Tovra::Random::value();      // 0 <= u <= 1
#pragma once

namespace Tovra {

class Random {
 public:
  // A uniform random number from 0 to 1, both included.
  static float value();
  // Restarts the sequence from `seed`; the same seed gives the same values. The
  // generator starts from a seed taken from the clock.
  static void InitState(int seed);
};

}  // namespace Tovra
