// MT19937, the 32-bit Mersenne Twister, with the seeding and raw output of its
// published reference (init_genrand, init_by_array, genrand_int32) and draws
// for integers and floating-point numbers in ranges.
//
// A generator is a plain object that its caller owns; each thread also has a
// shared one of its own:
//
//   MersenneTwister rng(5489);
//   int die = rng.Next(1, 7);                       // 1 .. 6
//   float f = MersenneTwister::instance().NextFloat();
//
// A generator has no lock: one that several threads share must be guarded by
// them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class MersenneTwister {
 public:
  static constexpr int32_t N = 624;
  static constexpr int32_t M = 397;
  static constexpr uint32_t MATRIX_A = 0x9908B0DFu;
  static constexpr uint32_t UPPER_MASK = 0x80000000u;
  static constexpr uint32_t LOWER_MASK = 0x7FFFFFFFu;
  static constexpr int32_t MAX_RAND_INT = 2147483647;

  // Seeds with the millisecond part (0..999) of the current local wall-clock time.
  MersenneTwister();
  // Seeds with the bits of `seed` taken as unsigned.
  explicit MersenneTwister(int32_t seed);
  // Array seeding with the bits of `init`. Raises NullReferenceException for a
  // null array and IndexOutOfRangeException for an empty one.
  explicit MersenneTwister(const std::vector<int32_t>* init);
  explicit MersenneTwister(const std::vector<int32_t>& init);

  // The calling thread's shared generator, made (clock-seeded) on the thread's first read.
  static MersenneTwister& instance();
  // instance().Next(min, max).
  static int32_t Range(int32_t min, int32_t max);
  static int32_t MaxRandomInt() { return MAX_RAND_INT; }

  // The value most recently given to the basic seeding, read as signed
  // (19650218 after array seeding).
  int32_t Seed() const { return static_cast<int32_t>(seed); }

  // One raw draw shifted right by one: 0 .. 2147483647.
  int32_t Next() { return genrand_int31(); }
  // Next(0, maxValue).
  int32_t Next(int32_t maxValue);
  // A value in lo .. hi - 1 for lo, hi the smaller and larger bound; lo when
  // they are equal. One draw.
  int32_t Next(int32_t minValue, int32_t maxValue);
  // The same with 64-bit bounds (still one 32-bit draw).
  int64_t Next(int64_t minValue, int64_t maxValue);
  // lo + (hi - lo) * u * 2^-32 rounded to single; bounds swapped as above.
  // The rounding can reach hi itself.
  float Next(float minValue, float maxValue);

  // u * 2^-32 rounded to single: 0 .. 1 (the top 128 raw values round to 1).
  float NextFloat() { return static_cast<float>(genrand_real2()); }
  // u / (2^32 - 1) when includeOne, else as NextFloat().
  float NextFloat(bool includeOne);
  // (u + 0.5) * 2^-32 rounded to single.
  float NextFloatPositive();
  // u * 2^-32: 0 <= x < 1.
  double NextDouble() { return genrand_real2(); }
  // u / (2^32 - 1) (0 <= x <= 1) when includeOne, else as NextDouble().
  double NextDouble(bool includeOne);
  // (u + 0.5) * 2^-32: 0 < x < 1.
  double NextDoublePositive();
  // Two draws, 53 random bits: [0, 1).
  double Next53BitRes();

  // Positioned draws: move the position to |v| mod 622 (no regeneration), then
  // draw as Next() / NextFloat(). The same v on an unchanged state gives the
  // same value; the next draw continues at |v| mod 622 + 1. For v = -2^31 the
  // magnitude 2^31 is used.
  int32_t getInt(int32_t v);
  float getFloat(int32_t v);

  // Re-seed in place, as the matching constructor.
  void Initialize();
  void Initialize(int32_t seed);
  void Initialize(const std::vector<int32_t>* init);
  void Initialize(const std::vector<int32_t>& init);

 private:
  void init_genrand(uint32_t s);
  void init_by_array(const uint32_t* init_key, uint32_t key_length);
  // The next N words of the state; the position goes back to 0.
  void generate();
  // The draws live here so that callers inline them; only the regeneration of the
  // whole state, once every N draws, is a call.
  uint32_t genrand_int32() {
    if (mti >= N) generate();
    uint32_t y = mt[static_cast<std::size_t>(mti++)];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
  }
  int32_t genrand_int31() { return static_cast<int32_t>(genrand_int32() >> 1); }
  double genrand_real1();
  double genrand_real2() { return genrand_int32() * (1.0 / 4294967296.0); }
  double genrand_real3();
  double genrand_res53();
  void seedFromArray(const std::vector<int32_t>* init);
  void moveTo(int32_t v);

  uint32_t seed = 0;
  std::array<uint32_t, 2> mag01{0u, MATRIX_A};
  std::array<uint32_t, N> mt{};
  int32_t mti = N + 1;
};
