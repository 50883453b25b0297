// EnumUtil's Parse, TryParse and Convert for a 20-name and a 100-name enumeration
// (the general parse) and a 150-name one (the name table) against a
// std::unordered_map of lower-cased names looked up with the text lower-cased
// (into a reused string), and a std::unordered_map of the numbers. After the table it
// prints each pair's time ratio (ours / peer; below 1 is faster).
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "EnumUtil.h"

namespace Bench {
// No member has an explicit value, so they run from 0 to 19. The Convert benchmark and its peer
// count through the numbers and depend on this.
enum class Skill20 {
  Fireball,
  IceLance,
  Thunder,
  Heal,
  Shield,
  Haste,
  Slow,
  Poison,
  Cure,
  Revive,
  Barrier,
  Dispel,
  Curse,
  Bless,
  Summon,
  Teleport,
  Stealth,
  Reveal,
  Drain,
  Meteor
};
// 150 names: ten stems with fifteen suffixes each.
#define BENCH_FIFTEEN(s)                                                                                          \
  s##Alpha, s##Bravo, s##Charlie, s##Delta, s##Echo, s##Foxtrot, s##Golf, s##Hotel, s##India, s##Juliet, s##Kilo, \
      s##Lima, s##Mike, s##November, s##Oscar
// 100 names: ten stems with ten suffixes each.
#define BENCH_TEN(s) \
  s##Alpha, s##Bravo, s##Charlie, s##Delta, s##Echo, s##Foxtrot, s##Golf, s##Hotel, s##India, s##Juliet
// One list serves both the enumeration and its description, so the two cannot drift apart.
// BENCH_TEN(Fire) yields FireAlpha to FireJuliet, and ten stems make 100 names.
#define BENCH_100                                                                                          \
  BENCH_TEN(Fire), BENCH_TEN(Water), BENCH_TEN(Earth), BENCH_TEN(Wind), BENCH_TEN(Light), BENCH_TEN(Dark), \
      BENCH_TEN(Metal), BENCH_TEN(Wood), BENCH_TEN(Ice), BENCH_TEN(Storm)
enum class Item100 { BENCH_100 };
#define BENCH_150                                                                                             \
  BENCH_FIFTEEN(Fire), BENCH_FIFTEEN(Water), BENCH_FIFTEEN(Earth), BENCH_FIFTEEN(Wind), BENCH_FIFTEEN(Light), \
      BENCH_FIFTEEN(Dark), BENCH_FIFTEEN(Metal), BENCH_FIFTEEN(Wood), BENCH_FIFTEEN(Ice), BENCH_FIFTEEN(Storm)
enum class Item150 { BENCH_150 };
}  // namespace Bench

// The extra macro layer makes the preprocessor expand BENCH_100 or BENCH_150 into separate names
// before SYS_ENUM sees its arguments. Passed straight to SYS_ENUM, the list would arrive as the
// single argument BENCH_100.
#define BENCH_DESCRIBE(Type, ...) SYS_ENUM(Type, __VA_ARGS__)
SYS_ENUM(Bench::Skill20, Fireball, IceLance, Thunder, Heal, Shield, Haste, Slow, Poison, Cure, Revive, Barrier, Dispel,
         Curse, Bless, Summon, Teleport, Stealth, Reveal, Drain, Meteor)
BENCH_DESCRIBE(Bench::Item100, BENCH_100)
BENCH_DESCRIBE(Bench::Item150, BENCH_150)

namespace {

using KettaBattleLib::EnumUtil;

// ASCII lower-casing of `text` into `out`.
void LowerInto(const std::string& text, std::string& out) {
  // assign() reuses the capacity `out` already has, so a string kept across calls stops allocating
  // once it has held the longest name.
  out.assign(text);
  // Upper and lower case letters are 32 apart in ASCII: 'F' is 70 and becomes 102, 'f'. Other
  // bytes stay as they are.
  for (char& c : out) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
std::string Lower(const std::string& text) {
  std::string out;
  LowerInto(text, out);
  return out;
}

// The comparison side: both maps are filled from the same runtime description that supplies the
// names, pairing names[i] with numbers[i], so the two lists must be in the same order. emplace
// keeps the first entry when a key repeats, so names that differ only in case would share one
// entry.
template <class E>
struct Peer {
  std::vector<std::string> names;
  std::unordered_map<std::string, E> byName;  // lower-cased
  std::unordered_map<int, E> byNumber;
  Peer() {
    const Sys::Type* type = Sys::TypeOf<E>();
    std::vector<int64_t> numbers = type->GetEnumValues();
    names = type->GetEnumNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      byName.emplace(Lower(names[i]), static_cast<E>(numbers[i]));
      byNumber.emplace(static_cast<int>(numbers[i]), static_cast<E>(numbers[i]));
    }
  }
};

template <class E>
const Peer<E>& PeerOf() {
  // Built on the first call for each E and then shared. The benchmarks fetch it, or its names,
  // before their timed loop, so building the maps is not timed.
  static const Peer<E> peer;
  return peer;
}

// The member names as written (mixed case), cycled through.
template <class E>
void BM_EnumUtil_Parse(benchmark::State& state) {
  const auto& names = PeerOf<E>().names;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EnumUtil<E>::Parse(names[i]));
    // Wraps by comparison instead of a division, which would add to the time of each iteration:
    // with 20 names, index 19 is followed by 0.
    i = i + 1 == names.size() ? 0 : i + 1;
  }
}

template <class E>
void BM_EnumUtil_TryParse(benchmark::State& state) {
  const auto& names = PeerOf<E>().names;
  std::size_t i = 0;
  // Declared outside the loop and passed to DoNotOptimize after each call, so the stored result
  // counts as used as well as the returned one.
  E value{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(EnumUtil<E>::TryParse(names[i], true, value));
    benchmark::DoNotOptimize(value);
    i = i + 1 == names.size() ? 0 : i + 1;
  }
}

// Lower-casing happens inside the timed loop because it is part of a case-insensitive lookup in
// this map. The iterator is dereferenced without a check against end(), which holds because the
// keys were made from these same names with the same lower-casing.
template <class E>
void BM_UnorderedMap_Find(benchmark::State& state) {
  const auto& peer = PeerOf<E>();
  std::size_t i = 0;
  std::string key;
  for (auto _ : state) {
    LowerInto(peer.names[i], key);
    auto it = peer.byName.find(key);
    benchmark::DoNotOptimize(it->second);
    i = i + 1 == peer.names.size() ? 0 : i + 1;
  }
}

template <class E>
void BM_EnumUtil_Convert(benchmark::State& state) {
  // Walks the numbers 0 to count-1, which are all members because the enumerations are numbered
  // without gaps.
  int n = 0;
  const int count = static_cast<int>(PeerOf<E>().names.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(EnumUtil<E>::Convert(n));
    n = n + 1 == count ? 0 : n + 1;
  }
}

template <class E>
void BM_UnorderedMap_FindNumber(benchmark::State& state) {
  const auto& peer = PeerOf<E>();
  int n = 0;
  const int count = static_cast<int>(peer.names.size());
  for (auto _ : state) {
    // The lookup relies on the same gapless numbering: a number without a member would make find()
    // return end(), which must not be dereferenced.
    benchmark::DoNotOptimize(peer.byNumber.find(n)->second);
    n = n + 1 == count ? 0 : n + 1;
  }
}

// The macro registers the benchmark with its template argument in the name, as in
// "BM_EnumUtil_Parse<Bench::Skill20>". main builds its names in exactly this spelling, qualifier
// included.
BENCHMARK_TEMPLATE(BM_EnumUtil_Parse, Bench::Skill20);
BENCHMARK_TEMPLATE(BM_EnumUtil_TryParse, Bench::Skill20);
BENCHMARK_TEMPLATE(BM_UnorderedMap_Find, Bench::Skill20);
BENCHMARK_TEMPLATE(BM_EnumUtil_Convert, Bench::Skill20);
BENCHMARK_TEMPLATE(BM_UnorderedMap_FindNumber, Bench::Skill20);
BENCHMARK_TEMPLATE(BM_EnumUtil_Parse, Bench::Item100);
BENCHMARK_TEMPLATE(BM_EnumUtil_TryParse, Bench::Item100);
BENCHMARK_TEMPLATE(BM_UnorderedMap_Find, Bench::Item100);
BENCHMARK_TEMPLATE(BM_EnumUtil_Convert, Bench::Item100);
BENCHMARK_TEMPLATE(BM_UnorderedMap_FindNumber, Bench::Item100);
BENCHMARK_TEMPLATE(BM_EnumUtil_Parse, Bench::Item150);
BENCHMARK_TEMPLATE(BM_EnumUtil_TryParse, Bench::Item150);
BENCHMARK_TEMPLATE(BM_UnorderedMap_Find, Bench::Item150);
BENCHMARK_TEMPLATE(BM_EnumUtil_Convert, Bench::Item150);
BENCHMARK_TEMPLATE(BM_UnorderedMap_FindNumber, Bench::Item150);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    // `e` is a std::string, not a const char*, so that + can join it to the literals. Parse and
    // TryParse share one peer, since both look a name up, while Convert is set against the map of
    // numbers.
    for (std::string e : {"Bench::Skill20", "Bench::Item100", "Bench::Item150"}) {
      reporter.PrintRatio("BM_EnumUtil_Parse<" + e + ">", "BM_UnorderedMap_Find<" + e + ">");
      reporter.PrintRatio("BM_EnumUtil_TryParse<" + e + ">", "BM_UnorderedMap_Find<" + e + ">");
      reporter.PrintRatio("BM_EnumUtil_Convert<" + e + ">", "BM_UnorderedMap_FindNumber<" + e + ">");
    }
  });
}
