// What a performance counter asks its strategy: whether it counts now, and what
// to do at each update.
#pragma once

#include "PerfCounter/PerfCounter.h"

namespace BraskCoreLib::PerfCounter {

class IPerfStrategy {
 public:
  virtual ~IPerfStrategy() = default;
  // Whether the counter counts now.
  virtual bool IsActive() = 0;
  // Called by the counter's Update with its root section.
  virtual void OnUpdate(PerfCounter::Section& root) = 0;
};

}  // namespace BraskCoreLib::PerfCounter
