// Console reporter that also remembers each benchmark's time (and its "allocs/op"
// counter, when it has one), so a program can print ours-against-peer ratios at the end.
//
//   RatioReporter reporter;
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//   reporter.PrintRatio("BM_Ours", "BM_Peer");
//
// or, as a whole main: return RunWithRatios(argc, argv, [](const RatioReporter& r) { r.PrintRatio(...); });
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      auto allocs = run.counters.find("allocs/op");
      if (allocs != run.counters.end()) allocations_[run.benchmark_name()] = allocs->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // "ours / peer  ratio", with the allocations per operation of both when they were counted.
  void PrintRatio(const std::string& ours, const std::string& peer) const {
    auto a = times_.find(ours), b = times_.find(peer);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    std::printf("  %-40s / %-40s %6.2f", ours.c_str(), peer.c_str(), a->second / b->second);
    if (allocations_.count(ours) || allocations_.count(peer))
      std::printf("   allocs/op %.2f vs %.2f", Allocations(ours), Allocations(peer));
    std::printf("\n");
  }

 private:
  double Allocations(const std::string& name) const {
    auto it = allocations_.find(name);
    return it == allocations_.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> times_;
  std::map<std::string, double> allocations_;
};

// Runs the benchmarks named on the command line with a RatioReporter, then
// prints the ratios that `printRatios` asks the reporter for.
template <class PrintRatios>
int RunWithRatios(int argc, char** argv, PrintRatios printRatios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios (time of ours / time of peer):\n");
  printRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
