/*
 * Checks the per-region settings record: its starting values, the file names and addresses it
 * derives, and how it picks packages, splash colours, languages and cultures. Most results are
 * worked out from the fields at each call, so the tests change a field and ask again; the culture
 * found for a language is the exception and is kept after the first request. The fixture sets a
 * fixed culture and an empty deployment around each test, and tests that need others open an inner
 * scope before the step that depends on it. The last test maps a stage to a record through a small
 * project setting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CloudStorage/AwsRegion.h"
#include "DeploymentConfigScope.h"
#include "ExpectRaises.h"
#include "ProjSetting/IProjectSetting.h"
#include "ProjSetting/RegionSetting.h"
#include "Sys/Culture.h"

namespace {

using ketta::test::DeploymentConfigScope;
using namespace BraskCoreLib::ProjSetting;
using BraskCoreLib::CloudStorage::AwsRegion;
using CommonLib::DefaultLanguage;
using CommonLib::LanguageType;

// The text expected wherever a null platform, culture or language list is used as if it were
// there.
const char* const kNullRef = "Object reference not set to an instance of an object.";

RegionSetting::Platform Android() { return BuildPlatform::AllPlatforms()[0]; }
RegionSetting::Platform Ios() { return BuildPlatform::AllPlatforms()[1]; }
// Entry 3 is the one whose build target name is "StandaloneWindows64". Its name is still
// "Standalone", and that is the word the file names below contain.
RegionSetting::Platform Standalone() { return BuildPlatform::AllPlatforms()[3]; }

std::shared_ptr<DefaultLanguage> Language(LanguageType language, std::vector<std::string> cultures) {
  return std::make_shared<DefaultLanguage>(language, cultures);
}

// A culture whose negative sign is not "-" (as sv-SE and fi-FI write U+2212).
const Sys::CultureInfo& MinusSignCulture() {
  // Created once on first use and never deleted, so the returned reference stays valid until the
  // process ends, even while other static objects are being destroyed. Only the number format is
  // special; the date format is borrowed from the invariant culture.
  static const auto* culture = new Sys::CultureInfo(
      "xx-MINUS", "xx", false, Sys::NumberFormatInfo{",", " ", {3}, "\u2212", "+", "NaN", "∞", "-∞", 2},
      Sys::CultureInfo::InvariantCulture().DateTimeFormat());
  return *culture;
}

// The framework builds a new fixture for each test, so both scopes are in place before the body
// runs and no test inherits another's culture or deployment values. Scopes opened in a test body
// are destroyed before these members, which keeps the nesting in order.
class RegionSettingTest : public testing::Test {
 protected:
  Sys::CultureScope culture_{""};
  DeploymentConfigScope deployment_;
};

TEST_F(RegionSettingTest, NewRecord) {
  RegionSetting region;
  // The same default stage appears in two forms: as its name in document paths, and lower-cased as
  // the override folder.
  EXPECT_EQ(region.GetServerListFile(), "DEV/servers/_serverlist.txt");
  EXPECT_EQ(region.overrideDir(), "dev");
  EXPECT_EQ(region.ResolveSplashBaseColor(), "#000000");
  EXPECT_EQ(region.getBuildCodeStage(), region.runtimeStage);
  EXPECT_EQ(region.timeZone, "Korea Standard Time");
  EXPECT_EQ(region.defaultCultureName, "ko-KR");
  EXPECT_EQ(region.companyName, "BraskGames");
  EXPECT_EQ(region.buildStage, BuildStage::DEV);
  EXPECT_EQ(region.iosDemandResourcesStage, BuildStage::DEV);
  // The lists start empty but allocated, so a caller may add to them straight away. Setting one to
  // null is a separate state, which later tests cover.
  EXPECT_TRUE(region.alias->empty());
  EXPECT_TRUE(region.buildClientInfos->empty());
  EXPECT_TRUE(region.splashSlides->empty());
  EXPECT_TRUE(region.exceptionDomains->empty());
  EXPECT_TRUE(region.supportLanguages->empty());
  // Unlike the other lists, this one starts filled, so asking for the QA languages on a new record
  // already adds three.
  EXPECT_EQ(*region.supportLanguagesForQA,
            (std::vector{LanguageType::English, LanguageType::Korean, LanguageType::Japanese}));
  // Absent, not empty: the page getters fall back to a built address only for an absent value.
  EXPECT_EQ(region.packageName_And, std::nullopt);
  EXPECT_EQ(region.updatePage, std::nullopt);
  EXPECT_EQ(region.iosSigninUrl, "AppleSignIn");
  EXPECT_EQ(region.fbSigninUrl, "FacebookSignIn");
  EXPECT_EQ(region.googleSigninUrl, "GoogleSignIn");
  EXPECT_TRUE(region.iosEnableAutoSigning);
  EXPECT_EQ(region.IOS_EntitlementsName, "kettadev.entitlements");
  EXPECT_EQ(region.errorReportSetting, nullptr);
  EXPECT_EQ(region.firebaseWebLoginSettings, nullptr);
  EXPECT_EQ(region.tuvoMobileSettings, nullptr);
  EXPECT_EQ(region.firebaseAuthedAccountType, AccountType::Firebase);
  EXPECT_EQ(region.overrideDeliveryMode, std::nullopt);
  EXPECT_TRUE(region.useFirebase);
  EXPECT_TRUE(region.useFirebaseSystem);
  EXPECT_FALSE(region.enableHotUpdate);
  EXPECT_EQ(region.NSCameraUsageDescription, "Users can upload photos for their avatars.");
  EXPECT_EQ(region.NSMicrophoneUsageDescription, "");
  EXPECT_EQ(region.NSPhotoLibraryAddUsageDescription,
            "The app requires access to save the screenshots taken to media.");
  EXPECT_EQ(region.NSUserTrackingUsageDescription,
            "Your data will be used to tracking in game event, character level, power, and purchasing for your "
            "better experience.");
  // The next line dereferences the pointer, so the test has to stop here if it is null.
  ASSERT_NE(region.assetBundleSetting, nullptr);
  EXPECT_EQ(region.assetBundleSetting->nested_assetbundle->size(), 25u);
  EXPECT_EQ(RegionSetting::LatestDataVersionPostfix, "lastest2");
}

TEST_F(RegionSettingTest, StorageLocationsWithoutADeployment) {
  RegionSetting region;
  EXPECT_EQ(region.WebClientId, "");
  EXPECT_EQ(region.IOS_GoogleUrlScheme, "");
  EXPECT_EQ(region.IOS_ServiceId, "");
  // The size checks must come first, because front() on an empty list is undefined.
  ASSERT_EQ(region.feRegions->size(), 1u);
  ASSERT_EQ(region.abRegions->size(), 1u);
  for (const auto& location : {region.feRegion(), region.abRegions->front(), region.photoRegion, region.apkRegion}) {
    // The cast gives null for a location of another kind, and the check after it stops the test
    // before the fields are read.
    auto s3 = std::dynamic_pointer_cast<AwsRegion>(location);
    ASSERT_NE(s3, nullptr);
    EXPECT_EQ(s3->region, "ap-northeast-2");
    // Without a deployment the bucket is absent, while the sign-in texts above are empty strings.
    EXPECT_EQ(s3->bucketName(), std::nullopt);
    EXPECT_EQ(s3->cloudFrontBaseUrl, std::nullopt);
  }
  // The front-end location starts with Invalidate and the photo location with None, so the two are
  // not interchangeable even though their other defaults agree.
  EXPECT_EQ(std::dynamic_pointer_cast<AwsRegion>(region.feRegion())->refreshMethod,
            AwsRegion::FERefreshMethod::Invalidate);
  EXPECT_EQ(std::dynamic_pointer_cast<AwsRegion>(region.photoRegion)->refreshMethod, AwsRegion::FERefreshMethod::None);
}

TEST_F(RegionSettingTest, DeploymentValues) {
  DeploymentConfigScope fake({{"google.webClientId", "dummy-web-client"},
                              {"google.iosUrlScheme", "com.example.dummy-scheme"},
                              {"apple.serviceId", "test.example.service"},
                              {"storage.frontEnd.cdnBaseUrl", "https://fe.example.test"},
                              {"storage.frontEnd.bucket", "fe-bucket"},
                              {"storage.frontEnd.distributionId", "FEDIST"},
                              {"storage.assetBundles.cdnBaseUrl", "https://ab.example.test"},
                              {"storage.assetBundles.bucket", "ab-bucket"},
                              {"storage.assetBundles.distributionId", "ABDIST"},
                              {"storage.photos.bucket", "photo-bucket"},
                              {"storage.packages.bucket", "apk-bucket"}});
  // Built after the scope, because the record copies the deployment values into its fields during
  // construction. A record created earlier would keep the empty defaults.
  RegionSetting region;
  EXPECT_EQ(region.WebClientId, "dummy-web-client");
  EXPECT_EQ(region.IOS_GoogleUrlScheme, "com.example.dummy-scheme");
  EXPECT_EQ(region.IOS_ServiceId, "test.example.service");
  auto fe = std::dynamic_pointer_cast<AwsRegion>(region.feRegion());
  EXPECT_EQ(fe->bucketName(), "fe-bucket");
  EXPECT_EQ(fe->distibutionId, "FEDIST");
  // The front-end base address, a slash and the manifest key "DEV/updatepages.json" are joined.
  EXPECT_EQ(region.GetUpdatePageManifestUrl(), "https://fe.example.test/DEV/updatepages.json");
  auto ab = std::dynamic_pointer_cast<AwsRegion>(region.abRegions->front());
  EXPECT_EQ(ab->GetUrl("x"), "https://ab.example.test/x");
  EXPECT_EQ(ab->distibutionId, "ABDIST");
  // Photos and packages have a bucket only, so they take the storage service's own form.
  EXPECT_EQ(region.photoRegion->GetUrl("p.png"), "https://photo-bucket.s3.ap-northeast-2.amazonaws.com/p.png");
  EXPECT_EQ(region.apkRegion->GetUrl("a.apk"), "https://apk-bucket.s3.ap-northeast-2.amazonaws.com/a.apk");
}

TEST_F(RegionSettingTest, DocumentNames) {
  RegionSetting region;
  // The two stages differ on purpose, so that each path shows which one it uses. Server, data
  // status and update page documents follow runtimeStage; build code, patch and launcher files
  // follow buildStage.
  region.runtimeStage = BuildStage::KR_ONESTORE;
  region.buildStage = BuildStage::GL_PC;
  struct Case {
    std::string name;
    const char* want;
  };
  // A data version of -1 selects the latest file, so the postfix "lastest2" takes the place of the
  // number, while 17 is written as it is. Release step words and patch versions are inserted
  // unchanged.
  const Case cases[] = {
      {region.GetServerStatusFile("s1"), "KR_ONESTORE/servers/s1.txt"},
      {region.GetServerListFile(), "KR_ONESTORE/servers/_serverlist.txt"},
      {region.GetLatestDataStatus(Android()), "KR_ONESTORE/datastatus/Android_lastest2.txt"},
      {region.GetDataStatusFile(Ios(), -1), "KR_ONESTORE/datastatus/iOS_lastest2.txt"},
      {region.GetDataStatusFile(Android(), 17), "KR_ONESTORE/datastatus/Android_17.txt"},
      {region.GetUpdatePageManifestKey(), "KR_ONESTORE/updatepages.json"},
      {region.GetBuildCodeJsonFile(Android(), 42), "GL_PC/buildcode/Android_42.json"},
      {region.GetBuildCodeFile(Standalone(), 42), "GL_PC/buildcode/Standalone_42.txt"},
      {region.GetBuildCodeFileByReleaseStep(Ios(), "QA"), "GL_PC/buildcode/iOS_QA.txt"},
      {region.BuildStandalonePatchFileName(Standalone(), "1.2.3"), "GL_PC/Standalone_1.2.3.zip"},
      {region.GetLauncherVersionFileByReleaseStep("LIVE"), "GL_PC/launcher/Launcher_LIVE.txt"},
      {region.BuildLauncherPatchFileName("1.0"), "GL_PC/launcher/Launcher_1.0.zip"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, c.want);
  EXPECT_EQ(region.GetDataStatusFile(Android(), -1), region.GetLatestDataStatus(Android()));
}

TEST_F(RegionSettingTest, StagesNameTheirOwnDocuments) {
  RegionSetting region;
  // Both names are taken while the stages are still DEV, to compare with the names after each
  // change.
  std::string status = region.GetServerStatusFile("a");
  std::string code = region.GetBuildCodeFile(Android(), 1);
  region.runtimeStage = BuildStage::JP;
  EXPECT_EQ(region.GetServerStatusFile("a"), "JP/servers/a.txt");
  // Changing runtimeStage leaves the build code path alone; only the later change of buildStage
  // moves it.
  EXPECT_EQ(region.GetBuildCodeFile(Android(), 1), code);
  region.buildStage = BuildStage::TW;
  EXPECT_EQ(region.GetBuildCodeFile(Android(), 1), "TW/buildcode/Android_1.txt");
  EXPECT_NE(region.GetServerStatusFile("a"), status);
  // A number that names no edition is written as the number.
  region.runtimeStage = static_cast<BuildStage>(77);
  EXPECT_EQ(region.GetServerListFile(), "77/servers/_serverlist.txt");
  EXPECT_EQ(region.overrideDir(), "77");
}

TEST_F(RegionSettingTest, NumbersFollowTheCurrentCulture) {
  RegionSetting region;
  // Replaces the fixture's invariant culture for the rest of the test, so negative numbers are
  // written with U+2212 instead of a hyphen.
  Sys::CultureScope minus(MinusSignCulture());
  EXPECT_EQ(region.GetDataStatusFile(Android(), -2), "DEV/datastatus/Android_\u22122.txt");
  EXPECT_EQ(region.GetBuildCodeFile(Android(), -5), "DEV/buildcode/Android_\u22125.txt");
  EXPECT_EQ(region.GetBuildCodeJsonFile(Android(), 12345), "DEV/buildcode/Android_12345.json");  // no grouping
  // -1 is recognised before any number is formatted, so the culture's sign does not appear in this
  // name.
  EXPECT_EQ(region.GetDataStatusFile(Android(), -1), "DEV/datastatus/Android_lastest2.txt");
}

TEST_F(RegionSettingTest, AbsentPlatform) {
  RegionSetting region;
  // A default-constructed platform is a null pointer.
  const RegionSetting::Platform none;
  EXPECT_RAISES(region.GetLatestDataStatus(none), Sys::NullReferenceException, kNullRef);
  // The version makes no difference: a null platform raises both for the latest file and for a
  // numbered one.
  EXPECT_RAISES(region.GetDataStatusFile(none, -1), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(region.GetDataStatusFile(none, 3), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(region.GetBuildCodeJsonFile(none, 3), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(region.GetBuildCodeFile(none, 3), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(region.GetBuildCodeFileByReleaseStep(none, "QA"), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(region.BuildStandalonePatchFileName(none, "1"), Sys::NullReferenceException, kNullRef);
  // The lookup key is the exception: it answers a missing platform with no value instead of
  // raising.
  EXPECT_EQ(region.GetUpdatePageLookupKey(none), std::nullopt);
}

// A folder that has been set wins over the one derived from the stage, and it is returned with its
// case untouched. An empty string counts as set; only nullopt brings the derived folder back.
TEST_F(RegionSettingTest, OverrideDir) {
  RegionSetting region;
  region.runtimeStage = BuildStage::KR_GALAXY;
  EXPECT_EQ(region.overrideDir(), "kr_galaxy");
  region.overrideDir("custom/Dir");
  EXPECT_EQ(region.overrideDir(), "custom/Dir");
  region.overrideDir("");
  EXPECT_EQ(region.overrideDir(), "");
  region.overrideDir(std::nullopt);
  EXPECT_EQ(region.overrideDir(), "kr_galaxy");
  // A folder name stays the same on a Turkish device.
  Sys::CultureScope turkish("tr-TR");
  // Turkish rules would turn "IN" into "ın", so the folder name has to be lower-cased without
  // regard to the current culture. This differs from DefaultLanguage, which follows that culture.
  region.runtimeStage = BuildStage::IN;
  EXPECT_EQ(region.overrideDir(), "in");
}

// buildCodeStage has no effect until isSupportPCBuild is true; before that the runtime stage is
// returned, here SEA and then SEA_PC.
TEST_F(RegionSettingTest, BuildCodeStage) {
  RegionSetting region;
  region.runtimeStage = BuildStage::SEA;
  region.buildCodeStage = BuildStage::SEA_PC;
  EXPECT_EQ(region.getBuildCodeStage(), BuildStage::SEA);
  region.isSupportPCBuild = true;
  EXPECT_EQ(region.getBuildCodeStage(), BuildStage::SEA_PC);
}

TEST_F(RegionSettingTest, PackageNamesAndPages) {
  RegionSetting region;
  // An absent package name adds nothing to the address or to the key, so both end right after
  // their fixed part.
  EXPECT_EQ(region.GetUpdatePage(), "market://details?id=");
  EXPECT_EQ(region.GetUpdatePageLookupKey(Android()), "Android@");
  region.packageName_And = "com.example.game";
  region.packageName_Ios = "com.example.game.ios";
  EXPECT_EQ(region.getPackageNameForLoginType(AccountType::Apple), "com.example.game.ios");
  // 3 is the number of AccountType::Apple, so the overload taking a number gives the same answer
  // as the one taking the enumeration.
  EXPECT_EQ(region.getPackageNameForLoginType(3), "com.example.game.ios");
  for (AccountType other : {AccountType::Google, AccountType::None, AccountType::FakeClient})
    EXPECT_EQ(region.getPackageNameForLoginType(other), "com.example.game");
  EXPECT_EQ(region.getPackageNameForLoginType(100), "com.example.game");
  // 21 belongs to no account type, and it still gets the Android package, as do the other values
  // tried here besides Apple.
  EXPECT_EQ(region.getPackageNameForLoginType(21), "com.example.game");

  EXPECT_EQ(region.GetUpdatePage(), "market://details?id=com.example.game");
  EXPECT_EQ(region.GetReviewPage(), "market://details?id=com.example.game");
  // An empty page is a set value and is returned as it is; the market address is used only when
  // the field is absent.
  region.updatePage = "";
  region.reviewPage = "https://review.example.test";
  EXPECT_EQ(region.GetUpdatePage(), "");
  EXPECT_EQ(region.GetReviewPage(), "https://review.example.test");

  EXPECT_EQ(region.GetUpdatePageLookupKey(Android()), "Android@com.example.game");
  EXPECT_EQ(region.GetUpdatePageLookupKey(Ios()), "iOS@com.example.game.ios");
  // Both desktop entries, 3 here and 2 below, give no key, whatever the package names hold.
  EXPECT_EQ(region.GetUpdatePageLookupKey(Standalone()), std::nullopt);
  EXPECT_EQ(region.GetUpdatePageLookupKey(BuildPlatform::AllPlatforms()[2]), std::nullopt);
}

TEST_F(RegionSettingTest, FrontEndLocation) {
  RegionSetting region;
  EXPECT_EQ(region.GetUpdatePageManifestUrl(), "https://.s3.ap-northeast-2.amazonaws.com/DEV/updatepages.json");
  auto cdn = std::make_shared<AwsRegion>();
  cdn->cloudFrontBaseUrl = "https://cdn.example.test";
  // Inserted at the front because feRegion() returns the first entry; the default location remains
  // behind it. The CDN base address then replaces the storage service's own form.
  region.feRegions->insert(region.feRegions->begin(), cdn);
  EXPECT_EQ(region.feRegion(), cdn);
  EXPECT_EQ(region.GetUpdatePageManifestUrl(), "https://cdn.example.test/DEV/updatepages.json");
  // An empty list gives no location and no manifest address, and the null list below behaves the
  // same, so callers must be ready for an absent result.
  region.feRegions->clear();
  EXPECT_EQ(region.feRegion(), nullptr);
  EXPECT_EQ(region.GetUpdatePageManifestUrl(), std::nullopt);
  region.feRegions = nullptr;
  EXPECT_EQ(region.feRegion(), nullptr);
  EXPECT_EQ(region.GetUpdatePageManifestUrl(), std::nullopt);
}

// The colour is chosen in order: the record's own if it is not empty, then the first slide's, then
// black.
TEST_F(RegionSettingTest, SplashBaseColor) {
  RegionSetting region;
  auto slide = std::make_shared<SplashSlide>();
  region.splashSlides->push_back(slide);
  EXPECT_EQ(region.ResolveSplashBaseColor(), "#000000");  // the first slide has no colour
  // The list holds the same shared object, so setting the colour here changes the slide inside the
  // record.
  slide->bgColor = "#112233";
  auto second = std::make_shared<SplashSlide>();
  second->bgColor = "#445566";
  region.splashSlides->push_back(second);
  EXPECT_EQ(region.ResolveSplashBaseColor(), "#112233");
  region.splashBaseColor = "#FFFFFF";
  EXPECT_EQ(region.ResolveSplashBaseColor(), "#FFFFFF");
  region.splashBaseColor = "";
  // With neither a colour nor a slide list the result is black; a null list does not raise.
  region.splashSlides = nullptr;
  EXPECT_EQ(region.ResolveSplashBaseColor(), "#000000");
}

TEST_F(RegionSettingTest, SupportLanguages) {
  RegionSetting region;
  region.supportLanguages->push_back(Language(LanguageType::Korean, {"ko-KR", "ko"}));
  region.supportLanguages->push_back(Language(LanguageType::English, {"en"}));
  region.supportLanguages->push_back(Language(LanguageType::Korean, {"ko"}));
  // The result follows the order of the entries and keeps duplicates, so Korean appears twice.
  EXPECT_EQ(region.GetSupportLanguages(false),
            (std::vector{LanguageType::Korean, LanguageType::English, LanguageType::Korean}));
  // The QA list is English, Korean and Japanese. The first two are already present, so only
  // Japanese is appended, making four.
  EXPECT_EQ(region.GetSupportLanguages(true),
            (std::vector{LanguageType::Korean, LanguageType::English, LanguageType::Korean, LanguageType::Japanese}));
  region.supportLanguagesForQA = nullptr;
  EXPECT_EQ(region.GetSupportLanguages(true).size(), 3u);
  // Every call builds a new list.
  auto first = region.GetSupportLanguages(false);
  // Emptying the returned list must not touch the record, as the next call shows.
  first.clear();
  EXPECT_EQ(region.GetSupportLanguages(false).size(), 3u);
}

TEST_F(RegionSettingTest, DefaultLanguage) {
  RegionSetting region;
  // With no supported languages the answer is English for whatever culture is asked, null
  // included, because no entry is there to compare it with.
  for (const char* culture : {"ko-KR", "en-US", ""})
    EXPECT_EQ(region.GetDefaultLanguage(culture), LanguageType::English);
  EXPECT_EQ(region.GetDefaultLanguage(nullptr), LanguageType::English);
  region.supportLanguages->push_back(Language(LanguageType::Japanese, {"ja-JP", "ja"}));
  // Entries are tried in order, so the narrow Chinese names must come before the plain "zh". Every
  // "zh-tw" also contains "zh", and with the order reversed zh-TW would resolve to Chinese_Simple.
  region.supportLanguages->push_back(Language(LanguageType::Chinese, {"zh-tw", "zh-hant"}));
  region.supportLanguages->push_back(Language(LanguageType::Chinese_Simple, {"zh"}));
  struct Case {
    const char* culture;
    LanguageType language;
  };
  // "zh-Hant-HK" is lower-cased and contains "zh-hant", so it stops at Chinese. "zh-CN" contains
  // neither narrow name and reaches "zh". A culture that matches nothing takes the first entry,
  // not English.
  const Case cases[] = {
      {"ja-JP", LanguageType::Japanese},       {"JA", LanguageType::Japanese},
      {"zh-TW", LanguageType::Chinese},        {"zh-Hant-HK", LanguageType::Chinese},
      {"zh-CN", LanguageType::Chinese_Simple}, {"fr-FR", LanguageType::Japanese},  // the first entry
  };
  for (const Case& c : cases) EXPECT_EQ(region.GetDefaultLanguage(c.culture), c.language) << c.culture;
  // Once there are entries to compare with, a null culture raises, although it gave English while
  // the list was empty.
  EXPECT_RAISES(region.GetDefaultLanguage(nullptr), Sys::NullReferenceException, kNullRef);
}

TEST_F(RegionSettingTest, CultureOfALanguage) {
  RegionSetting region;
  region.supportLanguages->push_back(Language(LanguageType::Japanese, {"JA-jp", "ja"}));
  // This entry has no culture names, so the language is supported but its culture must come from
  // defaultCultureName.
  region.supportLanguages->push_back(Language(LanguageType::Thai, {}));
  const Sys::CultureInfo& japanese = region.GetCultureInfo(LanguageType::Japanese);
  EXPECT_EQ(japanese.Name(), "ja-JP");  // stored lower-cased, found without regard to case
  // Compares addresses: the second request must return the very same object, so callers can hold
  // on to the reference.
  EXPECT_EQ(&region.GetCultureInfo(LanguageType::Japanese), &japanese);
  EXPECT_EQ(region.GetCultureInfo(LanguageType::Thai).Name(), "ko-KR");    // no culture names
  EXPECT_EQ(region.GetCultureInfo(LanguageType::French).Name(), "ko-KR");  // no entry
  // Resolved once: later changes do not reach a language already resolved.
  region.defaultCultureName = "de-DE";
  region.supportLanguages->clear();
  EXPECT_EQ(region.GetCultureInfo(LanguageType::Thai).Name(), "ko-KR");
  EXPECT_EQ(region.GetCultureInfo(LanguageType::German).Name(), "de-DE");
  region.supportLanguages = nullptr;
  // A resolved language is answered without looking at the list, so a null list does no harm here.
  // For a language not yet resolved it would raise, as AbsentLanguageList shows.
  EXPECT_EQ(&region.GetCultureInfo(LanguageType::Japanese), &japanese);
}

// A failed request must leave nothing behind for that language: after the default is corrected,
// the same call succeeds. The corrected name is in the wrong case on purpose, and it is still
// found as "en-US".
TEST_F(RegionSettingTest, UnknownCultureIsNotKept) {
  RegionSetting region;
  region.defaultCultureName = "xx-NOWHERE";
  EXPECT_RAISES(region.GetCultureInfo(LanguageType::Korean), Sys::ArgumentException, "Culture is not supported.",
                "name");
  region.defaultCultureName = "EN-us";
  EXPECT_EQ(region.GetCultureInfo(LanguageType::Korean).Name(), "en-US");
}

// The kind of error depends on the method: the first two raise an argument error naming "source",
// while the search for a default language raises a null reference error. Null is therefore not
// treated as an empty list here, unlike feRegions and splashSlides.
TEST_F(RegionSettingTest, AbsentLanguageList) {
  RegionSetting region;
  region.supportLanguages = nullptr;
  EXPECT_RAISES(region.GetSupportLanguages(false), Sys::ArgumentNullException, "Value cannot be null.", "source");
  EXPECT_RAISES(region.GetCultureInfo(LanguageType::Korean), Sys::ArgumentNullException, "Value cannot be null.",
                "source");
  EXPECT_RAISES(region.GetDefaultLanguage("ko"), Sys::NullReferenceException, kNullRef);
}

// A minimal project setting for the test below. GetRegions hands out the shared map itself, so
// what a test puts in regions is visible through the interface, while BuildAwsSetting makes a new
// location at each call.
class FixedProjectSetting : public IProjectSetting {
 public:
  std::shared_ptr<BraskCoreLib::CloudStorage::ICloudStorageSetting> BuildAwsSetting() const override {
    return std::make_shared<AwsRegion>();
  }
  std::shared_ptr<BraskCoreLib::Dictionary<BuildStage, std::shared_ptr<RegionSetting>>> GetRegions() override {
    return regions;
  }
  std::shared_ptr<BraskCoreLib::Dictionary<BuildStage, std::shared_ptr<RegionSetting>>> regions =
      std::make_shared<BraskCoreLib::Dictionary<BuildStage, std::shared_ptr<RegionSetting>>>();
};

TEST_F(RegionSettingTest, ProjectSettingMapsEditionsToRecords) {
  FixedProjectSetting project;
  auto kr = std::make_shared<RegionSetting>();
  // The map key does not set the stage in the record; a new record says DEV, so the two have to be
  // kept in step by hand.
  kr->buildStage = BuildStage::KR;
  (*project.regions)[BuildStage::KR] = kr;
  // Only BuildAwsSetting is const and can be called through this reference; GetRegions is not, so
  // it is called on the object itself.
  const IProjectSetting& asInterface = project;
  EXPECT_EQ(asInterface.BuildAwsSetting()->type(), "aws");
  EXPECT_EQ(project.GetRegions()->at(BuildStage::KR)->buildStage, BuildStage::KR);
}

}  // namespace
