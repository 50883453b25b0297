// The per-edition settings record: which edition a package is built for and
// whose remote data it reads, package names and pages, storage locations, the
// asset bundle group table, login switches, languages, iOS permission texts and
// the names of the edition's remote documents.
//
//   auto region = std::make_shared<RegionSetting>();
//   region->runtimeStage = BuildStage::KR;
//   region->GetServerListFile();                                   // "KR/servers/_serverlist.txt"
//   region->GetBuildCodeJsonFile(BuildPlatform::AllPlatforms()[0], 42);  // "DEV/buildcode/Android_42.json"
//
// Document names write the stage's member name as declared and numbers by the
// current culture. Deployment values among the defaults come from the
// deployment configuration (Tovra/DeploymentConfig.h) at construction:
//   "google.webClientId"  "google.iosUrlScheme"  "apple.serviceId"   (empty when absent)
//   "storage.frontEnd.cdnBaseUrl" / ".bucket" / ".distributionId"    (absent when absent)
//   "storage.assetBundles.cdnBaseUrl" / ".bucket" / ".distributionId"
//   "storage.photos.bucket"  "storage.packages.bucket"
// A record belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CloudStorage/ICloudStorageSetting.h"
#include "ObjPool/NodeCacheAllocator.h"
#include "ProjSetting/AccountType.h"
#include "ProjSetting/AssetBundleSetting.h"
#include "ProjSetting/BuildClientInfo.h"
#include "ProjSetting/BuildPlatform.h"
#include "ProjSetting/BuildStage.h"
#include "ProjSetting/DefaultLanguage.h"
#include "ProjSetting/DeliveryMode.h"
#include "ProjSetting/ErrorReportSetting.h"
#include "ProjSetting/FirebaseWebLoginSettings.h"
#include "ProjSetting/LanguageType.h"
#include "ProjSetting/LanguageTypeComparer.h"
#include "ProjSetting/SplashSlide.h"
#include "ProjSetting/TuvoMobileSettings.h"
#include "StringExtention.h"
#include "Sys/Culture.h"

namespace BraskCoreLib::ProjSetting {

class RegionSetting {
 public:
  template <class T>
  using List = std::shared_ptr<std::vector<T>>;
  using Platform = std::shared_ptr<BuildPlatform>;
  using StorageLocation = std::shared_ptr<CloudStorage::ICloudStorageSetting>;

  static constexpr std::string_view LatestDataVersionPostfix = "lastest2";

  RegionSetting();

  // Names and pages.

  // The override when one is set, else runtimeStage's member name lower-cased
  // (the number when it names no member). Setting absent restores the default.
  std::string overrideDir() const;
  void overrideDir(std::optional<std::string> value) { _overrideDirOverride = std::move(value); }
  // buildCodeStage when isSupportPCBuild is set, else runtimeStage.
  BuildStage getBuildCodeStage() const { return isSupportPCBuild ? buildCodeStage : runtimeStage; }
  // packageName_Ios for Apple (3), packageName_And for every other value.
  const std::optional<std::string>& getPackageNameForLoginType(AccountType accountType) const;
  const std::optional<std::string>& getPackageNameForLoginType(int32_t accountType) const;
  // updatePage when present (also empty), else "market://details?id=" + packageName_And.
  std::string GetUpdatePage() const;
  // The same with reviewPage.
  std::string GetReviewPage() const;
  // "Android@" + packageName_And or "iOS@" + packageName_Ios by the platform's
  // name; absent for any other platform and for a null one.
  std::optional<std::string> GetUpdatePageLookupKey(const Platform& buildPlatform) const;
  // The first front-end location; null when feRegions is absent or empty.
  StorageLocation feRegion() const;
  // feRegion()->GetUrl(GetUpdatePageManifestKey()); absent without a front-end location.
  std::optional<std::string> GetUpdatePageManifestUrl() const;
  // splashBaseColor when not empty, else the first slide's bgColor when there is a
  // first slide with a colour, else "#000000".
  std::string ResolveSplashBaseColor() const;

  // Remote document names, relative to a storage location. The ones that take a
  // platform raise NullReferenceException for a null platform.

  // "<runtimeStage>/servers/<server>.txt"
  std::string GetServerStatusFile(const std::string& server) const;
  // "<runtimeStage>/servers/_serverlist.txt"
  std::string GetServerListFile() const;
  // "<runtimeStage>/datastatus/<platform>_lastest2.txt"
  std::string GetLatestDataStatus(const Platform& buildPlatform) const;
  // "<runtimeStage>/datastatus/<platform>_<dataVersion>.txt"; -1 gives GetLatestDataStatus.
  std::string GetDataStatusFile(const Platform& buildPlatform, int32_t dataVersion) const;
  // "<runtimeStage>/updatepages.json"
  std::string GetUpdatePageManifestKey() const;
  // "<buildStage>/buildcode/<platform>_<buildCode>.json"
  std::string GetBuildCodeJsonFile(const Platform& buildPlatform, int32_t buildCode) const;
  // "<buildStage>/buildcode/<platform>_<buildCode>.txt"
  std::string GetBuildCodeFile(const Platform& buildPlatform, int32_t buildCode) const;
  // "<buildStage>/buildcode/<platform>_<releaseStep>.txt"
  std::string GetBuildCodeFileByReleaseStep(const Platform& buildPlatform, const std::string& releaseStep) const;
  // "<buildStage>/<platform>_<version>.zip"
  std::string BuildStandalonePatchFileName(const Platform& buildPlatform, const std::string& version) const;
  // "<buildStage>/launcher/Launcher_<releaseStep>.txt"
  std::string GetLauncherVersionFileByReleaseStep(const std::string& releaseStep) const;
  // "<buildStage>/launcher/Launcher_<version>.zip"
  std::string BuildLauncherPatchFileName(const std::string& version) const;

  // Languages and cultures.

  // A new list: the language of each supported entry, in order with repeats;
  // then, for a manager with supportLanguagesForQA present, each QA language the
  // list does not hold yet. Raises ArgumentNullException (parameter "source") for
  // an absent supportLanguages and NullReferenceException for a null entry.
  std::vector<CommonLib::LanguageType> GetSupportLanguages(bool isManager) const;
  // The language of the first entry that contains the culture name, else of the
  // first entry, else English. Raises NullReferenceException for an absent
  // supportLanguages or a null entry (and for a null name once an entry has
  // culture names).
  CommonLib::LanguageType GetDefaultLanguage(StringExtention::TextArg cultureName) const;
  // The culture of a language, resolved once and kept: the default culture of the
  // first entry of that language, else defaultCultureName (names matched without
  // regard to case). Answers the same object on every call. Raises
  // ArgumentException "Culture is not supported." (parameter "name") for a name
  // that names no culture, keeping nothing; ArgumentNullException (parameter
  // "source") for an absent supportLanguages while the language is not kept yet.
  const Sys::CultureInfo& GetCultureInfo(CommonLib::LanguageType curLang);

  std::string timeZone = "Korea Standard Time";
  std::string defaultCultureName = "ko-KR";
  std::string companyName = "BraskGames";
  // The edition a package is built for: names the build-time documents and selects
  // the SDK configurations.
  BuildStage buildStage = BuildStage::DEV;
  // The edition whose run-time documents the game reads.
  BuildStage runtimeStage = BuildStage::DEV;
  // What getBuildCodeStage answers for an edition with PC builds.
  BuildStage buildCodeStage = BuildStage::DEV;
  List<std::string> alias = std::make_shared<std::vector<std::string>>();
  std::string publisherTypeName = "";
  List<std::shared_ptr<BuildClientInfo>> buildClientInfos =
      std::make_shared<std::vector<std::shared_ptr<BuildClientInfo>>>();
  BuildStage iosDemandResourcesStage = BuildStage::DEV;
  bool buildFullMode = false;
  std::optional<std::string> packageName_And;
  std::optional<std::string> packageName_Ios;
  std::optional<std::string> packageName_Standalone;
  std::optional<std::string> productName;
  std::optional<std::string> iosAppId;
  std::optional<std::string> updatePage;
  std::optional<std::string> reviewPage;
  List<std::shared_ptr<SplashSlide>> splashSlides = std::make_shared<std::vector<std::shared_ptr<SplashSlide>>>();
  std::string splashBaseColor = "";
  bool isSupportPCBuild = false;
  std::string marketSubType = "";
  std::string iosSigninUrl = "AppleSignIn";
  std::string fbSigninUrl = "FacebookSignIn";
  std::string googleSigninUrl = "GoogleSignIn";
  bool iosEnableAutoSigning = true;
  std::string iosManualProvisioningProfileID = "";
  std::shared_ptr<ErrorReportSetting> errorReportSetting;
  bool useNationHudMark = false;
  bool useNationTextInsteadOfFlag = false;
  std::string defines = "";
  // The sign-in service's OAuth web client identifier.
  std::string WebClientId;
  // The reversed OAuth iOS client identifier, the iOS URL scheme.
  std::string IOS_GoogleUrlScheme;
  std::string IOS_GIDClientId = "";
  // An application identifier in reverse-domain form.
  std::string IOS_ServiceId;
  std::string IOS_EntitlementsName = "kettadev.entitlements";
  bool HideUIsByPC = false;
  // Front-end files, asset bundles, photos and packages.
  List<StorageLocation> feRegions;
  List<StorageLocation> abRegions;
  StorageLocation photoRegion;
  StorageLocation apkRegion;
  std::shared_ptr<AssetBundleSetting> assetBundleSetting = std::make_shared<AssetBundleSetting>();
  std::optional<DeliveryMode> overrideDeliveryMode;
  bool useFirebase = true;
  bool useWebviewLogin = false;
  bool usePGSLogin = false;
  bool useFirebaseLogin = false;
  std::shared_ptr<FirebaseWebLoginSettings> firebaseWebLoginSettings;
  AccountType firebaseAuthedAccountType = AccountType::Firebase;
  List<std::shared_ptr<CommonLib::DefaultLanguage>> supportLanguages =
      std::make_shared<std::vector<std::shared_ptr<CommonLib::DefaultLanguage>>>();
  List<CommonLib::LanguageType> supportLanguagesForQA =
      std::make_shared<std::vector<CommonLib::LanguageType>>(std::vector{
          CommonLib::LanguageType::English, CommonLib::LanguageType::Korean, CommonLib::LanguageType::Japanese});
  bool useFirebaseSystem = true;
  std::shared_ptr<TuvoMobileSettings> tuvoMobileSettings;
  bool useFandomBox = false;
  // The iOS permission prompts.
  std::string NSCameraUsageDescription = "Users can upload photos for their avatars.";
  std::string NSMicrophoneUsageDescription = "";
  std::string NSPhotoLibraryUsageDescription = "Users can upload photos for their avatars.";
  std::string NSPhotoLibraryAddUsageDescription = "The app requires access to save the screenshots taken to media.";
  std::string NSUserTrackingUsageDescription =
      "Your data will be used to tracking in game event, character level, power, and purchasing for your better "
      "experience.";
  bool downloadVoiceOnMapLoading = false;
  bool useTovraBuildForAndroid = false;
  List<std::string> exceptionDomains = std::make_shared<std::vector<std::string>>();
  bool enableHotUpdate = false;
  bool useNativePrivacyGate = false;

 private:
  using CultureMap = std::unordered_map<
      CommonLib::LanguageType, const Sys::CultureInfo*, CommonLib::LanguageTypeComparer,
      CommonLib::LanguageTypeComparer,
      ObjPool::NodeCacheAllocator<std::pair<const CommonLib::LanguageType, const Sys::CultureInfo*>>>;

  std::string MarketPageOr(const std::optional<std::string>& page) const;

  std::optional<std::string> _overrideDirOverride;
  // Filled on first use per language and never emptied.
  CultureMap _cultureInfos;
};

}  // namespace BraskCoreLib::ProjSetting
