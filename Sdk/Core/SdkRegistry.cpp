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
  // The bundle of the latest load attempt that found a registry; one that finds none
  // is closed at once.
  std::shared_ptr<Tovra::AssetBundle> embeddedBundle;
  // Bundles of earlier registries that someone still holds, so those keep their
  // configurations. The bundle owns its registry, so a registry held by nothing else
  // (use count 1) is unreachable: its bundle is closed at the next load attempt, as is
  // the bundle of a destroyed registry.
  std::vector<std::pair<std::shared_ptr<Tovra::AssetBundle>, std::weak_ptr<SdkRegistry>>> earlier;
  std::weak_ptr<SdkRegistry> embeddedRegistry;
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
  state.instance = nullptr;  // a destroyed registry held only here lets its bundle close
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
    // The SDK layer's own asset types, once; the game's register from their modules.
    static const bool registered = [] {
      Tovra::SerializedTypes::Register<SdkRegistry>();
      Tovra::SerializedTypes::Register<WexloWebSdkConfig>();
      return true;
    }();
    (void)registered;
    auto& state = State();
    if (state.embeddedBundle)
      state.earlier.emplace_back(std::move(state.embeddedBundle), std::move(state.embeddedRegistry));
    std::erase_if(state.earlier, [](const auto& kept) {
      auto registry = kept.second.lock();
      return !registry || !registry->IsAlive() || registry.use_count() <= 2;  // the bundle's and this one
    });
    Tovra::PackedFiles::Initialize();
    auto files = Tovra::PackedFiles::GetFiles("HotUpdate/_bundles", "sdkregistry_*.ab_*.bytes");
    if (files.empty()) return nullptr;
    auto bundle = Tovra::AssetBundle::LoadFromFile(Tovra::PackedFiles::FullPath(files.front()));
    if (!bundle) return nullptr;
    auto registries = bundle->LoadAllAssets<SdkRegistry>();
    if (registries.empty()) return nullptr;
    state.embeddedBundle = std::move(bundle);
    state.embeddedRegistry = registries.front();
    return registries.front();
  } catch (...) {
    auto error = Sys::CurrentException();
    Tovra::Debug::LogError("[SdkRegistry] LoadFromEmbeddedBundle 실패: " + (error ? error->ToString() : std::string()));
    return nullptr;
  }
}
