#include "ProjSetting/RegionSetting.h"

#include <algorithm>

#include "CloudStorage/AwsRegion.h"
#include "Sys/Exception.h"
#include "Sys/Format.h"
#include "Sys/Reflection.h"
#include "Sys/Text.h"
#include "Tovra/DeploymentConfig.h"

namespace BraskCoreLib::ProjSetting {
namespace {

using CommonLib::LanguageType;
using Tovra::DeploymentConfig;

// An S3 location in the default region; `name` picks its deployment values.
std::shared_ptr<CloudStorage::AwsRegion> DeploymentAwsRegion(const std::string& name, bool withCdn) {
  auto s3 = std::make_shared<CloudStorage::AwsRegion>();
  s3->region = "ap-northeast-2";
  s3->bucketName(DeploymentConfig::Get("storage." + name + ".bucket"));
  if (withCdn) {
    s3->cloudFrontBaseUrl = DeploymentConfig::Get("storage." + name + ".cdnBaseUrl");
    s3->distibutionId = DeploymentConfig::Get("storage." + name + ".distributionId");
    s3->refreshMethod = CloudStorage::AwsRegion::FERefreshMethod::Invalidate;
  }
  return s3;
}

const std::string& PlatformName(const RegionSetting::Platform& buildPlatform) {
  Sys::ThrowIfNull(buildPlatform);
  return buildPlatform->name;
}

}  // namespace

RegionSetting::RegionSetting()
    : WebClientId(DeploymentConfig::Get("google.webClientId").value_or("")),
      IOS_GoogleUrlScheme(DeploymentConfig::Get("google.iosUrlScheme").value_or("")),
      IOS_ServiceId(DeploymentConfig::Get("apple.serviceId").value_or("")),
      feRegions(std::make_shared<std::vector<StorageLocation>>(
          std::vector<StorageLocation>{DeploymentAwsRegion("frontEnd", true)})),
      abRegions(std::make_shared<std::vector<StorageLocation>>(
          std::vector<StorageLocation>{DeploymentAwsRegion("assetBundles", true)})),
      photoRegion(DeploymentAwsRegion("photos", false)),
      apkRegion(DeploymentAwsRegion("packages", false)) {}

std::string RegionSetting::overrideDir() const {
  if (_overrideDirOverride) return *_overrideDirOverride;
  // A folder name: the same on every device, whatever its culture.
  return Sys::ToLowerInvariant(Sys::EnumName(runtimeStage));
}

const std::optional<std::string>& RegionSetting::getPackageNameForLoginType(AccountType accountType) const {
  return accountType == AccountType::Apple ? packageName_Ios : packageName_And;
}

const std::optional<std::string>& RegionSetting::getPackageNameForLoginType(int32_t accountType) const {
  return getPackageNameForLoginType(static_cast<AccountType>(accountType));
}

std::string RegionSetting::MarketPageOr(const std::optional<std::string>& page) const {
  if (page) return *page;
  return "market://details?id=" + packageName_And.value_or("");
}

std::string RegionSetting::GetUpdatePage() const { return MarketPageOr(updatePage); }

std::string RegionSetting::GetReviewPage() const { return MarketPageOr(reviewPage); }

std::optional<std::string> RegionSetting::GetUpdatePageLookupKey(const Platform& buildPlatform) const {
  if (buildPlatform == nullptr) return std::nullopt;
  if (buildPlatform->name == "Android") return "Android@" + packageName_And.value_or("");
  if (buildPlatform->name == "iOS") return "iOS@" + packageName_Ios.value_or("");
  return std::nullopt;
}

RegionSetting::StorageLocation RegionSetting::feRegion() const {
  if (feRegions == nullptr || feRegions->empty()) return nullptr;
  return feRegions->front();
}

std::optional<std::string> RegionSetting::GetUpdatePageManifestUrl() const {
  StorageLocation location = feRegion();
  if (location == nullptr) return std::nullopt;
  return location->GetUrl(GetUpdatePageManifestKey());
}

std::string RegionSetting::ResolveSplashBaseColor() const {
  if (!splashBaseColor.empty()) return splashBaseColor;
  if (splashSlides != nullptr && !splashSlides->empty()) {
    const auto& first = splashSlides->front();
    if (first != nullptr && !first->bgColor.empty()) return first->bgColor;
  }
  return "#000000";
}

std::string RegionSetting::GetServerStatusFile(const std::string& server) const {
  return Sys::Format("{0}/servers/{1}.txt", runtimeStage, server);
}

std::string RegionSetting::GetServerListFile() const {
  return Sys::Format("{0}/servers/_serverlist.txt", runtimeStage);
}

std::string RegionSetting::GetLatestDataStatus(const Platform& buildPlatform) const {
  return Sys::Format("{0}/datastatus/{1}_{2}.txt", runtimeStage, PlatformName(buildPlatform), LatestDataVersionPostfix);
}

std::string RegionSetting::GetDataStatusFile(const Platform& buildPlatform, int32_t dataVersion) const {
  if (dataVersion == -1) return GetLatestDataStatus(buildPlatform);
  return Sys::Format("{0}/datastatus/{1}_{2}.txt", runtimeStage, PlatformName(buildPlatform), dataVersion);
}

std::string RegionSetting::GetUpdatePageManifestKey() const {
  return Sys::Format("{0}/updatepages.json", runtimeStage);
}

std::string RegionSetting::GetBuildCodeJsonFile(const Platform& buildPlatform, int32_t buildCode) const {
  return Sys::Format("{0}/buildcode/{1}_{2}.json", buildStage, PlatformName(buildPlatform), buildCode);
}

std::string RegionSetting::GetBuildCodeFile(const Platform& buildPlatform, int32_t buildCode) const {
  return Sys::Format("{0}/buildcode/{1}_{2}.txt", buildStage, PlatformName(buildPlatform), buildCode);
}

std::string RegionSetting::GetBuildCodeFileByReleaseStep(const Platform& buildPlatform,
                                                         const std::string& releaseStep) const {
  return Sys::Format("{0}/buildcode/{1}_{2}.txt", buildStage, PlatformName(buildPlatform), releaseStep);
}

std::string RegionSetting::BuildStandalonePatchFileName(const Platform& buildPlatform,
                                                        const std::string& version) const {
  return Sys::Format("{0}/{1}_{2}.zip", buildStage, PlatformName(buildPlatform), version);
}

std::string RegionSetting::GetLauncherVersionFileByReleaseStep(const std::string& releaseStep) const {
  return Sys::Format("{0}/launcher/Launcher_{1}.txt", buildStage, releaseStep);
}

std::string RegionSetting::BuildLauncherPatchFileName(const std::string& version) const {
  return Sys::Format("{0}/launcher/Launcher_{1}.zip", buildStage, version);
}

std::vector<LanguageType> RegionSetting::GetSupportLanguages(bool isManager) const {
  if (supportLanguages == nullptr) throw Sys::ArgumentNullException("source");
  std::vector<LanguageType> languages;
  languages.reserve(supportLanguages->size());
  for (const auto& entry : *supportLanguages) {
    Sys::ThrowIfNull(entry);
    languages.push_back(entry->language);
  }
  if (isManager && supportLanguagesForQA != nullptr)
    for (LanguageType qa : *supportLanguagesForQA)
      if (std::find(languages.begin(), languages.end(), qa) == languages.end()) languages.push_back(qa);
  return languages;
}

LanguageType RegionSetting::GetDefaultLanguage(StringExtention::TextArg cultureName) const {
  Sys::ThrowIfNull(supportLanguages);
  for (const auto& entry : *supportLanguages) {
    Sys::ThrowIfNull(entry);
    if (entry->ContainsCulture(cultureName)) return entry->language;
  }
  if (!supportLanguages->empty()) return supportLanguages->front()->language;
  return LanguageType::English;
}

const Sys::CultureInfo& RegionSetting::GetCultureInfo(LanguageType curLang) {
  if (auto it = _cultureInfos.find(curLang); it != _cultureInfos.end()) return *it->second;
  if (supportLanguages == nullptr) throw Sys::ArgumentNullException("source");
  std::optional<std::string> name;
  for (const auto& entry : *supportLanguages) {
    Sys::ThrowIfNull(entry);
    if (entry->language == curLang) {
      name = entry->GetDefaultCulture();
      break;
    }
  }
  const Sys::CultureInfo& culture = Sys::CultureInfo::GetCultureInfo(name.value_or(defaultCultureName));
  _cultureInfos.emplace(curLang, &culture);
  return culture;
}

}  // namespace BraskCoreLib::ProjSetting
