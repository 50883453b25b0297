// Console reporter that also remembers each benchmark's times (and its "allocs/op"
// counter, when it has one), so a program can print ours-against-peer ratios at the end.
//
// The benchmarks run in rounds (--rounds=N, default 5): every round runs each pair
// back to back (A, B, then A, B again in the next round), so a machine whose load
// changes shows as spread across the rounds rather than as a false ratio. A ratio is
// the median of the rounds' ratios, with their lowest and highest beside it.
//
//   return RunWithRatios(argc, argv, [](const RatioReporter& r) { r.PrintRatio("BM_Ours", "BM_Peer"); });
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      times_[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
      auto allocs = run.counters.find("allocs/op");
      if (allocs != run.counters.end()) allocations_[run.benchmark_name()] = allocs->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // "ours / peer  median ratio [lowest .. highest] over the rounds", with both medians
  // and the allocations per operation of both when they were counted.
  void PrintRatio(const std::string& ours, const std::string& peer) const {
    auto a = times_.find(ours), b = times_.find(peer);
    if (a == times_.end() || b == times_.end()) return;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a->second.size() && i < b->second.size(); ++i)
      if (b->second[i] > 0) ratios.push_back(a->second[i] / b->second[i]);
    if (ratios.empty()) return;
    std::sort(ratios.begin(), ratios.end());
    std::printf("  %-40s / %-40s %6.2f  [%.2f .. %.2f]  (%.4g / %.4g)", ours.c_str(), peer.c_str(), Median(ratios),
                ratios.front(), ratios.back(), Median(a->second), Median(b->second));
    if (allocations_.count(ours) || allocations_.count(peer))
      std::printf("   allocs/op %.2f vs %.2f", Allocations(ours), Allocations(peer));
    std::printf("\n");
  }

  // The median of a benchmark's times over the rounds (in its own unit), 0 when it did not run.
  double MedianTime(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() || it->second.empty() ? 0.0 : Median(it->second);
  }

 private:
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }
  double Allocations(const std::string& name) const {
    auto it = allocations_.find(name);
    return it == allocations_.end() ? 0.0 : it->second;
  }
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, double> allocations_;
};

// Takes "--rounds=N" out of the arguments; N, or 5 without it.
inline int TakeRounds(int& argc, char** argv) {
  int rounds = 5;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
      rounds = std::max(1, std::atoi(argv[i] + 9));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return rounds;
}

// The core count and the load average, so a reader can judge the figures.
inline void PrintMachine(int rounds) {
  std::string load = "?";
  std::ifstream loadavg("/proc/loadavg");
  std::getline(loadavg, load);
  std::printf("%u cores, load average %s, %d rounds\n", std::thread::hardware_concurrency(), load.c_str(), rounds);
}

// Runs the benchmarks named on the command line in rounds with a RatioReporter, then
// prints the ratios that `printRatios` asks the reporter for.
template <class PrintRatios>
int RunWithRatios(int argc, char** argv, PrintRatios printRatios) {
  int rounds = TakeRounds(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrintMachine(rounds);
  std::fflush(stdout);
  RatioReporter reporter;
  for (int round = 0; round < rounds; ++round) benchmark::RunSpecifiedBenchmarks(&reporter);
  std::cout.flush();  // the table goes through std::cout, the ratios through stdio
  std::printf("\nRatios (time of ours / time of peer; median [lowest .. highest] of the rounds):\n");
  printRatios(reporter);
  PrintMachine(rounds);
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
