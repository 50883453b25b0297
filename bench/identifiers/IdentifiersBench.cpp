// Uid::genUnique per second on 1 and 8 threads against a plain atomic counter
// plus a clock read: the runtime's local time (what a stamp needs) and the
// standard system clock (clock_gettime). After the table it prints the time ratios (ours /
// peer; below 1 is faster).
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "Sys/DateTime.h"
#include "Uid.h"

namespace {

std::atomic<uint32_t> gCounter{0};

void BM_Uid_GenUnique(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(KettaBattleLib::Uid::genUnique());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Uid_GenUnique)->Threads(1)->Threads(8)->UseRealTime();

void BM_AtomicCounter_LocalNow(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(gCounter.fetch_add(1, std::memory_order_relaxed));
    benchmark::DoNotOptimize(Sys::DateTime::Now());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AtomicCounter_LocalNow)->Threads(1)->Threads(8)->UseRealTime();

void BM_AtomicCounter_SystemClock(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(gCounter.fetch_add(1, std::memory_order_relaxed));
    benchmark::DoNotOptimize(std::chrono::system_clock::now());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AtomicCounter_SystemClock)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    for (const char* threads : {"1", "8"}) {
      std::string suffix = std::string("/real_time/threads:") + threads;
      reporter.PrintRatio("BM_Uid_GenUnique" + suffix, "BM_AtomicCounter_LocalNow" + suffix);
      reporter.PrintRatio("BM_Uid_GenUnique" + suffix, "BM_AtomicCounter_SystemClock" + suffix);
    }
  });
}
