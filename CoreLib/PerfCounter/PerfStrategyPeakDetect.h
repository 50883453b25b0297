// A strategy that always counts and, at each update, hands the tree to a callback
// when a top-level section took at least a limit; every update then starts a fresh
// measurement.
//
//   counter.SetStrategy(std::make_shared<PerfStrategyPeakDetect>(0.0165f, [](PerfCounter::Section& root) {
//     Logger::Warning(root.BuildResult());
//   }));
#pragma once

#include <cstdint>
#include <functional>

#include "PerfCounter/IPerfStrategy.h"

namespace BraskCoreLib::PerfCounter {

class PerfStrategyPeakDetect : public IPerfStrategy {
 public:
  // The limit is `peekSec` * 1000 (a float product) truncated to whole
  // milliseconds: 0.0165 gives 16. An empty callback is allowed.
  PerfStrategyPeakDetect(float peekSec, std::function<void(PerfCounter::Section&)> onPeakDetected);

  bool IsActive() override { return true; }
  // At the first top-level section (first-entered order) whose GetTotal() reaches
  // the limit, calls the callback with `root`; then zeroes all figures either way.
  void OnUpdate(PerfCounter::Section& root) override;

 private:
  const std::function<void(PerfCounter::Section&)> _onPeakDetected;
  const int64_t _peakLimitInMs;
};

}  // namespace BraskCoreLib::PerfCounter
