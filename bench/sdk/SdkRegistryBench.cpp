// The first SdkRegistry::Instance read (the packed-file index, the bundle read and
// parse, the object graph) beside a peer that does the least the same result needs:
// it reads the same seed file, parses it with nlohmann-json and builds the same
// objects (a registry of shared stage entries, configuration assets made and filled
// field by field) with the same references (Ref<SdkConfig> to the objects by id).
// Seeds of 1 × 1, 4 × 4 and 36 × 10 (stages × login configurations); prints the ratios.
// The packed-file index is kept while nothing in the packaged folder changes, so repeated
// reads find it ready; BM_ReadAfterPackageChange times reads that walk the folder again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Core/LoginSdkConfig.h"
#include "Core/SdkRegistry.h"
#include "RatioReporter.h"
#include "Tovra/Application.h"
#include "Tovra/Debug.h"

namespace BenchSdk {

class LoginConfig : public LoginSdkConfig {
 public:
  std::vector<BraskCoreLib::ProjSetting::AccountType> accountTypes;
  AccountTypes SupportedAccountTypes() const override {
    return std::make_shared<const std::vector<BraskCoreLib::ProjSetting::AccountType>>(accountTypes);
  }
  std::shared_ptr<ISdkModule> CreateModule() override { return nullptr; }
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(LoginConfig, sdkName), TOVRA_FIELD(LoginConfig, accountTypes)};
  }
};

// The peer's registry: the same shape as SdkRegistry's (whose list is private).
class PeerRegistry : public Tovra::ScriptableObject {
 public:
  std::vector<std::shared_ptr<BuildStageEntry>> stageEntries;
};

}  // namespace BenchSdk

namespace {

const std::pair<int, int> kSizes[] = {{1, 1}, {4, 4}, {36, 10}};

std::filesystem::path Root(int stages, int configs) {
  return std::filesystem::temp_directory_path() /
         ("bench-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(stages) + "x" + std::to_string(configs));
}

const char* kSeed = "HotUpdate/_bundles/sdkregistry_bench.ab_1.bytes";

void WriteSeed(int stages, int configsPerStage) {
  auto root = Root(stages, configsPerStage);
  std::filesystem::create_directories(root / "HotUpdate/_bundles");
  std::ofstream out(root / kSeed, std::ios::binary);
  out << "TOVRA-BUNDLE 1\n{\"objects\": [{\"id\": 1, \"type\": \"SdkRegistry\", \"fields\": {\"_stageEntries\": [";
  const int next = 2;
  for (int stage = 0; stage < stages; ++stage) {
    out << (stage ? "," : "") << "{\"stage\": " << stage << ", \"configs\": [";
    for (int c = 0; c < configsPerStage; ++c)
      out << (c ? "," : "") << "{\"ref\": " << next + stage * configsPerStage + c << "}";
    out << "]}";
  }
  out << "]}}";
  for (int i = 0; i < stages * configsPerStage; ++i)
    out << ", {\"id\": " << next + i << ", \"type\": \"BenchSdk.LoginConfig\", \"fields\": {\"sdkName\": \"login " << i
        << "\", \"accountTypes\": [2, 3, 1]}}";
  out << "]}";
}

void BM_FirstInstanceRead(benchmark::State& state) {
  auto root = Root(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Tovra::Application::Configure(root.string(), (root / "data").string(), "1.0");
  for (auto _ : state) {
    SdkRegistry::Preload(nullptr);
    benchmark::DoNotOptimize(SdkRegistry::Instance());
  }
}

// The same after a change in the packaged folder, so the packed-file index is walked again
// (as on the process's very first read); the change itself is not timed.
void BM_ReadAfterPackageChange(benchmark::State& state) {
  auto root = Root(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Tovra::Application::Configure(root.string(), (root / "data").string(), "1.0");
  const auto marker = root / "HotUpdate/changed";
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(marker).put('x');
    std::filesystem::remove(marker);
    SdkRegistry::Preload(nullptr);
    state.ResumeTiming();
    benchmark::DoNotOptimize(SdkRegistry::Instance());
  }
}

// Reads the file, parses it and builds the registry, its entries and the configurations.
std::shared_ptr<BenchSdk::PeerRegistry> PeerRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string header;
  std::getline(in, header);
  std::stringstream body;
  body << in.rdbuf();
  auto document = nlohmann::json::parse(body.str());
  std::map<std::int64_t, std::shared_ptr<Tovra::ScriptableObject>> byId;
  std::shared_ptr<BenchSdk::PeerRegistry> registry;
  for (const auto& item : document["objects"]) {
    auto id = item["id"].get<std::int64_t>();
    if (item["type"] == "SdkRegistry") {
      registry = Tovra::ScriptableObject::CreateInstance<BenchSdk::PeerRegistry>();
      byId[id] = registry;
    } else {
      auto config = Tovra::ScriptableObject::CreateInstance<BenchSdk::LoginConfig>();
      const auto& fields = item["fields"];
      config->sdkName = fields["sdkName"].get<std::string>();
      for (const auto& type : fields["accountTypes"])
        config->accountTypes.push_back(static_cast<BraskCoreLib::ProjSetting::AccountType>(type.get<std::int32_t>()));
      byId[id] = config;
    }
  }
  for (const auto& entry : document["objects"][0]["fields"]["_stageEntries"]) {
    auto made = std::make_shared<BuildStageEntry>();
    made->stage = static_cast<BraskCoreLib::ProjSetting::BuildStage>(entry["stage"].get<std::int32_t>());
    for (const auto& ref : entry["configs"])
      made->configs.emplace_back(std::static_pointer_cast<SdkConfig>(
          std::static_pointer_cast<BenchSdk::LoginConfig>(byId.at(ref["ref"].get<std::int64_t>()))));
    registry->stageEntries.push_back(std::move(made));
  }
  return registry;
}

void BM_Peer(benchmark::State& state) {
  const std::string path = (Root(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))) / kSeed).string();
  for (auto _ : state) benchmark::DoNotOptimize(PeerRead(path));
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const auto& [stages, configs] : kSizes) b->Args({stages, configs});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_FirstInstanceRead)->Apply(Sizes);
BENCHMARK(BM_Peer)->Apply(Sizes);
BENCHMARK(BM_ReadAfterPackageChange)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [stages, configs] : kSizes) WriteSeed(stages, configs);
  Tovra::SerializedTypes::Register<BenchSdk::LoginConfig>();
  Tovra::Debug::SetSink({});
  int status = RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    for (const auto& [stages, configs] : kSizes) {
      const std::string size = "/" + std::to_string(stages) + "/" + std::to_string(configs);
      reporter.PrintRatio("BM_FirstInstanceRead" + size, "BM_Peer" + size);
      reporter.PrintRatio("BM_ReadAfterPackageChange" + size, "BM_Peer" + size);
    }
  });
  for (const auto& [stages, configs] : kSizes) std::filesystem::remove_all(Root(stages, configs));
  return status;
}
