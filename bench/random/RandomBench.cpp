// MersenneTwister against std::mt19937, its range draw against
// std::uniform_int_distribution, and the spin-locked send buffer pool against
// the same pool behind a std::mutex, at 1, 4 and 8 threads. After the usual
// table it prints each pair's time ratio (ours / peer; below 1 is faster).
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "MersenneTwister.h"
#include "SendBufferPool.h"

namespace {

// Times generator draws one per iteration, each benchmark on its own engine with the same seed,
// and then a take-and-return pair on two buffer pools. The pools go through one template, which
// needs only a constructor taking the buffer size, AllocSendBuffer and ReleaseSendBuffer. main
// pairs the results by name, so the registered names and its strings must match.
void BM_MersenneTwister_Next(benchmark::State& state) {
  MersenneTwister rng(5489);
  for (auto _ : state) benchmark::DoNotOptimize(rng.Next());
}
BENCHMARK(BM_MersenneTwister_Next);

void BM_StdMt19937_Next(benchmark::State& state) {
  std::mt19937 rng(5489);
  // Dropping the lowest bit leaves 31 bits, so the cast never gives a negative: 0xFFFFFFFF becomes
  // 2147483647.
  for (auto _ : state) benchmark::DoNotOptimize(static_cast<int32_t>(rng() >> 1));
}
BENCHMARK(BM_StdMt19937_Next);

void BM_MersenneTwister_NextDouble(benchmark::State& state) {
  MersenneTwister rng(5489);
  for (auto _ : state) benchmark::DoNotOptimize(rng.NextDouble());
}
BENCHMARK(BM_MersenneTwister_NextDouble);

void BM_StdMt19937_NextDouble(benchmark::State& state) {
  std::mt19937 rng(5489);
  // Scales one 32-bit draw by 2^-32 into [0, 1); the largest, 4294967295, stays just below 1.
  for (auto _ : state) benchmark::DoNotOptimize(rng() * (1.0 / 4294967296.0));
}
BENCHMARK(BM_StdMt19937_NextDouble);

// A span that varies per draw, as in a shuffle.
void BM_MersenneTwister_Range(benchmark::State& state) {
  MersenneTwister rng(5489);
  int32_t hi = 2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rng.Next(0, hi));
    // The bound climbs from 2 to 1000003 and starts over, so the compiler cannot specialize the
    // draw for a constant span.
    hi = hi == 1000003 ? 2 : hi + 1;
  }
}
BENCHMARK(BM_MersenneTwister_Range);

void BM_StdMt19937_Range(benchmark::State& state) {
  std::mt19937 rng(5489);
  int32_t hi = 2;
  for (auto _ : state) {
    // Rebuilt per draw because the bounds change. The upper bound is inclusive, hence hi - 1: with
    // hi at 2 it yields 0 or 1.
    std::uniform_int_distribution<int32_t> dist(0, hi - 1);
    benchmark::DoNotOptimize(dist(rng));
    hi = hi == 1000003 ? 2 : hi + 1;
  }
}
BENCHMARK(BM_StdMt19937_Range);

// The send buffer pool's design behind a std::mutex.
class MutexBufferPool {
 public:
  explicit MutexBufferPool(int32_t bufferSize) : size_(bufferSize) { buffers_.reserve(100); }
  // Hands out the most recently returned buffer, with its old contents. When none is left, the
  // lock's scope has ended before the new zero-filled buffer is made, so other threads do not wait
  // on that allocation.
  SendBufferPool::Buffer AllocSendBuffer() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (!buffers_.empty()) {
        auto last = std::move(buffers_.back());
        buffers_.pop_back();
        return last;
      }
    }
    return std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(size_));
  }
  // Takes any buffer without checking its size, and sets no limit on how many are kept.
  void ReleaseSendBuffer(SendBufferPool::Buffer buf) {
    std::lock_guard<std::mutex> hold(lock_);
    buffers_.push_back(std::move(buf));
  }

 private:
  int32_t size_;
  std::vector<SendBufferPool::Buffer> buffers_;
  std::mutex lock_;
};

template <class Pool>
void BM_Pool(benchmark::State& state) {
  // One pool per template instantiation, kept across the thread counts. Each thread holds one
  // buffer at a time, so eight threads leave at most 8 in MutexBufferPool, within its reserved
  // 100.
  static auto* pool = new Pool(1024);  // shared by the benchmark's threads
  for (auto _ : state) {
    auto buf = pool->AllocSendBuffer();
    (*buf)[0] = 1;
    benchmark::DoNotOptimize(buf.get());
    pool->ReleaseSendBuffer(std::move(buf));
  }
}
// UseRealTime measures by wall clock, which includes time spent waiting for the lock, and adds
// /real_time to the name ahead of /threads:N.
BENCHMARK_TEMPLATE(BM_Pool, SendBufferPool)->Name("BM_SpinPool")->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Pool, MutexBufferPool)->Name("BM_MutexPool")->Threads(1)->Threads(4)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    reporter.PrintRatio("BM_MersenneTwister_Next", "BM_StdMt19937_Next");
    reporter.PrintRatio("BM_MersenneTwister_NextDouble", "BM_StdMt19937_NextDouble");
    reporter.PrintRatio("BM_MersenneTwister_Range", "BM_StdMt19937_Range");
    for (const char* threads : {"1", "4", "8"})
      reporter.PrintRatio(std::string("BM_SpinPool/real_time/threads:") + threads,
                          std::string("BM_MutexPool/real_time/threads:") + threads);
  });
}
