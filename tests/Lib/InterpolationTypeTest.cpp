/*
 * Checks the curves that turn a progress v into a shaped value, as timed callbacks use them. The
 * fixed curves run from a table of type, input and expected result, compared exactly; the random
 * ones are checked by reseeding the engine's generator and by their bounds.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "CaseName.h"
#include "GlobalCoroutineManager/InterpolationType.h"
#include "Sys/Reflection.h"
#include "Tovra/Random.h"

namespace {

// One point on one curve. For SmoothStep at 0.25 the result is 3 * 0.0625 - 2 * 0.015625 =
// 0.15625; for CircularStart at 0.5 it is the root of 1 - 0.25, about 0.8660254.
struct CurveCase {
  InterpolationType type;
  float v;
  float expected;
};

// "SmoothStep_at_25": the curve and the progress in hundredths.
void PrintTo(const CurveCase& c, std::ostream* os) {
  *os << Sys::EnumName(c.type) << "_at_" << static_cast<int>(c.v * 100);
}

// The table below also pins two less obvious choices: Square is the square root (0.25 gives 0.5),
// and a value outside the enum, such as 42, returns v unchanged as Linear does.
class InterpolationCurve : public testing::TestWithParam<CurveCase> {};

// Values worked out in single precision (sines and roots rounded once from double).
INSTANTIATE_TEST_SUITE_P(Curves, InterpolationCurve,
                         testing::Values(CurveCase{InterpolationType::Linear, 0.25f, 0.25f},
                                         CurveCase{InterpolationType::SmoothStep, 0.5f, 0.5f},
                                         CurveCase{InterpolationType::SmoothStep, 0.25f, 0.15625f},
                                         CurveCase{InterpolationType::SmootherStep, 0.5f, 0.5f},
                                         CurveCase{InterpolationType::SmootherStep, 0.25f, 0.103515625f},
                                         CurveCase{InterpolationType::Sinerp, 1.0f, 1.0f},
                                         CurveCase{InterpolationType::Sinerp, 0.5f, 0.70710677f},
                                         CurveCase{InterpolationType::Coserp, 1.0f, 1.0f},
                                         CurveCase{InterpolationType::Coserp, 0.0f, 0.0f},
                                         CurveCase{InterpolationType::Square, 0.25f, 0.5f},
                                         CurveCase{InterpolationType::Quadratic, 0.5f, 0.25f},
                                         CurveCase{InterpolationType::Cubic, 0.5f, 0.125f},
                                         CurveCase{InterpolationType::CircularStart, 0.0f, 0.0f},
                                         CurveCase{InterpolationType::CircularStart, 0.5f, 0.8660254f},
                                         CurveCase{InterpolationType::CircularStart, 1.0f, 1.0f},
                                         CurveCase{InterpolationType::CircularEnd, 0.5f, 0.13397461f},
                                         CurveCase{InterpolationType::CircularEnd, 1.0f, 1.0f},
                                         CurveCase{static_cast<InterpolationType>(42), 0.75f, 0.75f}),
                         ketta::test::CaseName());

// The comparison has no tolerance, so rearranging a formula can fail here by a last-bit difference
// even when the mathematics is the same.
TEST_P(InterpolationCurve, GivesTheCurvesValue) {
  EXPECT_EQ(Interpolate(GetParam().type, GetParam().v), GetParam().expected);
}

TEST(InterpolationRandom, RandomCurvesDrawTheEnginesValueAndTheConstrainedOneNeverFallsBelowV) {
  Tovra::Random::InitState(7);
  const float first = Tovra::Random::value();
  // Seeding again with the same number replays the first draw. Equality with it shows that Random
  // takes one plain engine value and ignores the 0.9.
  Tovra::Random::InitState(7);
  EXPECT_EQ(Interpolate(InterpolationType::Random, 0.9f), first);
  // Covers v from 0 to 0.999. The constrained draw has to stay between v and 1, while the plain
  // one may fall anywhere from 0 to 1.
  for (int i = 0; i < 1000; ++i) {
    const float v = static_cast<float>(i) / 1000;
    const float f = Interpolate(InterpolationType::RandomConstrained, v);
    EXPECT_GE(f, v);
    EXPECT_LE(f, 1.0f);
    const float r = Interpolate(InterpolationType::Random, v);
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 1.0f);
  }
}

}  // namespace
