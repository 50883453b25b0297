// PerfCounter::Enter plus the descriptor's disposal, while counting and while
// off, in ns per pair, with the allocations per pair after a warm-up cycle (both
// must be 0: the sections exist after the first cycle). A bare Sys::Stopwatch
// restart and stop is the reference for the counting case; the ratios are
// printed at the end (ours / reference).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RatioReporter.h"

#include <cstdio>
#include <memory>

#include "PerfCounter/IPerfStrategy.h"
#include "PerfCounter/PerfCounter.h"
#include "Sys/DateTime.h"

namespace {

using BraskCoreLib::PerfCounter::IPerfStrategy;
using BraskCoreLib::PerfCounter::PerfCounter;

class AlwaysOn : public IPerfStrategy {
 public:
  bool IsActive() override { return true; }
  void OnUpdate(PerfCounter::Section&) override {}
};

// Two nested sections entered and left, once per operation.
void MeasureNestedPair(benchmark::State& state, PerfCounter& counter) {
  const std::string battle = "Battle", ai = "AI";
  MeasureAllocations(
      state,
      [&] {
        auto outer = counter.Enter(battle);
        auto inner = counter.Enter(ai);
        benchmark::DoNotOptimize(&inner);
      },
      1);
}

void BM_PerfCounter_Active(benchmark::State& state) {
  PerfCounter counter;
  counter.SetStrategy(std::make_shared<AlwaysOn>());
  MeasureNestedPair(state, counter);
}
BENCHMARK(BM_PerfCounter_Active);

void BM_PerfCounter_Off(benchmark::State& state) {
  PerfCounter counter;
  MeasureNestedPair(state, counter);
}
BENCHMARK(BM_PerfCounter_Off);

void BM_Stopwatch(benchmark::State& state) {
  Sys::Stopwatch outer, inner;
  MeasureAllocations(state, [&] {
    outer.Restart();
    inner.Restart();
    inner.Stop();
    outer.Stop();
    benchmark::DoNotOptimize(inner.ElapsedTicks() + outer.ElapsedTicks());
  });
}
BENCHMARK(BM_Stopwatch);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    reporter.PrintRatio("BM_PerfCounter_Active", "BM_Stopwatch");
    reporter.PrintRatio("BM_PerfCounter_Off", "BM_Stopwatch");
  });
}
