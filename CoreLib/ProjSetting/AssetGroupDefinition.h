// One group of asset bundles: a name, type flags, a delivery mode and the
// bundles that belong to it by their exact name.
//
//   auto g = std::make_shared<AssetGroupDefinition>("voice", AssetGroupType::SubFolder, DeliveryMode::OnDemand);
//   g->UseSubFolders();                                  // true
//   g->ShouldToBeDownloaded(AssetDownloadOption::Full);  // false: voice waits for FullWithVoice
#pragma once

#include <string>
#include <vector>

#include "ProjSetting/AssetDownloadOption.h"
#include "ProjSetting/AssetGroupType.h"
#include "ProjSetting/BuildStage.h"
#include "ProjSetting/DeliveryMode.h"
#include "ProjSetting/Platform.h"

namespace BraskCoreLib::ProjSetting {

class AssetGroupDefinition {
 public:
  // Keeps a copy of `specifiedBundelsNames`, in order.
  AssetGroupDefinition(std::string groupName, AssetGroupType groupType,
                       DeliveryMode deliveryMode = DeliveryMode::InstallTime,
                       std::vector<std::string> specifiedBundelsNames = {});

  const std::string& Name() const { return _groupName; }

  bool HasSpriteAtlas() const { return HasAnyFlag(_groupType, AssetGroupType::SpriteAtlas); }
  bool UseSubFolders() const { return HasAnyFlag(_groupType, AssetGroupType::SubFolder); }
  bool UseSubFiles() const { return HasAnyFlag(_groupType, AssetGroupType::SubFile); }
  bool IsEssencial() const { return HasAnyFlag(_groupType, AssetGroupType::Essencial); }
  // False exactly when, of Scene, CAB and Essencial, Essencial alone is set.
  bool BuildCompressed() const;
  // Scene or CAB is set.
  bool UseCompressed() const { return HasAnyFlag(_groupType, AssetGroupType::Scene | AssetGroupType::CAB); }
  // The group's type and `t` share a flag (never for None).
  bool CheckType(AssetGroupType t) const { return HasAnyFlag(_groupType, t); }
  // The group's delivery mode, whatever the stage and platform.
  DeliveryMode GetDeliveryMode(BuildStage buildStage, Platform platform) const { return _deliveryMode; }
  // Full: unless the group's name is a voice name; Essencial: the Essencial flag;
  // any other value (FullWithVoice, None, a number outside the enumeration): true.
  bool ShouldToBeDownloaded(AssetDownloadOption assetDownloadOption) const;

  // Bundles of the group by exact name, whatever their prefix.
  std::vector<std::string> SpecifiedBundelsNames;

 private:
  std::string _groupName;
  AssetGroupType _groupType;
  DeliveryMode _deliveryMode;
};

}  // namespace BraskCoreLib::ProjSetting
