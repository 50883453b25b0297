// ProcessHelper::run capturing 100 MB of a child's output (lines of 64
// characters, written by yes through head) against a plain popen read loop
// capturing the same command's output into one text. Both start the same shell
// pipeline; ours reads both streams on threads of their own and joins the lines.
// Prints the time ratio (ours / popen; the aim is at most 1.5).
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <string>

#include "ProcessHelper.h"

namespace {

const std::string kPipeline = "yes 0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXY | head -c 104857600";

void BM_ProcessHelperRun(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = BraskCoreLib::ProcessHelper::run("/bin/sh", "-c \"" + kPipeline + "\"");
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_ProcessHelperRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Popen(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text;
    FILE* pipe = ::popen(kPipeline.c_str(), "r");
    char buffer[64 * 1024];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_Popen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    reporter.PrintRatio("BM_ProcessHelperRun/real_time", "BM_Popen/real_time");
  });
}
