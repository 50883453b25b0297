/*
 * Checks the platform list and its lookups, the release step words, and the values that small
 * settings records hold before anything fills them. The platform tests share one ordered list: the
 * first pins each entry by position, and the second uses those positions to say which entry a
 * lookup must return. The record tests build an object and read its fields straight away, so they
 * also fix which fields start absent and which start as empty text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeploymentConfigScope.h"
#include "ExpectRaises.h"
#include "ProjSetting/BuildClientInfo.h"
#include "ProjSetting/BuildPlatform.h"
#include "ProjSetting/ErrorReportSetting.h"
#include "ProjSetting/FirebaseWebLoginSettings.h"
#include "ProjSetting/ReleaseStep.h"
#include "ProjSetting/SplashSlide.h"
#include "ProjSetting/TuvoMobileSettings.h"
#include "Tovra/JsonUtility.h"

namespace {

using ketta::test::DeploymentConfigScope;
using namespace BraskCoreLib::ProjSetting;

TEST(BuildPlatform, Table) {
  struct Row {
    const char* name;
    const char* buildTargetName;
    BraskBuildTarget target;
    BraskBuildTargetGroup group;
  };
  const Row rows[] = {
      {"Android", "Android", BraskBuildTarget::Android, BraskBuildTargetGroup::Android},
      {"iOS", "iOS", BraskBuildTarget::iOS, BraskBuildTargetGroup::iOS},
      {"Standalone", "Standalone", BraskBuildTarget::StandaloneWindows64, BraskBuildTargetGroup::Standalone},
      {"Standalone", "StandaloneWindows64", BraskBuildTarget::StandaloneWindows64, BraskBuildTargetGroup::Standalone},
  };
  const auto& all = BuildPlatform::AllPlatforms();
  // Stops the test on a size mismatch, because the loop indexes rows by the same i and a longer
  // list would read past the array.
  ASSERT_EQ(all.size(), 4u);
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i]->name, rows[i].name);
    EXPECT_EQ(all[i]->ToString(), rows[i].name);
    EXPECT_EQ(all[i]->buildTargetName, rows[i].buildTargetName);
    EXPECT_EQ(all[i]->buildTarget, rows[i].target);
    EXPECT_EQ(all[i]->buildTargetGroup, rows[i].group);
  }
}

// Entries 2 and 3 share the target StandaloneWindows64, so a lookup by target must return the
// earlier one, all[2]. Reordering the list would change that answer.
TEST(BuildPlatform, Lookups) {
  const auto& all = BuildPlatform::AllPlatforms();
  EXPECT_EQ(BuildPlatform::GetPlatform(BraskBuildTarget::Android), all[0]);
  EXPECT_EQ(BuildPlatform::GetPlatform(BraskBuildTarget::iOS), all[1]);
  EXPECT_EQ(BuildPlatform::GetPlatform(BraskBuildTarget::StandaloneWindows64), all[2]);
  // A target without a platform raises instead of returning null. The message shows the member's
  // name when there is one and the bare number otherwise, as with 2.
  EXPECT_RAISES(BuildPlatform::GetPlatform(BraskBuildTarget::StandaloneWindows), Sys::Exception,
                "invalid buildTarget StandaloneWindows");
  EXPECT_RAISES(BuildPlatform::GetPlatform(static_cast<BraskBuildTarget>(2)), Sys::Exception, "invalid buildTarget 2");

  // The text lookup matches buildTargetName, not name: both desktop entries are named
  // "Standalone", yet each of the two words finds its own entry.
  EXPECT_EQ(BuildPlatform::GetPlatform("StandaloneWindows64"), all[3]);
  EXPECT_EQ(BuildPlatform::GetPlatform("Standalone"), all[2]);
  EXPECT_EQ(BuildPlatform::GetPlatform("Android"), all[0]);
  // Matching is case-sensitive, and a miss gives null, unlike the lookup by target, which raises.
  for (const char* none : {"android", "Windows", ""}) EXPECT_EQ(BuildPlatform::GetPlatform(none), nullptr) << none;
  EXPECT_EQ(BuildPlatform::GetPlatform(nullptr), nullptr);
}

TEST(ReleaseStep, WordsInOrder) {
  EXPECT_EQ(ReleaseStep::steps(), (std::vector<std::string>{"BUILD", "DEV", "QA", "REVIEW", "LIVE"}));
  EXPECT_EQ(ReleaseStep::BUILD, "BUILD");
  EXPECT_EQ(ReleaseStep::DEV, "DEV");
  EXPECT_EQ(ReleaseStep::QA, "QA");
  EXPECT_EQ(ReleaseStep::REVIEW, "REVIEW");
  EXPECT_EQ(ReleaseStep::LIVE, "LIVE");
  // One list for the process.
  EXPECT_EQ(&ReleaseStep::steps(), &ReleaseStep::steps());
}

TEST(SettingsRecords, Defaults) {
  BuildClientInfo info("QA", "DEV", BuildClientOption::AAB);
  EXPECT_EQ(info.buildStep, "QA");
  EXPECT_EQ(info.baseBuildedStep, "DEV");
  EXPECT_EQ(info.buildOption, BuildClientOption::AAB);

  ErrorReportSetting report;
  EXPECT_FALSE(report.canEditName);
  // These fields start absent, which is a different state from the empty text that SplashSlide and
  // the web login record start with.
  EXPECT_EQ(report.uploadUrl, std::nullopt);
  EXPECT_EQ(report.uploadFileUrlFmt, std::nullopt);
  EXPECT_EQ(report.apikey, std::nullopt);
  EXPECT_EQ(report.projectId, std::nullopt);

  TuvoMobileSettings tuvo;
  for (const auto* text : {&tuvo.appId, &tuvo.channelId, &tuvo.accessKey, &tuvo.sdkUrl, &tuvo.gameKey})
    EXPECT_EQ(*text, std::nullopt);

  SplashSlide slide;
  EXPECT_EQ(slide.holdSec, 1.2f);
  EXPECT_EQ(slide.imagePath, "");
  EXPECT_EQ(slide.bgColor, "");
}

TEST(SettingsRecords, SplashSlidesKeepTheirFieldsThroughTheSerializer) {
  SplashSlide slide;
  slide.imagePath = "splash/logo.png";
  slide.bgColor = "#102030";
  slide.holdSec = 2.5f;
  std::string text = Tovra::JsonUtility::ToJson(slide);
  EXPECT_EQ(text, R"({"imagePath":"splash/logo.png","bgColor":"#102030","holdSec":2.5})");
  // Only imagePath is in the input, so holdSec keeps the 1.2 that a new slide starts with instead
  // of dropping to zero.
  auto back = Tovra::JsonUtility::FromJson<SplashSlide>(R"({"imagePath":"a.png"})");
  EXPECT_EQ(back->imagePath, "a.png");
  EXPECT_EQ(back->holdSec, 1.2f);
}

TEST(SettingsRecords, WebLoginDefaultsComeFromTheDeployment) {
  {
    // The inner block ends this empty scope before the filled one below is set up.
    DeploymentConfigScope none;
    FirebaseWebLoginSettings settings;
    EXPECT_EQ(settings.apiKey, "");
    EXPECT_EQ(settings.authDomain, "");
  }
  DeploymentConfigScope fake(
      {{"firebase.webLogin.apiKey", "dummy-api-key"}, {"firebase.webLogin.authDomain", "login.example.test"}});
  // The record must be created after the scope, since its fields take the deployment values while
  // it is being built.
  FirebaseWebLoginSettings settings;
  EXPECT_EQ(settings.apiKey, "dummy-api-key");
  EXPECT_EQ(settings.authDomain, "login.example.test");
}

}  // namespace
