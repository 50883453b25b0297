// Pooled list and map reuse against making new containers each time, and
// AddSorted against std::upper_bound plus insert. Global operator new is
// replaced to count allocations: each benchmark reports "allocs/op" measured
// after a warm-up, which must be 0 for the pooled containers. After the table it
// prints each pair's time ratio (ours / peer; below 1 is faster).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RatioReporter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "ContainerExtention.h"
#include "ObjPool/DictionaryPool.h"
#include "ObjPool/ListPool.h"

namespace {

using BraskCoreLib::ObjPool::DictionaryPool;
using BraskCoreLib::ObjPool::ListPool;

// The handle is created and destroyed inside the lambda, so taking a list from the pool and ending
// the handle's life are both part of the measured operation. Moving it outside would leave nothing
// but the adds.
void BM_ListPool_Reuse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  MeasureAllocations(state, [n] {
    auto pooled = ListPool<int>::Get();
    for (int i = 0; i < n; ++i) pooled.Add(i);
    // Making the data pointer observable keeps the compiler from discarding the filling loop as
    // dead work.
    benchmark::DoNotOptimize(pooled.GetList().data());
  });
}
BENCHMARK(BM_ListPool_Reuse)->Arg(16)->Arg(256);

// The vector starts without capacity and is deliberately not reserved, so its growth counts
// towards the result. Where the library doubles capacity, 16 elements pass through capacities 1,
// 2, 4, 8 and 16, which is five allocations.
void BM_NewList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  MeasureAllocations(state, [n] {
    std::vector<int> list;
    for (int i = 0; i < n; ++i) list.push_back(i);
    benchmark::DoNotOptimize(list.data());
  });
}
BENCHMARK(BM_NewList)->Arg(16)->Arg(256);

void BM_DictionaryPool_Reuse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  MeasureAllocations(state, [n] {
    auto pooled = DictionaryPool<int, int>::Get();
    // The keys 0 to n-1 are distinct, so no add meets a key that is already present.
    for (int i = 0; i < n; ++i) pooled.Add(i, i);
    benchmark::DoNotOptimize(pooled.Count());
  });
}
BENCHMARK(BM_DictionaryPool_Reuse)->Arg(16)->Arg(256);

// A standard unordered_map keeps its elements in separate nodes, so n distinct keys cost at least
// n allocations, plus the bucket array.
void BM_NewDictionary(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  MeasureAllocations(state, [n] {
    std::unordered_map<int, int> map;
    for (int i = 0; i < n; ++i) map.emplace(i, i);
    benchmark::DoNotOptimize(map.size());
  });
}
BENCHMARK(BM_NewDictionary)->Arg(16)->Arg(256);

std::vector<int32_t> RandomInts(std::size_t n) {
  // The fixed seed gives AddSorted and its peer the same sequence, so their times can be compared.
  // Values lie in 0 to 99999 and may repeat.
  std::mt19937 rng(42);
  std::vector<int32_t> values(n);
  for (auto& v : values) v = static_cast<int32_t>(rng() % 100000);
  return values;
}

// Builds a sorted list one insertion at a time, in random order.
void BM_AddSorted(benchmark::State& state) {
  const auto values = RandomInts(static_cast<std::size_t>(state.range(0)));
  std::vector<int32_t> list;
  // Reserved once outside the measured lambda; clear() keeps the capacity, so the list itself
  // never reallocates while it is refilled.
  list.reserve(values.size());
  // Three-way comparison: 3 against 5 gives -1, 5 against 3 gives 1, and equal values give 0.
  auto comparer = [](int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); };
  MeasureAllocations(state, [&] {
    list.clear();
    for (int32_t v : values) ContainerExtention::AddSorted(list, v, comparer);
    benchmark::DoNotOptimize(list.data());
  });
}
BENCHMARK(BM_AddSorted)->Arg(64)->Arg(1024);

void BM_UpperBoundInsert(benchmark::State& state) {
  const auto values = RandomInts(static_cast<std::size_t>(state.range(0)));
  std::vector<int32_t> list;
  list.reserve(values.size());
  MeasureAllocations(state, [&] {
    list.clear();
    // upper_bound returns the place after any equal values: inserting 5 into 2, 5, 5, 9 puts it at
    // index 3, before the 9.
    for (int32_t v : values) list.insert(std::upper_bound(list.begin(), list.end(), v), v);
    benchmark::DoNotOptimize(list.data());
  });
}
BENCHMARK(BM_UpperBoundInsert)->Arg(64)->Arg(1024);

// Ascending input: AddSorted's two-comparison path.
void BM_AddSorted_Ascending(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int32_t> list;
  list.reserve(static_cast<std::size_t>(n));
  auto comparer = [](int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); };
  MeasureAllocations(state, [&] {
    list.clear();
    for (int32_t v = 0; v < n; ++v) ContainerExtention::AddSorted(list, v, comparer);
    benchmark::DoNotOptimize(list.data());
  });
}
BENCHMARK(BM_AddSorted_Ascending)->Arg(1024);

// Each value exceeds all those before it, so the insertion is at the end and shifts nothing. What
// remains is the binary search, which still takes about ten comparisons as the list nears 1024
// elements.
void BM_UpperBoundInsert_Ascending(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int32_t> list;
  list.reserve(static_cast<std::size_t>(n));
  MeasureAllocations(state, [&] {
    list.clear();
    for (int32_t v = 0; v < n; ++v) list.insert(std::upper_bound(list.begin(), list.end(), v), v);
    benchmark::DoNotOptimize(list.data());
  });
}
BENCHMARK(BM_UpperBoundInsert_Ascending)->Arg(1024);

}  // namespace

int main(int argc, char** argv) {
  // The names must equal the registered ones, with the Arg value after a slash, as in
  // "BM_NewList/16". A changed Arg above needs the same change here.
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    for (const char* n : {"16", "256"}) {
      reporter.PrintRatio(std::string("BM_ListPool_Reuse/") + n, std::string("BM_NewList/") + n);
      reporter.PrintRatio(std::string("BM_DictionaryPool_Reuse/") + n, std::string("BM_NewDictionary/") + n);
    }
    for (const char* n : {"64", "1024"})
      reporter.PrintRatio(std::string("BM_AddSorted/") + n, std::string("BM_UpperBoundInsert/") + n);
    reporter.PrintRatio("BM_AddSorted_Ascending/1024", "BM_UpperBoundInsert_Ascending/1024");
  });
}
