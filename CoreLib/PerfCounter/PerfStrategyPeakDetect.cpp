#include "PerfCounter/PerfStrategyPeakDetect.h"

#include <cmath>
#include <limits>
#include <utility>

namespace BraskCoreLib::PerfCounter {
namespace {

// Toward zero, saturated at the 64-bit range; NaN gives 0.
int64_t TruncateToInt64(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

}  // namespace

PerfStrategyPeakDetect::PerfStrategyPeakDetect(float peekSec, std::function<void(PerfCounter::Section&)> onPeakDetected)
    : _onPeakDetected(std::move(onPeakDetected)), _peakLimitInMs(TruncateToInt64(peekSec * 1000.0f)) {}

void PerfStrategyPeakDetect::OnUpdate(PerfCounter::Section& root) {
  for (const auto& child : root.GetChilds()) {
    if (child->GetTotal() < _peakLimitInMs) continue;
    if (_onPeakDetected) _onPeakDetected(root);
    break;
  }
  root.ClearResult();
}

}  // namespace BraskCoreLib::PerfCounter
