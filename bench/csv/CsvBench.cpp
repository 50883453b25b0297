// CsvParser against libcsv on the same bytes: three generated tables of about
// 50 MB each (plain fields, quote-heavy fields with doubled quotes, delimiters and
// line ends inside, and brace-heavy fields). Both sides build the same record (a
// vector of std::string fields, reused), so the allocations per record are the
// field strings longer than the small-string buffer. libcsv knows no braces: on
// the brace-heavy table it splits inside them, which is less work than ours.
// Prints MB/s, records/s, allocations per record and the time ratios
// (ours / libcsv; below 1 is faster), then checks that both sides read the same
// records and field bytes from the plain and the quoted table.
#include <benchmark/benchmark.h>
#include <csv.h>

#include "AllocationCounter.h"
#include "RatioReporter.h"

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CsvParser.h"

namespace {

constexpr std::size_t kTableBytes = 50u << 20;

enum class Kind { Plain, Quoted, Braced };

std::string Word(std::mt19937& random, std::size_t length) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string word;
  for (std::size_t i = 0; i < length; ++i) word += letters[random() % (sizeof letters - 1)];
  return word;
}

// Records of 8 fields of 2 to 40 characters.
const std::string& Table(Kind kind) {
  static std::string tables[3];
  std::string& table = tables[static_cast<int>(kind)];
  if (!table.empty()) return table;
  std::mt19937 random(static_cast<unsigned>(kind) + 7);
  table.reserve(kTableBytes + 1024);
  while (table.size() < kTableBytes) {
    for (int field = 0; field < 8; ++field) {
      if (field > 0) table += ',';
      std::string word = Word(random, 2 + random() % 39);
      if (kind == Kind::Quoted && random() % 4 != 0) {
        table += '"' + word.substr(0, word.size() / 2) + "\"\", " + word.substr(word.size() / 2) +
                 (random() % 8 == 0 ? "\n" : "") + '"';
      } else if (kind == Kind::Braced && random() % 2 == 0) {
        table += '{' + word.substr(0, word.size() / 2) + ',' + word.substr(word.size() / 2) + '}';
      } else {
        table += word;
      }
    }
    table += '\n';
  }
  return table;
}

void Report(benchmark::State& state, std::size_t bytes, std::size_t records, uint64_t allocations) {
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(records) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["allocs/record"] =
      static_cast<double>(allocations) / static_cast<double>(records * state.iterations());
}

void BM_CsvParser(benchmark::State& state, Kind kind) {
  const std::string& table = Table(kind);
  auto delimiters = std::make_shared<std::vector<char16_t>>(1, u',');
  std::size_t records = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string content = table;
    state.ResumeTiming();
    const uint64_t before = AllocationCounter::allocations.load();
    BraskCoreLib::CsvParser parser(std::move(content), delimiters, u'"', kind == Kind::Braced);
    records = 0;
    while (auto record = parser.ParseLine()) {
      benchmark::DoNotOptimize(record->data());
      ++records;
    }
    allocations += AllocationCounter::allocations.load() - before;
  }
  Report(state, table.size(), records, allocations);
}

struct CsvSink {
  std::vector<std::string> record;
  std::size_t records = 0;
};

void OnField(void* field, std::size_t length, void* data) {
  static_cast<CsvSink*>(data)->record.emplace_back(static_cast<const char*>(field), length);
}

void OnRecord(int, void* data) {
  auto* sink = static_cast<CsvSink*>(data);
  benchmark::DoNotOptimize(sink->record.data());
  sink->record.clear();
  ++sink->records;
}

void BM_Libcsv(benchmark::State& state, Kind kind) {
  const std::string& table = Table(kind);
  CsvSink sink;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = AllocationCounter::allocations.load();
    csv_parser parser;
    csv_init(&parser, 0);
    sink.records = 0;
    csv_parse(&parser, table.data(), table.size(), OnField, OnRecord, &sink);
    csv_fini(&parser, OnField, OnRecord, &sink);
    csv_free(&parser);
    allocations += AllocationCounter::allocations.load() - before;
  }
  Report(state, table.size(), sink.records, allocations);
}

BENCHMARK_CAPTURE(BM_CsvParser, Plain, Kind::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Libcsv, Plain, Kind::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CsvParser, Quoted, Kind::Quoted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Libcsv, Quoted, Kind::Quoted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CsvParser, Braced, Kind::Braced)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Libcsv, Braced, Kind::Braced)->Unit(benchmark::kMillisecond);

// The records of a table: their count and a hash over every field's length and bytes.
struct Digest {
  std::size_t records = 0;
  uint64_t hash = 14695981039346656037ull;
  void Add(const char* bytes, std::size_t length) {
    auto mix = [&](unsigned char b) { hash = (hash ^ b) * 1099511628211ull; };
    for (std::size_t i = 0; i < sizeof length; ++i) mix(static_cast<unsigned char>(length >> (8 * i)));
    for (std::size_t i = 0; i < length; ++i) mix(static_cast<unsigned char>(bytes[i]));
  }
  void EndRecord() {
    Add("\n", 1);
    ++records;
  }
  bool operator==(const Digest&) const = default;
};

Digest OursDigest(Kind kind) {
  Digest digest;
  BraskCoreLib::CsvParser parser(Table(kind), std::make_shared<std::vector<char16_t>>(1, u','), u'"');
  while (auto record = parser.ParseLine()) {
    for (const std::string& field : *record) digest.Add(field.data(), field.size());
    digest.EndRecord();
  }
  return digest;
}

Digest LibcsvDigest(Kind kind) {
  const std::string& table = Table(kind);
  Digest digest;
  csv_parser parser;
  csv_init(&parser, 0);
  auto onField = [](void* field, std::size_t length, void* data) {
    static_cast<Digest*>(data)->Add(static_cast<const char*>(field), length);
  };
  auto onRecord = [](int, void* data) { static_cast<Digest*>(data)->EndRecord(); };
  csv_parse(&parser, table.data(), table.size(), onField, onRecord, &digest);
  csv_fini(&parser, onField, onRecord, &digest);
  csv_free(&parser);
  return digest;
}

}  // namespace

int main(int argc, char** argv) {
  int status = RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    reporter.PrintRatio("BM_CsvParser/Plain", "BM_Libcsv/Plain");
    reporter.PrintRatio("BM_CsvParser/Quoted", "BM_Libcsv/Quoted");
    reporter.PrintRatio("BM_CsvParser/Braced", "BM_Libcsv/Braced");
  });
  if (status != 0) return status;
  bool agree = true;
  for (auto [kind, name] : {std::pair{Kind::Plain, "plain"}, std::pair{Kind::Quoted, "quoted"}}) {
    Digest ours = OursDigest(kind), peer = LibcsvDigest(kind);
    std::printf("%s table: %zu records, %s libcsv's\n", name, ours.records,
                ours == peer ? "fields agree with" : "fields DIFFER from");
    agree = agree && ours == peer;
  }
  return agree ? 0 : 1;
}
