#include "Jorl/Processor/EventQueueHelper.h"

#include <cmath>
#include <limits>

namespace Jorl {

float EventQueueHelper::ToSec(std::int64_t t) { return static_cast<float>(t) / 1000.0f; }

std::int64_t EventQueueHelper::ToMSec(float t) {
  const float ms = t * 1000.0f;
  if (std::isnan(ms)) return 0;
  // 2^63 is exact in float; anything at or beyond it does not fit.
  constexpr float kLimit = 9223372036854775808.0f;
  if (ms >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (ms < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(ms);
}

}  // namespace Jorl
