// The first SdkRegistry::Instance read over a seed of 36 stages with 10 login
// configurations each: the packed-file index, the bundle parse and the object graph.
// Aim: under 5 ms on the development machine.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Core/LoginSdkConfig.h"
#include "Core/SdkRegistry.h"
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

}  // namespace BenchSdk

namespace {

constexpr int kStages = 36;
constexpr int kConfigsPerStage = 10;

std::filesystem::path WriteSeed() {
  auto root = std::filesystem::temp_directory_path() / ("bench-sdk-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "HotUpdate/_bundles");
  std::ofstream out(root / "HotUpdate/_bundles/sdkregistry_bench.ab_1.bytes", std::ios::binary);
  out << "TOVRA-BUNDLE 1\n{\"objects\": [{\"id\": 1, \"type\": \"SdkRegistry\", \"fields\": {\"_stageEntries\": [";
  int next = 2;
  for (int stage = 0; stage < kStages; ++stage) {
    out << (stage ? "," : "") << "{\"stage\": " << stage << ", \"configs\": [";
    for (int c = 0; c < kConfigsPerStage; ++c)
      out << (c ? "," : "") << "{\"ref\": " << next + stage * kConfigsPerStage + c << "}";
    out << "]}";
  }
  out << "]}}";
  for (int i = 0; i < kStages * kConfigsPerStage; ++i)
    out << ", {\"id\": " << next + i << ", \"type\": \"BenchSdk.LoginConfig\", \"fields\": {\"sdkName\": \"login " << i
        << "\", \"accountTypes\": [2, 3, 1]}}";
  out << "]}";
  return root;
}

void BM_FirstInstanceRead(benchmark::State& state) {
  for (auto _ : state) {
    SdkRegistry::Preload(nullptr);
    benchmark::DoNotOptimize(SdkRegistry::Instance());
  }
}
BENCHMARK(BM_FirstInstanceRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  auto root = WriteSeed();
  Tovra::Application::Configure(root.string(), (root / "data").string(), "1.0");
  Tovra::SerializedTypes::Register<BenchSdk::LoginConfig>();
  Tovra::Debug::SetSink({});
  std::printf("SDK registry first read: %d stages x %d configurations, %u cores\n", kStages, kConfigsPerStage,
              std::thread::hardware_concurrency());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(root);
}
