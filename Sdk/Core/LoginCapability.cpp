#include "Core/LoginCapability.h"

#include <algorithm>
#include <vector>

#include "Core/ILoginAccountProvider.h"
#include "Core/SdkRegistry.h"

using BraskCoreLib::ProjSetting::AccountType;
using BraskCoreLib::ProjSetting::BuildStage;

bool LoginCapability::IsLoginTypeEnabled(BuildStage stage, AccountType type) {
  auto registry = SdkRegistry::Instance();
  if (!registry || !registry->IsAlive()) return false;
  for (const auto& config : registry->GetConfigsForStage(stage)) {
    auto* provider = dynamic_cast<const ILoginAccountProvider*>(config.get());
    if (!provider) continue;
    auto types = provider->SupportedAccountTypes();
    if (types && std::find(types->begin(), types->end(), type) != types->end()) return true;
  }
  return false;
}

Sys::Enumerable<AccountType> LoginCapability::GetEnabledLoginTypes(BuildStage stage) {
  return Sys::Enumerable<AccountType>([stage]() -> Sys::Generator<AccountType> {
    auto registry = SdkRegistry::Instance();
    if (!registry || !registry->IsAlive()) co_return;
    std::vector<AccountType> seen;  // a handful of types: a list beats a set
    for (const auto& config : registry->GetConfigsForStage(stage)) {
      auto* provider = dynamic_cast<const ILoginAccountProvider*>(config.get());
      if (!provider) continue;
      auto types = provider->SupportedAccountTypes();
      if (!types) continue;
      for (AccountType type : *types) {
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) continue;
        seen.push_back(type);
        co_yield type;
      }
    }
  });
}

bool RegionSettingLoginCapabilityExtensions::IsLoginEnabled(
    const std::shared_ptr<const BraskCoreLib::ProjSetting::RegionSetting>& setting, AccountType type) {
  return setting && LoginCapability::IsLoginTypeEnabled(setting->buildStage, type);
}
