// The JSON readers beside nlohmann-json's own parse of the same text:
//   the mapper reading a build-code-like document of 400 entries (and a tree of records 40
//   levels deep) into records   vs  nlohmann::ordered_json::parse of the text alone;
//   the shared parse alone (Tovra::json_parse::Parse), ordered as the mapper and bundles read and
//   plain as preferences and the deployment configuration read (also a preferences file of 60
//   texts)  vs  nlohmann's parse of the same;
//   a chain of 250 objects each with a second member, the worst shape within the nesting limit.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RatioReporter.h"
#include "Tovra/JsonUtility.h"

namespace {

struct Entry {
  int buildCode = 0;
  std::string releaseStep;
  int dataVersion = 0;
  int dllRevision = 0;
  std::vector<std::string> tags;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(Entry, buildCode), TOVRA_FIELD(Entry, releaseStep), TOVRA_FIELD(Entry, dataVersion),
                      TOVRA_FIELD(Entry, dllRevision), TOVRA_FIELD(Entry, tags)};
  }
};

struct Doc {
  std::vector<Entry> entries;
  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(Doc, entries)}; }
};

struct Node {
  std::string name;
  float x = 0;
  std::vector<std::shared_ptr<Node>> children;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(Node, name), TOVRA_FIELD(Node, x), TOVRA_FIELD(Node, children)};
  }
};

const std::string& BuildCodeText() {
  static const std::string text = [] {
    std::string t = "{\"entries\":[";
    for (int i = 0; i < 400; ++i) {
      if (i) t += ',';
      t += "{\"buildCode\":" + std::to_string(100 + i) + ",\"releaseStep\":\"step-" + std::to_string(i % 7) +
           "\",\"dataVersion\":" + std::to_string(i * 3) + ",\"dllRevision\":" + std::to_string(i) +
           ",\"tags\":[\"live\",\"android\",\"ios\"],\"note\":{\"by\":\"ci\",\"at\":1767052800}}";
    }
    return t + "]}";
  }();
  return text;
}

// A tree 40 levels deep, each node with a sibling leaf.
const std::string& TreeText() {
  static const std::string text = [] {
    std::string t;
    for (int i = 0; i < 40; ++i) t += "{\"name\":\"n" + std::to_string(i) + "\",\"x\":1.5,\"children\":[";
    t += "{\"name\":\"leaf\"}";
    for (int i = 0; i < 40; ++i) t += ",{\"name\":\"side\",\"x\":2}]}";
    return t;
  }();
  return text;
}

void BM_MapperBuildCode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tovra::JsonUtility::FromJson<Doc>(BuildCodeText()));
}
BENCHMARK(BM_MapperBuildCode);

void BM_NlohmannBuildCode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(BuildCodeText()));
}
BENCHMARK(BM_NlohmannBuildCode);

void BM_MapperTree(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tovra::JsonUtility::FromJson<Node>(TreeText()));
}
BENCHMARK(BM_MapperTree);

void BM_NlohmannTree(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(TreeText()));
}
BENCHMARK(BM_NlohmannTree);

// 250 objects one inside the other, each followed by a second member.
const std::string& ChainText() {
  static const std::string text = [] {
    std::string t;
    for (int i = 0; i < 250; ++i) t += "{\"a\":";
    t += "{}";
    for (int i = 0; i < 250; ++i) t += ",\"b\":[1,2,3]}";
    return t;
  }();
  return text;
}

// A preferences file of 60 texts, as PlayerPrefs writes it.
const std::string& PrefsText() {
  static const std::string text = [] {
    std::string t = "{";
    for (int i = 0; i < 60; ++i)
      t += std::string(i ? "," : "") + "\n \"HotUpdate.Key" + std::to_string(i) + "\": \"value number " +
           std::to_string(i * 7) + "\"";
    return t + "\n}";
  }();
  return text;
}

void BM_ParseOrdered(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tovra::json_parse::Parse<nlohmann::ordered_json>(BuildCodeText(), 256));
}
BENCHMARK(BM_ParseOrdered);

void BM_ParsePlain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tovra::json_parse::Parse<nlohmann::json>(BuildCodeText(), 256));
}
BENCHMARK(BM_ParsePlain);

void BM_NlohmannPlain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(BuildCodeText()));
}
BENCHMARK(BM_NlohmannPlain);

void BM_ParseTree(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tovra::json_parse::Parse<nlohmann::ordered_json>(TreeText(), 256));
}
BENCHMARK(BM_ParseTree);

void BM_ParsePrefs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tovra::json_parse::Parse<nlohmann::json>(PrefsText(), 256));
}
BENCHMARK(BM_ParsePrefs);

void BM_NlohmannPrefs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(PrefsText()));
}
BENCHMARK(BM_NlohmannPrefs);

void BM_ParseChain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tovra::json_parse::Parse<nlohmann::ordered_json>(ChainText(), 256));
}
BENCHMARK(BM_ParseChain);

void BM_NlohmannChain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(ChainText()));
}
BENCHMARK(BM_NlohmannChain);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    reporter.PrintRatio("BM_MapperBuildCode", "BM_NlohmannBuildCode");
    reporter.PrintRatio("BM_MapperTree", "BM_NlohmannTree");
    reporter.PrintRatio("BM_ParseOrdered", "BM_NlohmannBuildCode");
    reporter.PrintRatio("BM_ParseTree", "BM_NlohmannTree");
    reporter.PrintRatio("BM_ParsePlain", "BM_NlohmannPlain");
    reporter.PrintRatio("BM_ParsePrefs", "BM_NlohmannPrefs");
    reporter.PrintRatio("BM_ParseChain", "BM_NlohmannChain");
  });
}
