// Milliseconds held as 64-bit integers and seconds held as floats, converted in
// single precision.
//
//   float s = Jorl::EventQueueHelper::ToSec(1500);        // 1.5
//   int64_t ms = Jorl::EventQueueHelper::ToMSec(0.0015f); // 1
#pragma once

#include <cstdint>

namespace Jorl {

class EventQueueHelper {
 public:
  EventQueueHelper() = delete;

  // t rounded to the nearest float, divided by 1000 in single precision (counts above
  // 2^24 lose precision first).
  static float ToSec(std::int64_t t);
  // t times 1000 in single precision, truncated toward zero. NaN gives 0, and products
  // beyond the 64-bit range give its nearest end.
  static std::int64_t ToMSec(float t);
};

}  // namespace Jorl
