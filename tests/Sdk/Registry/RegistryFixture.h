// A packaged data folder of its own for each test, seed bundles written into it, the
// registry forgotten between tests, and configuration types the bundles can hold.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Core/AdSdkConfig.h"
#include "Core/LoginSdkConfig.h"
#include "Core/SdkRegistry.h"
#include "EngineTestSupport.h"
#include "Tovra/Application.h"
#include "WexloWeb/WexloWebSdkConfig.h"

namespace RegistryFixture {

using BraskCoreLib::ProjSetting::AccountType;

// A login configuration listing the account types it was given (a missing list: null).
class LoginConfig : public LoginSdkConfig {
 public:
  std::optional<std::vector<int32_t>> accounts;
  AccountTypes SupportedAccountTypes() const override {
    if (!accounts) return nullptr;
    auto types = std::make_shared<std::vector<AccountType>>();
    for (int32_t a : *accounts) types->push_back(static_cast<AccountType>(a));
    return types;
  }
  std::shared_ptr<ISdkModule> CreateModule() override { return nullptr; }
  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(LoginConfig, accounts)}; }
};

class TestModule : public ISdkModule {
 public:
  explicit TestModule(std::string name) : name_(std::move(name)) {}
  std::string SdkName() const override { return name_; }
  std::string Version() const override { return "1"; }
  SdkCategory Category() const override { return SdkCategory::Ads; }
  Tovra::Task<> Initialize(Sys::Object) override { co_return; }

 private:
  std::string name_;
};
class OtherModule : public TestModule {
 public:
  using TestModule::TestModule;
};

// An ad configuration whose module is a TestModule, an OtherModule or none.
class AdConfig : public AdSdkConfig {
 public:
  std::string module;  // "test", "other" or ""
  std::shared_ptr<ISdkModule> CreateModule() override {
    if (module == "test") return std::make_shared<TestModule>(sdkName);
    if (module == "other") return std::make_shared<OtherModule>(sdkName);
    if (module == "raise") throw Sys::InvalidOperationException("no module today");
    return nullptr;
  }
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(AdConfig, sdkName), TOVRA_FIELD(AdConfig, module)};
  }
};

class RegistryTest : public EngineTest {
 protected:
  RegistryTest() {
    root_ = std::filesystem::temp_directory_path() / ("sdk-registry-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "HotUpdate/_bundles");
    Tovra::Application::Configure(root_.string(), (root_ / "data").string(), "1.0");
    Tovra::SerializedTypes::Register<LoginConfig>();
    Tovra::SerializedTypes::Register<AdConfig>();
    Tovra::SerializedTypes::Register<WexloWebSdkConfig>();
    SdkRegistry::Preload(nullptr);
  }
  ~RegistryTest() override {
    SdkRegistry::Preload(nullptr);
    std::filesystem::remove_all(root_);
  }

  // Writes a seed bundle: the registry (id 1) with `entries`, then `others`.
  void WriteSeed(const std::string& name, const std::string& entries, const std::string& others = "") {
    std::ofstream(root_ / "HotUpdate/_bundles" / name, std::ios::binary)
        << "TOVRA-BUNDLE 1\n{\"objects\": [{\"id\": 1, \"type\": \"SdkRegistry\", \"fields\": {\"_stageEntries\": ["
        << entries << "]}}" << (others.empty() ? "" : ", ") << others << "]}";
  }
  void WriteFile(const std::string& rel, const std::string& content) {
    std::filesystem::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << content;
  }

  static constexpr const char* kNoRegistry = "E [SdkRegistry] 임베드 시드에서 SdkRegistry 로드 실패 — SDK 설정 없음";
  std::filesystem::path root_;
};

}  // namespace RegistryFixture
