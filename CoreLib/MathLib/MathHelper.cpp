#include "MathLib/MathHelper.h"

#include <bit>
#include <cmath>
#include <random>

#include "Sys/Exception.h"

namespace BraskCoreLib::MathLib {
namespace {

double Wide(float f) { return static_cast<double>(f); }

template <class T>
const std::vector<T>& Present(const std::vector<T>* values) {
  if (values == nullptr) throw Sys::NullReferenceException();
  return *values;
}

}  // namespace

float detail::MaxOf(std::span<const float> vals) {
  float max = -3.4028235E+38f;
  for (float v : vals)
    if (v > max) max = v;
  return max;
}

float& detail::ComponentAt(std::initializer_list<float*> components, int32_t index, const char* message) {
  if (index < 0 || static_cast<std::size_t>(index) >= components.size()) throw Sys::IndexOutOfRangeException(message);
  return *components.begin()[index];
}

float detail::AngleDegrees(float dot, float lengths) {
  if (Wide(lengths) < Wide(Vector3::kEpsilonNormalSqrt)) return 0.0f;
  float c = dot / lengths;
  c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
  return static_cast<float>(std::acos(Wide(c))) * 57.29578f;
}

int32_t detail::FloatHash(float f) {
  if (f == 0.0f) return 0;
  if (std::isnan(f)) f = std::numeric_limits<float>::infinity();
  return std::bit_cast<int32_t>(f);
}

float MathHelper::Sqrt(float f) { return std::sqrt(f); }
float MathHelper::Sin(float f) { return static_cast<float>(std::sin(Wide(f))); }
float MathHelper::Cos(float f) { return static_cast<float>(std::cos(Wide(f))); }
float MathHelper::Tan(float f) { return static_cast<float>(std::tan(Wide(f))); }
float MathHelper::Asin(float f) { return static_cast<float>(std::asin(Wide(f))); }
float MathHelper::Acos(float f) { return static_cast<float>(std::acos(Wide(f))); }
float MathHelper::Atan(float f) { return static_cast<float>(std::atan(Wide(f))); }
float MathHelper::Atan2(float y, float x) { return static_cast<float>(std::atan2(Wide(y), Wide(x))); }
float MathHelper::Abs(float f) { return std::fabs(f); }

int32_t MathHelper::Abs(int32_t value) {
  // Negated through unsigned arithmetic, so the most negative value maps to itself.
  return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

float MathHelper::DegToRad(float deg) { return deg * PIOver180; }
float MathHelper::RadToDeg(float rad) { return rad * 57.29578f; }
float MathHelper::Min(float a, float b) { return a >= b ? b : a; }
int64_t MathHelper::Min(int64_t a, int64_t b) { return a < b ? a : b; }
int32_t MathHelper::Min(int32_t a, int32_t b) { return a < b ? a : b; }

float MathHelper::Min(const std::vector<float>* values) {
  const auto& list = Present(values);
  if (list.empty()) return 0.0f;
  float min = list[0];
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i] < min) min = list[i];
  return min;
}

int32_t MathHelper::Max(const std::vector<int32_t>* vals) {
  int32_t max = -2147483647 - 1;
  for (int32_t v : Present(vals))
    if (v > max) max = v;
  return max;
}

float MathHelper::Max(const std::vector<float>* vals) { return detail::MaxOf(Present(vals)); }

float MathHelper::Clamp(float val, float min, float max) { return val < min ? min : (val > max ? max : val); }
int32_t MathHelper::Clamp(int32_t val, int32_t min, int32_t max) { return val < min ? min : (val > max ? max : val); }
float MathHelper::Clamp01(float v) { return v > 1.0f ? 1.0f : (v < 0.0f ? 0.0f : v); }

float MathHelper::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Clamp(angle, min, max);
}

float MathHelper::Lerp(float a, float b, float t) { return (b - a) * Clamp01(t) + a; }

bool MathHelper::Approximately(float f1, float f2, float margin) { return Abs(f1 - f2) < margin; }

int32_t MathHelper::Increase(int32_t val, int32_t inc, int32_t maxVal) {
  auto s = static_cast<int32_t>(static_cast<uint32_t>(val) + static_cast<uint32_t>(inc));
  return s > maxVal ? maxVal : s;
}

uint8_t MathHelper::Increase(uint8_t val, uint8_t inc, uint8_t maxVal) {
  auto s = static_cast<uint8_t>(val + inc);
  return s > maxVal ? maxVal : s;
}

float MathHelper::CalcRate(int32_t cur, int32_t max) {
  if (max == 0) return 1.0f;
  return Clamp01(static_cast<float>(cur) / static_cast<float>(max));
}

int32_t MathHelper::getDecimalPointPlaces(float number) {
  if (number <= Epsilon) return 0;
  // Multiplying never reaches an integer part of 1 for these.
  if (std::isnan(number) || std::isinf(number)) return 0;
  if (std::trunc(number) >= 1.0f) return 0;
  int32_t count = 0;
  do {
    number = number * 10.0f;
    ++count;
  } while (std::trunc(number) < 1.0f);
  return count;
}

float MathHelper::EaseOut(float val) { return Sin(val * 1.5707965f); }

float MathHelper::BounceLogic(float val) {
  if (val < 0.363636f) return val * 7.5625f * val;
  if (val < 0.727272f) {
    float d = val - 0.545454f;
    return d * (d * 7.5625f) + 0.75f;
  }
  if (val < 0.90909f) {
    float d = val - 0.818181f;
    return d * (d * 7.5625f) + 0.9375f;
  }
  float d = val - 0.9545454f;
  return d * (d * 7.5625f) + 0.984375f;
}

double MathHelper::NextRandom() {
  // The platform's standard generator with its default seed; main thread only.
  static auto* generator = new std::mt19937_64();
  return static_cast<double>((*generator)() >> 11) * 0x1p-53;
}

}  // namespace BraskCoreLib::MathLib
