// Which login account types an edition offers, from the login configurations that
// the SDK registry lists for its build stage.
//
//   if (LoginCapability::IsLoginTypeEnabled(BuildStage::KR, AccountType::Google)) ...
//   for (AccountType type : LoginCapability::GetEnabledLoginTypes(BuildStage::KR)) ...
#pragma once

#include <memory>

#include "ProjSetting/AccountType.h"
#include "ProjSetting/BuildStage.h"
#include "ProjSetting/RegionSetting.h"
#include "Sys/Generator.h"

namespace LoginCapability {

// Whether a live configuration of the stage provides login accounts of `type`.
// False without a registry (SdkRegistry::Instance() logs that on each read).
bool IsLoginTypeEnabled(BraskCoreLib::ProjSetting::BuildStage stage, BraskCoreLib::ProjSetting::AccountType type);

// The account types that the stage's login configurations provide, each once, in
// first-seen order (configuration order, then array order). Lazy: the registry is read
// when a walk starts, and each walk has its own set. Empty without a registry.
Sys::Enumerable<BraskCoreLib::ProjSetting::AccountType> GetEnabledLoginTypes(
    BraskCoreLib::ProjSetting::BuildStage stage);

}  // namespace LoginCapability

namespace RegionSettingLoginCapabilityExtensions {

// IsLoginTypeEnabled for the setting's buildStage (never its runtimeStage); false for a
// null setting, without reading the registry.
bool IsLoginEnabled(const std::shared_ptr<const BraskCoreLib::ProjSetting::RegionSetting>& setting,
                    BraskCoreLib::ProjSetting::AccountType type);

}  // namespace RegionSettingLoginCapabilityExtensions
