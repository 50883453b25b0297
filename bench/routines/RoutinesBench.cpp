// Frame time with 1,000, 10,000 and 100,000 timed routine handles running, against the
// same timed routine started bare on a host component (the engine's own routines, no
// handle, no loop of its own); it prints the ratio at each size, the cost per handle,
// and how that cost grows from 1,000 to 100,000. Global operator new is replaced to
// count allocations: "allocs/op" is per frame, and must be 0 per step. Then two waves: 10,000 handles started in one
// frame, 100 frames (they end and go back to the pool), 10,000 more; it prints the frame time per 1,000 active handles
// and how many new handles the second wave made (0).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RatioReporter.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "GlobalCoroutineManager/GlobalCoroutine.h"
#include "Tovra/Behaviour.h"
#include "Tovra/PlayerLoop.h"
#include "Tovra/Routine.h"
#include "Tovra/Scene.h"
#include "Tovra/Time.h"

namespace {

constexpr int kHandles = 10000;
constexpr float kDelta = 1.0f / 60;
constexpr int kWarmUp = 8;

float gSink = 0;
void Record(float t) { gSink += t; }

class Host : public Tovra::Behaviour {};

// The timed routine, as a host would run it without a handle.
Tovra::Routine BareTimed(float totalTime) {
  const float end = Tovra::Time::time() + totalTime;
  for (float now = Tovra::Time::time(); end > now; now = Tovra::Time::time()) {
    Record(1.0f - (end - now) / totalTime);
    co_yield nullptr;
  }
  Record(1.0f);
}

void MeasureFrames(benchmark::State& state, Tovra::PlayerLoop& loop) {
  for (int i = 0; i < kWarmUp; ++i) loop.RunFrame();
  const uint64_t before = AllocationCounter::allocations.load(std::memory_order_relaxed);
  for (auto _ : state) loop.RunFrame();
  const uint64_t after = AllocationCounter::allocations.load(std::memory_order_relaxed);
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs/op"] = static_cast<double>(after - before) / frames;
}

// Live handles (and bare routines) per frame.
constexpr int kSizes[] = {1000, 10000, 100000};

void BM_HandleFrame(benchmark::State& state) {
  Tovra::Time::Reset();
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
  std::vector<std::shared_ptr<GlobalCoroutine>> handles;
  for (int64_t i = 0; i < state.range(0); ++i) handles.push_back(GlobalCoroutine::Get(Record, 1e6f));
  MeasureFrames(state, loop);
  for (auto& h : handles) h->Flush();
  Tovra::Scene::Active().Clear();
}
BENCHMARK(BM_HandleFrame)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);

void BM_BareRoutineFrame(benchmark::State& state) {
  Tovra::Time::Reset();
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
  auto* host = Tovra::GameObject::Create("host")->AddComponent<Host>();
  for (int64_t i = 0; i < state.range(0); ++i) host->StartCoroutine(BareTimed(1e6f));
  MeasureFrames(state, loop);
  Tovra::Scene::Active().Clear();
}
BENCHMARK(BM_BareRoutineFrame)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);

// Per size: the ratio, then the frame time per handle of both; last, how the cost per
// handle grows from the smallest size to the largest (1 is flat).
void PrintSizes(const RatioReporter& reporter) {
  const auto name = [](const char* benchmark, int size) { return std::string(benchmark) + "/" + std::to_string(size); };
  const auto perHandle = [&](const char* benchmark, int size) {
    return reporter.MedianTime(name(benchmark, size)) * 1000.0 / size;  // ms a frame -> us a handle
  };
  for (int size : kSizes) reporter.PrintRatio(name("BM_HandleFrame", size), name("BM_BareRoutineFrame", size));
  std::printf("\nCost per live handle a frame (median of the rounds):\n");
  for (int size : kSizes)
    std::printf("  %7d handles   handle %.4f us   bare %.4f us\n", size, perHandle("BM_HandleFrame", size),
                perHandle("BM_BareRoutineFrame", size));
  const int first = kSizes[0], last = kSizes[std::size(kSizes) - 1];
  if (perHandle("BM_HandleFrame", first) <= 0 || perHandle("BM_BareRoutineFrame", first) <= 0) return;
  std::printf("  growth from %d to %d: handle %.2fx, bare %.2fx\n", first, last,
              perHandle("BM_HandleFrame", last) / perHandle("BM_HandleFrame", first),
              perHandle("BM_BareRoutineFrame", last) / perHandle("BM_BareRoutineFrame", first));
}

// One wave: kHandles timed handles started in one frame; answers how many were not seen before.
std::size_t StartWave(std::unordered_set<const GlobalCoroutine*>& seen) {
  std::size_t fresh = 0;
  for (int i = 0; i < kHandles; ++i) fresh += seen.insert(GlobalCoroutine::Get(Record, 1.0f).get()).second ? 1 : 0;
  return fresh;
}

void RunWaves() {
  Tovra::Time::Reset();
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
  std::unordered_set<const GlobalCoroutine*> seen;
  loop.RunFrame();
  const std::size_t first = StartWave(seen);
  // While all are active: the first 50 frames of the 100 (a one-second span at 60 frames a second).
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  const uint64_t allocationsBefore = AllocationCounter::allocations.load(std::memory_order_relaxed);
  for (int i = 0; i < 50; ++i) loop.RunFrame();
  const double activeMs = std::chrono::duration<double, std::milli>(clock::now() - start).count() / 50;
  const uint64_t stepAllocations = AllocationCounter::allocations.load(std::memory_order_relaxed) - allocationsBefore;
  for (int i = 0; i < 50; ++i) loop.RunFrame();
  const std::size_t second = StartWave(seen);
  for (int i = 0; i < 100; ++i) loop.RunFrame();
  std::printf("\nTwo waves of %d timed handles (1 s each, frames of 1/60 s):\n", kHandles);
  std::printf("  frame time while all are active    %8.3f ms  (%.3f ms per 1,000 active handles)\n", activeMs,
              activeMs * 1000.0 / kHandles);
  std::printf("  allocations per active frame       %8.2f  (%.5f per step)\n",
              static_cast<double>(stepAllocations) / 50, static_cast<double>(stepAllocations) / 50 / kHandles);
  std::printf("  handles made by the first wave     %8zu\n", first);
  std::printf("  new handles made by the second wave %7zu\n", second);
  Tovra::Scene::Active().Clear();
}

}  // namespace

int main(int argc, char** argv) {
  int status = RunWithRatios(argc, argv, PrintSizes);
  if (status != 0) return status;
  RunWaves();
  return 0;
}
