// The library's single-precision steps must round after each operation. A build
// that fuses a multiply and an add (FMA contraction) rounds once instead, and
// gives another answer on the values below.
#include <gtest/gtest.h>

#include <cmath>

#include "MathLib/Vector3.h"

namespace {

using BraskCoreLib::MathLib::Vector3;

TEST(FloatingPointContraction, SingleStepsRoundAfterTheProduct) {
  // a + (b - a) * t with b - a = t = 1 + 2^-12: the product rounds to 1 + 2^-11
  // (the 2^-24 is a tie to even), so the sum is 2^-11; fused it would be 2^-11 + 2^-24.
  const float a = -1.0f, b = 0x1p-12f, t = 1.0f + 0x1p-12f;
  const float separate = 0x1p-11f;
  ASSERT_NE(std::fma(b - a, t, a), separate);
  EXPECT_EQ(Vector3::LerpUnclamped({a, a, a}, {b, b, b}, t).x, separate);
}

}  // namespace
