// Which SDK configuration assets belong to which edition (build stage). One registry
// serves the process, loaded on first use from the packed seed bundle
// ("HotUpdate/_bundles/sdkregistry_*.ab_*.bytes"):
//
//   if (auto registry = SdkRegistry::Instance())
//     for (const auto& config : registry->GetConfigsForStage(BuildStage::KR)) ...
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Core/SdkConfig.h"
#include "ProjSetting/BuildStage.h"
#include "Sys/Generator.h"
#include "Tovra/AssetBundle.h"
#include "Tovra/JsonUtility.h"
#include "Tovra/ScriptableObject.h"

// The configurations of one edition. Configurations are references to assets: a
// missing or destroyed one counts as absent.
class BuildStageEntry {
 public:
  BraskCoreLib::ProjSetting::BuildStage stage = BraskCoreLib::ProjSetting::BuildStage::DEV;
  std::vector<Tovra::Ref<SdkConfig>> configs;

  // "<stage> <configs>": the stage's member name (its number when no member has the
  // value), a blank, then each configuration's text (its class name) joined by ";",
  // an absent one as the empty text ("KR " without configurations).
  std::string ToString() const;

  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(BuildStageEntry, stage), TOVRA_FIELD(BuildStageEntry, configs)};
  }
};

class SdkRegistry : public Tovra::ScriptableObject {
 public:
  // The process-wide registry. While none is loaded, each read tries the seed bundle
  // again and, failing, writes the error line
  // "[SdkRegistry] 임베드 시드에서 SdkRegistry 로드 실패 — SDK 설정 없음" and answers null.
  static std::shared_ptr<SdkRegistry> Instance();
  // Makes `loaded` the process-wide registry, unchecked; null makes the next Instance
  // read load from the seed again.
  static void Preload(std::shared_ptr<SdkRegistry> loaded);

  // The entries in declaration order: the live list, not a copy. Several entries may
  // name one stage; only the first of them counts.
  const std::vector<std::shared_ptr<BuildStageEntry>>& StageEntries() const { return _stageEntries; }

  // The live configurations of the stage's first entry, in list order. Lazy: each walk
  // looks the entry up afresh and reads the list as it goes, so a change before the walk
  // is seen; a configuration list whose length changes during a walk raises
  // Sys::InvalidOperationException at the next step. Empty without an entry.
  Sys::Enumerable<std::shared_ptr<SdkConfig>> GetConfigsForStage(BraskCoreLib::ProjSetting::BuildStage stage) const;

  // The modules of kind T that the stage's live configurations create, made anew on
  // each walk (null modules and modules of other kinds are passed over). An error
  // raised by CreateModule reaches the walker.
  template <class T>
  Sys::Enumerable<std::shared_ptr<T>> GetModules(BraskCoreLib::ProjSetting::BuildStage stage) const {
    static_assert(std::is_base_of_v<ISdkModule, T>, "SDK modules only");
    auto configs = GetConfigsForStage(stage);
    return Sys::Enumerable<std::shared_ptr<T>>([configs]() -> Sys::Generator<std::shared_ptr<T>> {
      for (const auto& config : configs)
        if (auto module = std::dynamic_pointer_cast<T>(config->CreateModule())) co_yield module;
    });
  }

  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(SdkRegistry, _stageEntries)}; }

 private:
  // The first registry of the first seed file, or null; logs what raised on the way.
  static std::shared_ptr<SdkRegistry> LoadFromEmbeddedBundle();

  std::vector<std::shared_ptr<BuildStageEntry>> _stageEntries;
};
