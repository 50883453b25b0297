// StringFormatter::Format with three placeholders against fmt's named
// arguments filling the same text. Global operator new is counted: each
// benchmark reports "allocs/op" (the result text should be the only one). After
// the table it prints the time ratio (ours / peer; below 1 is faster).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RatioReporter.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "StringFormatter.h"

namespace {

struct Unit {
  int hp = 1200;
  int maxHp = 1500;
  std::string name = "Orc Warlord";
};

using Formatter = BraskCoreLib::StringFormatter<Unit>;

void BM_StringFormatter_Format(benchmark::State& state) {
  auto getters = std::make_shared<Formatter::GetterMap>();
  (*getters)["hp"] = [](const Unit& u, std::string_view) { return std::to_string(u.hp); };
  (*getters)["maxHp"] = [](const Unit& u, std::string_view) { return std::to_string(u.maxHp); };
  (*getters)["name"] = [](const Unit& u, std::string_view) { return u.name; };
  Formatter formatter(getters);
  Unit unit;
  const std::string source = "{name} has {hp} of {maxHp} hit points left";
  MeasureAllocations(state, [&] { benchmark::DoNotOptimize(formatter.Format(source, unit)); });
}
BENCHMARK(BM_StringFormatter_Format);

void BM_FmtNamedArgs_Format(benchmark::State& state) {
  Unit unit;
  MeasureAllocations(state, [&] {
    benchmark::DoNotOptimize(fmt::format("{name} has {hp} of {maxHp} hit points left", fmt::arg("name", unit.name),
                                         fmt::arg("hp", unit.hp), fmt::arg("maxHp", unit.maxHp)));
  });
}
BENCHMARK(BM_FmtNamedArgs_Format);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    reporter.PrintRatio("BM_StringFormatter_Format", "BM_FmtNamedArgs_Format");
  });
}
