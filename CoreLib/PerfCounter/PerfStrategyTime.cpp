#include "PerfCounter/PerfStrategyTime.h"

namespace BraskCoreLib::PerfCounter {

PerfStrategyTime::PerfStrategyTime(float collectDuration)
    : _collectUntil(Sys::DateTime::Now().AddSeconds(collectDuration)) {}

bool PerfStrategyTime::IsActive() { return _collectUntil >= Sys::DateTime::Now(); }

}  // namespace BraskCoreLib::PerfCounter
