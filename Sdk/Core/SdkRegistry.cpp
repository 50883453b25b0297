#include "Core/SdkRegistry.h"

#include <optional>

#include "StringExtention.h"
#include "Sys/Exception.h"
#include "Sys/Reflection.h"
#include "Tovra/Debug.h"
#include "Tovra/PackedFiles.h"
#include "WexloWeb/WexloWebSdkConfig.h"

namespace {

struct RegistryState {
  std::shared_ptr<SdkRegistry> instance;
  // The bundle of the latest load attempt. Opened bundles are never closed: every one
  // stays in `opened` so the assets of an earlier registry stay alive too.
  std::shared_ptr<Tovra::AssetBundle> embeddedBundle;
  std::vector<std::shared_ptr<Tovra::AssetBundle>> opened;
};

RegistryState& State() {
  static auto* state = new RegistryState();
  return *state;
}

}  // namespace

std::string BuildStageEntry::ToString() const {
  std::vector<std::optional<std::string>> texts;
  for (const auto& config : configs) texts.push_back(config ? std::optional(config->ToString()) : std::nullopt);
  return Sys::EnumName(stage) + " " + StringExtention::JoinStr(texts, ";", "");
}

std::shared_ptr<SdkRegistry> SdkRegistry::Instance() {
  auto& state = State();
  if (state.instance && state.instance->IsAlive()) return state.instance;
  state.instance = LoadFromEmbeddedBundle();
  if (!state.instance || !state.instance->IsAlive())
    Tovra::Debug::LogError("[SdkRegistry] 임베드 시드에서 SdkRegistry 로드 실패 — SDK 설정 없음");
  return state.instance;
}

void SdkRegistry::Preload(std::shared_ptr<SdkRegistry> loaded) { State().instance = std::move(loaded); }

Sys::Enumerable<std::shared_ptr<SdkConfig>> SdkRegistry::GetConfigsForStage(
    BraskCoreLib::ProjSetting::BuildStage stage) const {
  auto self = std::static_pointer_cast<const SdkRegistry>(shared_from_this());
  return Sys::Enumerable<std::shared_ptr<SdkConfig>>([self, stage]() -> Sys::Generator<std::shared_ptr<SdkConfig>> {
    std::shared_ptr<BuildStageEntry> entry;
    for (const auto& candidate : self->_stageEntries) {
      if (candidate && candidate->stage == stage) {
        entry = candidate;
        break;
      }
    }
    if (!entry) co_return;
    const auto& configs = entry->configs;
    const std::size_t count = configs.size();
    for (std::size_t i = 0;; ++i) {
      if (configs.size() != count) Sys::ThrowCollectionModified();
      if (i >= configs.size()) break;
      if (SdkConfig* config = configs[i].get())
        co_yield std::static_pointer_cast<SdkConfig>(config->shared_from_this());
    }
  });
}

std::shared_ptr<SdkRegistry> SdkRegistry::LoadFromEmbeddedBundle() {
  try {
    // The SDK layer's own asset types; the game's register from their modules.
    Tovra::SerializedTypes::Register<SdkRegistry>();
    Tovra::SerializedTypes::Register<WexloWebSdkConfig>();
    Tovra::PackedFiles::Initialize();
    auto files = Tovra::PackedFiles::GetFiles("HotUpdate/_bundles", "sdkregistry_*.ab_*.bytes");
    if (files.empty()) return nullptr;
    auto bundle = Tovra::AssetBundle::LoadFromFile(Tovra::PackedFiles::FullPath(files.front()));
    State().embeddedBundle = bundle;
    if (!bundle) return nullptr;
    State().opened.push_back(bundle);
    auto registries = bundle->LoadAllAssets<SdkRegistry>();
    return registries.empty() ? nullptr : registries.front();
  } catch (...) {
    auto error = Sys::CurrentException();
    Tovra::Debug::LogError("[SdkRegistry] LoadFromEmbeddedBundle 실패: " + (error ? error->ToString() : std::string()));
    return nullptr;
  }
}
