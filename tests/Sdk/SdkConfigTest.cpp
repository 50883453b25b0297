/*
 * Checks what a configuration answers when a subclass overrides little or nothing. Small concrete
 * classes fill in just the pure parts, and the tests read the base answers through them: the
 * displayed name, the empty lists and the platform-specific forms. Lists are handed out as shared
 * pointers, so equality here compares identity, not contents. The last test covers how a reference
 * sees a destroyed configuration.
 */
#include "Core/SdkConfig.h"

#include <gtest/gtest.h>

#include "Core/AdSdkConfig.h"
#include "Core/IapSdkConfig.h"
#include "Core/LoginSdkConfig.h"
#include "Tovra/Scene.h"

namespace {

using BraskCoreLib::ProjSetting::AccountType;

class PlainConfig : public AdSdkConfig {
 public:
  std::shared_ptr<ISdkModule> CreateModule() override { return nullptr; }
};

// Overrides only the forms without a platform; the platform forms are inherited and must lead back
// to these.
class DefinesOnly : public AdSdkConfig {
 public:
  std::shared_ptr<ISdkModule> CreateModule() override { return nullptr; }
  TextList ScriptingDefines() const override { return defines; }
  StageFileList StageFiles() const override { return files; }
  // Held as a member so that each call returns the same pointer, which the identity checks rely
  // on.
  TextList defines = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"KETTA_SDK"});
  StageFileList files = std::make_shared<const std::vector<StageFile>>(1, StageFile{nullptr, "Assets/a", "src/a"});
};

class PurchaseConfig : public IapSdkConfig {
 public:
  std::shared_ptr<ISdkModule> CreateModule() override { return nullptr; }
};

namespace inner {
// Sits in a nested namespace so that the test can show the qualifiers being dropped from the name.
class NamespacedLogin : public LoginSdkConfig {
 public:
  std::shared_ptr<ISdkModule> CreateModule() override { return nullptr; }
  AccountTypes SupportedAccountTypes() const override { return nullptr; }
};
}  // namespace inner

TEST(SdkConfigTest, ToStringIsTheConcreteClassNameWhateverSdkNameHolds) {
  auto plain = Tovra::ScriptableObject::CreateInstance<PlainConfig>();
  plain->sdkName = "Something else";
  EXPECT_EQ(plain->ToString(), "PlainConfig");
  auto login = Tovra::ScriptableObject::CreateInstance<inner::NamespacedLogin>();
  // Called through the base type: the name must come from the object's real class, not from the
  // reference.
  EXPECT_EQ(static_cast<const SdkConfig&>(*login).ToString(), "NamespacedLogin");
  EXPECT_EQ(login->SupportedAccountTypes(), nullptr);
}

TEST(SdkConfigTest, BaseAnswersNullRootAndOverridesAndSharedEmptyLists) {
  PlainConfig a;
  PurchaseConfig b;
  EXPECT_EQ(a.BuildFilesRoot(), std::nullopt);
  EXPECT_EQ(a.PackageOverrides(), nullptr);
  EXPECT_FALSE(b.CreateIAPSystem());
  // The last list comes from a different configuration class, so the sharing is checked across
  // classes as well as across methods.
  const SdkConfig::TextList lists[] = {a.GradleDependencies(),
                                       a.AndroidSourceDirectories(),
                                       a.GradleRepositories(),
                                       a.ScriptingDefines(),
                                       a.GetScriptingDefines("Android"),
                                       a.DependencyXmlPaths(),
                                       a.AndroidLibPaths(),
                                       a.IOSPluginPaths(),
                                       b.GradleDependencies()};
  for (const auto& list : lists) {
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(list, lists[0]);  // one shared empty value
  }
  ASSERT_NE(a.StageFiles(), nullptr);
  EXPECT_TRUE(a.StageFiles()->empty());
  EXPECT_EQ(a.GetStageFiles(std::nullopt), a.StageFiles());
  // There is no result to compare; the base version only has to return without raising.
  a.GenerateRuntimeFiles("LIVE");
}

TEST(SdkConfigTest, PlatformFormsAnswerTheOverriddenListForEveryPlatform) {
  DefinesOnly config;
  // An empty platform and a missing one are separate inputs, and neither may filter the list or
  // fail.
  for (std::optional<std::string> platform : {std::optional<std::string>("Android"), std::optional<std::string>("iOS"),
                                              std::optional<std::string>(""), std::optional<std::string>()}) {
    EXPECT_EQ(config.GetScriptingDefines(platform), config.defines);
    EXPECT_EQ(config.GetStageFiles(platform), config.files);
  }
  EXPECT_EQ(config.GetStageFiles("Android")->at(0).destinationPath, "Assets/a");
}

TEST(SdkConfigTest, ADestroyedConfigurationCountsAsAbsent) {
  auto config = Tovra::ScriptableObject::CreateInstance<PlainConfig>();
  Tovra::Ref<SdkConfig> held(config.get());
  EXPECT_TRUE(held);
  Tovra::Object::Destroy(config.get());
  // config still owns the memory at this point, so the reference turns false because of the
  // destruction, not because the object was freed.
  EXPECT_FALSE(held);
  Tovra::Scene::Active().Clear();
}

}  // namespace
