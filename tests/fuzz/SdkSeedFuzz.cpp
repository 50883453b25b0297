// The SDK registry seed: an asset bundle file read into the registry and its configurations.
#include "Core/SdkRegistry.h"
#include "FuzzSupport.h"
#include "WexloWeb/WexloWebSdkConfig.h"

void fuzz::json::SdkSeed(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const bool registered = [] {
    Tovra::SerializedTypes::Register<SdkRegistry>();
    Tovra::SerializedTypes::Register<WexloWebSdkConfig>();
    return true;
  }();
  (void)registered;
  auto bundle = Tovra::AssetBundle::LoadFromFile(fuzz::WriteScratch(data, size, "sdkregistry_f.ab_1.bytes"));
  if (!bundle) return;
  try {
    for (const auto& registry : bundle->LoadAllAssets<SdkRegistry>())
      for (const auto& entry : registry->StageEntries())
        if (entry) {
          (void)entry->ToString();
          for (const auto& config : registry->GetConfigsForStage(entry->stage)) (void)config->ToString();
        }
  } catch (const Sys::ArgumentException&) {
    // A malformed object or field: the seed loader's logged failure.
  }
}

KETTA_FUZZ_ENTRY(fuzz::json::SdkSeed)
