// A strategy that counts for a fixed time from its making; updates do nothing, so
// the figures add up over the whole period.
//
//   counter.SetStrategy(std::make_shared<PerfStrategyTime>(30.0f));   // the next 30 s
#pragma once

#include "PerfCounter/IPerfStrategy.h"
#include "Sys/DateTime.h"

namespace BraskCoreLib::PerfCounter {

class PerfStrategyTime : public IPerfStrategy {
 public:
  // Counts until the local time now plus `collectDuration` seconds. A duration
  // that leaves the date range raises ArgumentException as DateTime::AddSeconds does.
  explicit PerfStrategyTime(float collectDuration);

  // While the end time is not earlier than the local time now.
  bool IsActive() override;
  void OnUpdate(PerfCounter::Section&) override {}

 private:
  Sys::DateTime _collectUntil;
};

}  // namespace BraskCoreLib::PerfCounter
