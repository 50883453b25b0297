// The cost of one log line that no output takes, and of one handed to one and to
// four outputs that discard it, beside spdlog writing to null sinks; and composite
// formatting of a three-item text beside snprintf of the same text. Prints the ratios.
#include <benchmark/benchmark.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Logger.h"
#include "RatioReporter.h"
#include "Sys/Format.h"

namespace {

// An output that does no work with the line, so the measured time is the logger's own. The
// threshold it reports through level() decides whether a line is meant to reach it.
class NullOutput : public Logger::IOutput {
 public:
  explicit NullOutput(int32_t threshold) : threshold_(threshold) {}
  int32_t level() const override { return threshold_; }
  void printLine(const std::optional<std::string>&, const std::string& str, int32_t, uint32_t) override {
    benchmark::DoNotOptimize(str.data());
  }

 private:
  int32_t threshold_;
};

const std::string kLine = "[Updater] remoteRev=12 embeddedRev=11 dllSrcOverride=False";

// Logger is set up through static calls, so its outputs outlive this function. The closing Init
// hands it an empty list so that this run's outputs do not carry over into the next benchmark.
void LoggerWith(benchmark::State& state, int outputs, int32_t threshold) {
  std::vector<Logger::OutputPtr> list;
  for (int i = 0; i < outputs; ++i) list.push_back(std::make_shared<NullOutput>(threshold));
  Logger::Init("bench", list);
  for (auto _ : state) Logger::Log(kLine);
  Logger::Init(std::nullopt, std::vector<Logger::OutputPtr>{});
}

// The logger is a local object, so nothing has to be reset afterwards. The _st sinks use no real
// mutex, which keeps locking out of the peer's time.
void SpdlogWith(benchmark::State& state, int sinks, spdlog::level::level_enum threshold) {
  std::vector<spdlog::sink_ptr> list;
  for (int i = 0; i < sinks; ++i) list.push_back(std::make_shared<spdlog::sinks::null_sink_st>());
  spdlog::logger logger("bench", list.begin(), list.end());
  logger.set_level(threshold);
  for (auto _ : state) logger.info(kLine);
}

// Threshold 1 makes the output refuse the line, and 0 makes it accept. On the spdlog side, warn
// lies above info, so the call is dropped at the level check, whereas trace lets it through.
void BM_Logger_NoOutputAccepts(benchmark::State& s) { LoggerWith(s, 1, 1); }
void BM_Spdlog_NoOutputAccepts(benchmark::State& s) { SpdlogWith(s, 1, spdlog::level::warn); }
void BM_Logger_OneNullOutput(benchmark::State& s) { LoggerWith(s, 1, 0); }
void BM_Spdlog_OneNullOutput(benchmark::State& s) { SpdlogWith(s, 1, spdlog::level::trace); }
void BM_Logger_FourNullOutputs(benchmark::State& s) { LoggerWith(s, 4, 0); }
void BM_Spdlog_FourNullOutputs(benchmark::State& s) { SpdlogWith(s, 4, spdlog::level::trace); }

void BM_Format_ThreeItems(benchmark::State& state) {
  // Fetched once before the loop, so the culture lookup is not timed.
  const auto& culture = Sys::CultureInfo::InvariantCulture();
  for (auto _ : state) {
    std::string text = Sys::Format(culture, "{0} scored {1} in {2:F2}s", "player", 42, 3.14159);
    benchmark::DoNotOptimize(text.data());
  }
}

void BM_Snprintf_ThreeItems(benchmark::State& state) {
  for (auto _ : state) {
    char buf[64];
    // snprintf returns the length without the terminator, here 25 for "player scored 42 in 3.14s".
    // That is below the buffer's 64, so the string constructor reads only written characters; a
    // longer text would need a larger buffer.
    int n = std::snprintf(buf, sizeof buf, "%s scored %d in %.2fs", "player", 42, 3.14159);
    std::string text(buf, n);
    benchmark::DoNotOptimize(text.data());
  }
}

BENCHMARK(BM_Logger_NoOutputAccepts);
BENCHMARK(BM_Spdlog_NoOutputAccepts);
BENCHMARK(BM_Logger_OneNullOutput);
BENCHMARK(BM_Spdlog_OneNullOutput);
BENCHMARK(BM_Logger_FourNullOutputs);
BENCHMARK(BM_Spdlog_FourNullOutputs);
BENCHMARK(BM_Format_ThreeItems);
BENCHMARK(BM_Snprintf_ThreeItems);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    // The suffix is shared by both sides' function names, so a new scenario needs a Logger and a
    // Spdlog benchmark with the same ending.
    for (const char* line : {"NoOutputAccepts", "OneNullOutput", "FourNullOutputs"})
      reporter.PrintRatio(std::string("BM_Logger_") + line, std::string("BM_Spdlog_") + line);
    reporter.PrintRatio("BM_Format_ThreeItems", "BM_Snprintf_ThreeItems");
  });
}
