#include "Tovra/Random.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace Tovra {
namespace {

std::mt19937& Generator() {
  static auto* generator =
      new std::mt19937(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return *generator;
}

}  // namespace

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
  const std::uint32_t bits = Generator()() >> 8;
  return static_cast<float>(bits) / 16777215.0f;
}

void Random::InitState(int seed) { Generator().seed(static_cast<std::uint32_t>(seed)); }

}  // namespace Tovra
