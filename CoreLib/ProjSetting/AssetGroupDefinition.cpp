#include "ProjSetting/AssetGroupDefinition.h"

#include "ProjSetting/AssetBundleSetting.h"

namespace BraskCoreLib::ProjSetting {

AssetGroupDefinition::AssetGroupDefinition(std::string groupName, AssetGroupType groupType, DeliveryMode deliveryMode,
                                           std::vector<std::string> specifiedBundelsNames)
    : SpecifiedBundelsNames(std::move(specifiedBundelsNames)),
      _groupName(std::move(groupName)),
      _groupType(groupType),
      _deliveryMode(deliveryMode) {}

bool AssetGroupDefinition::BuildCompressed() const {
  const AssetGroupType decisive = AssetGroupType::Scene | AssetGroupType::CAB | AssetGroupType::Essencial;
  return (_groupType & decisive) != AssetGroupType::Essencial;
}

bool AssetGroupDefinition::ShouldToBeDownloaded(AssetDownloadOption assetDownloadOption) const {
  switch (assetDownloadOption) {
    case AssetDownloadOption::Full: return !AssetBundleSetting::IsVoice(_groupName);
    case AssetDownloadOption::Essencial: return IsEssencial();
    default: return true;
  }
}

}  // namespace BraskCoreLib::ProjSetting
