#include "MersenneTwister.h"

#include <cmath>
#include <type_traits>

#include "Sys/DateTime.h"
#include "Sys/Exception.h"

namespace {

constexpr double kTwoPowMinus32 = 1.0 / 4294967296.0;

// The millisecond part of the local wall-clock time, from the runtime's clock
// (injectable, so tests seed exactly).
int32_t CurrentMillisecond() { return Sys::DateTime::Now().Millisecond(); }

// floor(span * x) for 0 <= x < 1, kept below span. The product cannot round up
// to span for any span below 2^64, but the conversion of a span near 2^64 to
// double can, so the result is clamped rather than trusted.
uint64_t ScaledOffset(uint64_t span, double x) {
  if (span == 0) return 0;
  double scaled = std::floor(static_cast<double>(span) * x);
  if (!(scaled < 18446744073709551616.0)) return span - 1;
  uint64_t offset = static_cast<uint64_t>(scaled);
  return offset < span ? offset : span - 1;
}

// lo .. hi - 1 of the two bounds in either order, from the draw `x` in [0, 1): the
// offset is scaled alone and added to lo in unsigned arithmetic, so any span fits.
template <class Signed>
Signed DrawBetween(Signed minValue, Signed maxValue, double x) {
  using Unsigned = std::make_unsigned_t<Signed>;
  Signed lo = minValue < maxValue ? minValue : maxValue;
  Signed hi = minValue < maxValue ? maxValue : minValue;
  Unsigned span = static_cast<Unsigned>(hi) - static_cast<Unsigned>(lo);
  uint64_t offset = ScaledOffset(span, x);
  return static_cast<Signed>(static_cast<Unsigned>(static_cast<Unsigned>(lo) + static_cast<Unsigned>(offset)));
}

}  // namespace

MersenneTwister::MersenneTwister() { Initialize(); }

MersenneTwister::MersenneTwister(int32_t seed) { Initialize(seed); }

MersenneTwister::MersenneTwister(const std::vector<int32_t>* init) { Initialize(init); }

MersenneTwister::MersenneTwister(const std::vector<int32_t>& init) { Initialize(&init); }

MersenneTwister& MersenneTwister::instance() {
  thread_local MersenneTwister shared;
  return shared;
}

int32_t MersenneTwister::Range(int32_t min, int32_t max) { return instance().Next(min, max); }

void MersenneTwister::Initialize() { init_genrand(static_cast<uint32_t>(CurrentMillisecond())); }

void MersenneTwister::Initialize(int32_t seed) { init_genrand(static_cast<uint32_t>(seed)); }

void MersenneTwister::Initialize(const std::vector<int32_t>* init) { seedFromArray(init); }

void MersenneTwister::Initialize(const std::vector<int32_t>& init) { seedFromArray(&init); }

void MersenneTwister::seedFromArray(const std::vector<int32_t>* init) {
  if (init == nullptr) throw Sys::NullReferenceException();
  if (init->empty()) throw Sys::IndexOutOfRangeException("Index was outside the bounds of the array.");
  std::vector<uint32_t> key(init->size());
  for (size_t i = 0; i < init->size(); ++i) key[i] = static_cast<uint32_t>((*init)[i]);
  init_by_array(key.data(), static_cast<uint32_t>(key.size()));
}

void MersenneTwister::init_genrand(uint32_t s) {
  seed = s;
  mt[0] = s;
  for (int32_t i = 1; i < N; ++i) mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
  mti = N;
}

void MersenneTwister::init_by_array(const uint32_t* init_key, uint32_t key_length) {
  init_genrand(19650218u);
  int32_t i = 1;
  uint32_t j = 0;
  for (uint32_t k = key_length > static_cast<uint32_t>(N) ? key_length : N; k > 0; --k) {
    mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + init_key[j] + j;
    ++i;
    ++j;
    if (i >= N) {
      mt[0] = mt[N - 1];
      i = 1;
    }
    if (j >= key_length) j = 0;
  }
  for (int32_t k = N - 1; k > 0; --k) {
    mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
    ++i;
    if (i >= N) {
      mt[0] = mt[N - 1];
      i = 1;
    }
  }
  mt[0] = 0x80000000u;
}

void MersenneTwister::generate() {
  int32_t k = 0;
  for (; k < N - M; ++k) {
    uint32_t y = (mt[k] & UPPER_MASK) | (mt[k + 1] & LOWER_MASK);
    mt[k] = mt[k + M] ^ (y >> 1) ^ mag01[y & 1u];
  }
  for (; k < N - 1; ++k) {
    uint32_t y = (mt[k] & UPPER_MASK) | (mt[k + 1] & LOWER_MASK);
    mt[k] = mt[k + (M - N)] ^ (y >> 1) ^ mag01[y & 1u];
  }
  uint32_t y = (mt[N - 1] & UPPER_MASK) | (mt[0] & LOWER_MASK);
  mt[N - 1] = mt[M - 1] ^ (y >> 1) ^ mag01[y & 1u];
  mti = 0;
}

double MersenneTwister::genrand_real1() { return genrand_int32() / 4294967295.0; }

double MersenneTwister::genrand_real3() { return (static_cast<double>(genrand_int32()) + 0.5) * kTwoPowMinus32; }

double MersenneTwister::genrand_res53() {
  uint32_t a = genrand_int32() >> 5;
  uint32_t b = genrand_int32() >> 6;
  return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

int32_t MersenneTwister::Next(int32_t maxValue) { return Next(0, maxValue); }

// The offset span * u is floored on its own and lo added in integer arithmetic:
// adding lo in double first can round a value just below hi up to hi once the
// bounds pass about 2^21, which would answer a value outside the range.
int32_t MersenneTwister::Next(int32_t minValue, int32_t maxValue) {
  return DrawBetween(minValue, maxValue, genrand_real2());
}

int64_t MersenneTwister::Next(int64_t minValue, int64_t maxValue) {
  return DrawBetween(minValue, maxValue, genrand_real2());
}

float MersenneTwister::Next(float minValue, float maxValue) {
  float lo = minValue < maxValue ? minValue : maxValue;
  float hi = minValue < maxValue ? maxValue : minValue;
  float span = hi - lo;
  return static_cast<float>(static_cast<double>(lo) + static_cast<double>(span) * genrand_real2());
}

float MersenneTwister::NextFloat(bool includeOne) {
  return static_cast<float>(includeOne ? genrand_real1() : genrand_real2());
}

float MersenneTwister::NextFloatPositive() { return static_cast<float>(genrand_real3()); }

double MersenneTwister::NextDouble(bool includeOne) { return includeOne ? genrand_real1() : genrand_real2(); }

double MersenneTwister::NextDoublePositive() { return genrand_real3(); }

double MersenneTwister::Next53BitRes() { return genrand_res53(); }

void MersenneTwister::moveTo(int32_t v) {
  // The magnitude through unsigned arithmetic, so -2^31 gives 2^31.
  uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  mti = static_cast<int32_t>(magnitude % 622u);
}

int32_t MersenneTwister::getInt(int32_t v) {
  moveTo(v);
  return genrand_int31();
}

float MersenneTwister::getFloat(int32_t v) {
  moveTo(v);
  return static_cast<float>(genrand_real2());
}
