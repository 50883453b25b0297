/*
 * Holds the generator to the standard 32-bit Mersenne Twister sequence and checks how each kind of
 * draw is derived from a raw word. Sequence tests run it in step with std::mt19937 or with a
 * second generator of the same seed, so both sides must consume the same number of draws. Edge
 * tests instead force the next raw word through the rawdraw helper and compare the exact result.
 * The rest covers reseeding, seeding from the clock, the shared instance and draws that read a
 * chosen position in the state.
 */
#include "MersenneTwister.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "ExpectRaises.h"
#include "RawDraw.h"
#include "Sys/DateTime.h"
#include "Sys/Exception.h"

namespace {

const char* const kNullRef = "Object reference not set to an instance of an object.";

// Next() is the raw word shifted right by one; NextDouble() the raw word times
// 2^-32, so this recovers the whole raw word.
uint32_t Raw(MersenneTwister& g) { return static_cast<uint32_t>(g.NextDouble() * 4294967296.0); }

TEST(MersenneTwister, MatchesStdMt19937ForSeeds) {
  // Negative seeds count as their unsigned bit pattern, so -1 seeds like 4294967295. The 2000
  // draws pass through more than three full states of 624 words.
  for (int32_t seed : {5489, 0, 1, -1, INT_MIN, INT_MAX, 19650218}) {
    MersenneTwister g(seed);
    std::mt19937 ref(static_cast<uint32_t>(seed));
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(Raw(g), ref()) << "seed " << seed << " draw " << i;
    EXPECT_EQ(g.Seed(), seed);
  }
}

TEST(MersenneTwister, NextIsRawShiftedRight) {
  MersenneTwister g(5489);
  // Without an argument std::mt19937 uses its default seed 5489, the same as g.
  std::mt19937 ref;
  for (int i = 0; i < 10000; ++i) {
    uint32_t u = ref();
    ASSERT_EQ(g.Next(), static_cast<int32_t>(u >> 1));
    if (i == 9999) {
      EXPECT_EQ(u, 4123659995u);  // the standard's check value
    }
  }
}

// The published test output of the reference implementation for array seeding.
TEST(MersenneTwister, ArraySeedingMatchesPublishedOutput) {
  const std::vector<int32_t> key = {0x123, 0x234, 0x345, 0x456};
  const uint32_t expected[] = {1067595299u, 955945823u,  477289528u, 4107218783u, 4228976476u,
                               3344332714u, 3355579695u, 227628506u, 810200273u,  2591290167u};
  MersenneTwister byCtor(key);
  // Seeded and then reseeded, to show that nothing of the first seed survives in the sequence.
  MersenneTwister reseeded(7);
  reseeded.Initialize(key);
  for (uint32_t want : expected) {
    EXPECT_EQ(Raw(byCtor), want);
    EXPECT_EQ(Raw(reseeded), want);
  }
  // The reference's real-number section follows its first 1000 integers.
  for (int i = 10; i < 1000; ++i) Raw(byCtor);
  const double reals[] = {0.76275443, 0.99000644, 0.98670464, 0.10143112, 0.27933125};
  // The expected values have eight decimals, so they may be off by half a unit of the last one,
  // which is 5e-9.
  for (double want : reals) EXPECT_NEAR(byCtor.NextDouble(), want, 5e-9);
}

TEST(MersenneTwister, ArraySeedingSetsSeedToFixedValue) {
  MersenneTwister g(std::vector<int32_t>{-1});
  // After array seeding Seed() reports this constant whatever the key was, so the value cannot be
  // used to recreate the sequence.
  EXPECT_EQ(g.Seed(), 19650218);
  g.Initialize(42);
  EXPECT_EQ(g.Seed(), 42);
  g.Initialize(std::vector<int32_t>(1000, 3));  // a key longer than the state
  EXPECT_EQ(g.Seed(), 19650218);
}

TEST(MersenneTwister, ArraySeedingFailures) {
  // A null key and an empty key fail with different exceptions, and the constructor and Initialize
  // must agree on both.
  const std::vector<int32_t>* missing = nullptr;
  EXPECT_RAISES(MersenneTwister{missing}, Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(MersenneTwister{std::vector<int32_t>{}}, Sys::IndexOutOfRangeException,
                "Index was outside the bounds of the array.");
  MersenneTwister g(1);
  EXPECT_RAISES(g.Initialize(missing), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(g.Initialize(std::vector<int32_t>{}), Sys::IndexOutOfRangeException,
                "Index was outside the bounds of the array.");
}

TEST(MersenneTwister, ReseedRestartsSequence) {
  MersenneTwister a(99), b(1);
  // 700 draws go past the 624 words of one state, so a is reseeded in the middle of its second
  // state while b has not drawn at all. The comparison below crosses the same boundary.
  for (int i = 0; i < 700; ++i) a.Next();
  a.Initialize(99);
  b.Initialize(99);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(a.Next(), b.Next());
}

TEST(MersenneTwister, DefaultSeedIsTheCurrentMillisecond) {
  Sys::ManualClock clock(Sys::DateTime(2026, 3, 4, 5, 6, 7, 437, Sys::DateTimeKind::Utc));
  // Declared after the clock, so it is destroyed before the clock it refers to.
  Sys::ClockScope scope(clock);
  MersenneTwister g;
  EXPECT_EQ(g.Seed(), 437);
  MersenneTwister ref(437);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g.Next(), ref.Next());
  // Only the millisecond part of the time becomes the seed: 437 + 600 = 1037 leaves 37, and 37 +
  // 963 = 1000 leaves 0. Default seeds thus lie between 0 and 999.
  clock.Advance(Sys::TimeSpan::FromMilliseconds(600));
  g.Initialize();
  EXPECT_EQ(g.Seed(), 37);
  clock.Advance(Sys::TimeSpan::FromMilliseconds(963));
  EXPECT_EQ(MersenneTwister().Seed(), 0);
}

TEST(MersenneTwister, RawDrawHelperForcesWord) {
  // The tests of extreme draws rely on this helper, so it is checked on its own: untempering must
  // undo tempering, and the forced word must come out as the next raw draw.
  for (uint32_t u : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0xDEADBEEFu}) {
    EXPECT_EQ(rawdraw::Untemper(rawdraw::Temper(u)), u);
    MersenneTwister g = rawdraw::WithNextRaw(u);
    EXPECT_EQ(Raw(g), u);
  }
}

// The bounds may come in either order. The result lies from the smaller one up to, but not
// including, the larger one, and equal bounds give that bound.
struct IntRangeCase {
  int32_t min, max;
  uint32_t u;
  int32_t want;
};

TEST(MersenneTwister, IntRangeAtBoundsAndExtremeDraws) {
  // The offset is floor(span * u / 2^32), added to the smaller bound. For {7, 3} with the largest
  // word this is floor(3.999...) = 3, and 3 + 3 = 6. For {-5, 5} with 0x7FFFFFFF it is
  // floor(4.999...) = 4, and -5 + 4 = -1.
  const IntRangeCase cases[] = {
      {5, 5, 0xFFFFFFFFu, 5},
      {7, 3, 0u, 3},
      {7, 3, 0xFFFFFFFFu, 6},
      {0, 0, 0xFFFFFFFFu, 0},
      {0, -4, 0u, -4},
      {0, -4, 0xFFFFFFFFu, -1},
      {-5, 5, 0u, -5},
      {-5, 5, 0x7FFFFFFFu, -1},  // just below the middle: rounds down, not toward zero
      {-5, 5, 0xFFFFFFFFu, 4},
      // Beyond 2^21 adding lo before flooring would round up to hi itself.
      {1 << 30, (1 << 30) + 1, 0xFFFFFFFFu, 1 << 30},
      {INT_MAX - 1, INT_MAX, 0xFFFFFFFFu, INT_MAX - 1},
      {INT_MIN, INT_MIN + 1, 0xFFFFFFFFu, INT_MIN},
      {0, INT_MAX, 0xFFFFFFFFu, INT_MAX - 1},
      {INT_MIN, 0, 0u, INT_MIN},
      {INT_MIN, 0, 0xFFFFFFFFu, -1},
      // A span of 2^32 - 1 does not fit the signed width; it still stays in range.
      {INT_MIN, INT_MAX, 0u, INT_MIN},
      {INT_MIN, INT_MAX, 0xFFFFFFFFu, INT_MAX - 1},
  };
  for (const auto& c : cases) {
    MersenneTwister g = rawdraw::WithNextRaw(c.u);
    EXPECT_EQ(g.Next(c.min, c.max), c.want) << c.min << ".." << c.max << " u=" << c.u;
  }
  MersenneTwister g = rawdraw::WithNextRaw(0xFFFFFFFFu);
  // A bound of 0 leaves an empty range, which gives 0 even for the largest word.
  EXPECT_EQ(g.Next(0), 0);
}

struct LongRangeCase {
  int64_t min, max;
  uint32_t u;
  int64_t want;
};

TEST(MersenneTwister, LongRangeAtBoundsAndExtremeDraws) {
  // Near 2^62 neighbouring doubles are 1024 apart, so big + 1 has no double of its own. The offset
  // has to be added to the bound in integers.
  const int64_t big = int64_t{1} << 62;
  const LongRangeCase cases[] = {
      {9, 9, 0xFFFFFFFFu, 9},
      {10, -10, 0u, -10},
      {10, -10, 0xFFFFFFFFu, 9},
      {big, big + 1, 0xFFFFFFFFu, big},
      // The lower bound is not a double: it must not be rounded below itself.
      {INT64_MIN + 1, INT64_MIN + 3, 0u, INT64_MIN + 1},
      {INT64_MAX - 2, INT64_MAX, 0xFFFFFFFFu, INT64_MAX - 1},
      {INT64_MIN, INT64_MAX, 0u, INT64_MIN},
  };
  for (const auto& c : cases) {
    MersenneTwister g = rawdraw::WithNextRaw(c.u);
    EXPECT_EQ(g.Next(c.min, c.max), c.want) << c.min << ".." << c.max << " u=" << c.u;
  }
  // A span of 2^64 - 1 does not fit the signed width; it still stays in range.
  MersenneTwister g = rawdraw::WithNextRaw(0xFFFFFFFFu);
  int64_t got = g.Next(INT64_MIN, INT64_MAX);
  EXPECT_LT(got, INT64_MAX);
  // One step of the raw word moves the result by 2^32 here. The largest word gives INT64_MIN +
  // 2^64 - 2^32, which is INT64_MAX + 1 - 2^32 and so lies above this limit.
  EXPECT_GT(got, INT64_MAX - (int64_t{1} << 33));
}

// For bounds well inside 2^21 the integer form gives what flooring the whole
// double sum gives.
TEST(MersenneTwister, IntRangeAgreesWithDoubleFormulaForSmallBounds) {
  // The bounds come from a generator of their own, so that draws and mirror, which share a seed,
  // stay in step.
  MersenneTwister bounds(2024), draws(77), mirror(77);
  for (int i = 0; i < 20000; ++i) {
    int32_t a = bounds.Next(-(1 << 20), 1 << 20);
    int32_t b = bounds.Next(-(1 << 20), 1 << 20);
    int32_t lo = std::min(a, b), hi = std::max(a, b);
    // Each call takes one draw from mirror, so it must run exactly once for each ranged draw. The
    // span stays below 2^21 and the draw has 32 fraction bits, so product and sum fit the 53 bits
    // of a double and are exact.
    auto expected = [&] { return std::floor(lo + (static_cast<double>(hi) - lo) * mirror.NextDouble()); };
    double want = expected();
    ASSERT_EQ(draws.Next(a, b), static_cast<int32_t>(want)) << a << ".." << b;
    want = expected();
    ASSERT_EQ(draws.Next(int64_t{a}, int64_t{b}), static_cast<int64_t>(want)) << a << ".." << b;
  }
}

TEST(MersenneTwister, RangeStaticUsesThreadInstance) {
  // Range has no generator argument, so seeding the shared instance is what makes its results
  // predictable. The instance keeps this state after the test.
  MersenneTwister::instance().Initialize(31);
  MersenneTwister ref(31);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(MersenneTwister::Range(-100, 100), ref.Next(-100, 100));
  EXPECT_EQ(&MersenneTwister::instance(), &MersenneTwister::instance());
  EXPECT_EQ(MersenneTwister::MaxRandomInt(), 2147483647);
}

TEST(MersenneTwister, FloatRange) {
  MersenneTwister top = rawdraw::WithNextRaw(0xFFFFFFFFu);
  EXPECT_EQ(top.Next(2.0f, 1.0f), 2.0f);  // swapped; rounding to single reaches hi
  MersenneTwister bottom = rawdraw::WithNextRaw(0u);
  EXPECT_EQ(bottom.Next(2.0f, 1.0f), 1.0f);
  // This word is exactly one half: -1 + 4 * 0.5 = 1.
  MersenneTwister mid = rawdraw::WithNextRaw(0x80000000u);
  EXPECT_EQ(mid.Next(-1.0f, 3.0f), 1.0f);
  MersenneTwister g(8);
  for (int i = 0; i < 1000; ++i) {
    float f = g.Next(-0.5f, 0.25f);
    ASSERT_GE(f, -0.5f);
    ASSERT_LE(f, 0.25f);
  }
}

// The fields ending in One hold the results with the flag set to true, where the divisor is 2^32 -
// 1 instead of 2^32 and the largest word gives exactly 1. The Positive draws add 0.5 to the word
// first, so word 0 does not give 0.
struct UnitCase {
  uint32_t u;
  float nextFloat, nextFloatOne, nextFloatPositive;
  double nextDouble, nextDoubleOne;
};

TEST(MersenneTwister, UnitDrawsAtExtremes) {
  const double two32 = 4294967296.0;
  // Below 1 single-precision values are 2^-24 apart. 0xFFFFFF80 / 2^32 is 1 - 2^-25, exactly
  // halfway, and ties go to the even neighbour, which is 1. 0xFFFFFF7F lies just under halfway and
  // gives the float before 1.
  const UnitCase cases[] = {
      {0u, 0.0f, 0.0f, static_cast<float>(0.5 / two32), 0.0, 0.0},
      {0xFFFFFFFFu, 1.0f, 1.0f, 1.0f, 4294967295.0 / two32, 1.0},
      // The top 128 raw values round up to 1 in single precision.
      {0xFFFFFF80u, 1.0f, 1.0f, 1.0f, 4294967168.0 / two32, 4294967168.0 / 4294967295.0},
      // Over 2^32 - 1 the double quotient lands on the halfway point and rounds to 1.
      {0xFFFFFF7Fu, std::nextafter(1.0f, 0.0f), 1.0f, std::nextafter(1.0f, 0.0f), 4294967167.0 / two32,
       4294967167.0 / 4294967295.0},
      {0x80000000u, 0.5f, static_cast<float>(2147483648.0 / 4294967295.0), 0.5f, 0.5, 2147483648.0 / 4294967295.0},
  };
  for (const auto& c : cases) {
    // Only the next draw is forced, so each check needs a new generator.
    auto g = [&] { return rawdraw::WithNextRaw(c.u); };
    EXPECT_EQ(g().NextFloat(), c.nextFloat) << c.u;
    EXPECT_EQ(g().NextFloat(false), c.nextFloat) << c.u;
    EXPECT_EQ(g().NextFloat(true), c.nextFloatOne) << c.u;
    EXPECT_EQ(g().NextFloatPositive(), c.nextFloatPositive) << c.u;
    EXPECT_EQ(g().NextDouble(), c.nextDouble) << c.u;
    EXPECT_EQ(g().NextDouble(false), c.nextDouble) << c.u;
    EXPECT_EQ(g().NextDouble(true), c.nextDoubleOne) << c.u;
    EXPECT_EQ(g().NextDoublePositive(), (static_cast<double>(c.u) + 0.5) / two32) << c.u;
  }
  EXPECT_GT(rawdraw::WithNextRaw(0u).NextDoublePositive(), 0.0);
  EXPECT_LT(rawdraw::WithNextRaw(0xFFFFFFFFu).NextDouble(), 1.0);
  // (2^32 - 0.5) / 2^32 is 1 - 2^-33, which a double holds exactly, so the result stays below 1.
  EXPECT_LT(rawdraw::WithNextRaw(0xFFFFFFFFu).NextDoublePositive(), 1.0);
}

TEST(MersenneTwister, Next53BitResUsesTwoDraws) {
  MersenneTwister g(5489);
  std::mt19937 ref;
  for (int i = 0; i < 1000; ++i) {
    // The first draw supplies the upper 27 bits and the second the lower 26. The largest result is
    // (2^53 - 1) / 2^53, still below 1.
    uint32_t a = ref() >> 5, b = ref() >> 6;
    double want = (a * 67108864.0 + b) / 9007199254740992.0;
    double got = g.Next53BitRes();
    ASSERT_EQ(got, want);
    ASSERT_LT(got, 1.0);
  }
}

TEST(MersenneTwister, PositionedDrawsReadStoredWords) {
  MersenneTwister g(12345);
  for (int i = 0; i < 10; ++i) g.Next();  // regenerated, position 10
  // The position is the magnitude of the argument modulo 622, so 5, -5 and 627 all read word 5.
  // Reading also moves the generator to the following word.
  int32_t at5 = g.getInt(5);
  EXPECT_EQ(g.getInt(-5), at5);
  EXPECT_EQ(g.getInt(627), at5);
  int32_t after5 = g.Next();  // continues at position 6
  EXPECT_EQ(g.getInt(6), after5);
  // The magnitude of INT_MIN does not fit in int32_t, so the expected position is worked out in
  // unsigned arithmetic.
  EXPECT_EQ(g.getInt(INT_MIN), g.getInt(static_cast<int32_t>(2147483648u % 622u)));
  EXPECT_EQ(g.getInt(622), g.getInt(0));

  // The words are those of the current state: no regeneration happens.
  MersenneTwister h(12345);
  std::mt19937 ref(12345);
  std::vector<uint32_t> words;
  for (int i = 0; i < 624; ++i) words.push_back(ref());
  // 1000 and -1000 both land on 1000 - 622 = 378. After 621 the next plain draw takes word 622, so
  // the loop stays within one state.
  for (int32_t v : {0, 1, 300, 621, 1000, -1000}) {
    uint32_t word = words[static_cast<size_t>(std::abs(v) % 622)];
    h.Next();  // any draw first, so the vector is regenerated once
    EXPECT_EQ(h.getInt(v), static_cast<int32_t>(word >> 1)) << v;
    EXPECT_EQ(h.getFloat(v), static_cast<float>(word / 4294967296.0)) << v;
  }
}

TEST(MersenneTwister, PositionedDrawNeverPassesPosition621) {
  MersenneTwister g(3);
  g.Next();
  g.getInt(621);  // position 622 next
  std::mt19937 ref(3);
  std::vector<uint32_t> words;
  // Two full states of 624 words, so that the first word after the regeneration can be compared as
  // well.
  for (int i = 0; i < 1248; ++i) words.push_back(ref());
  EXPECT_EQ(static_cast<uint32_t>(g.Next()), words[622] >> 1);
  EXPECT_EQ(static_cast<uint32_t>(g.Next()), words[623] >> 1);
  EXPECT_EQ(static_cast<uint32_t>(g.Next()), words[624] >> 1);  // regenerates
}

}  // namespace
