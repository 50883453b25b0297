/*
 * Checks how the SDK registry is found, kept, replaced and queried. Each test writes seed bundles
 * into its own package folder, and Instance then loads the first matching one and keeps it until
 * Preload replaces it or the object is destroyed. Queries on the loaded registry run only when
 * walked, so several tests change the data between making a query and reading it. The captured log
 * is compared as well, because a failed load is reported there and returns null instead of
 * raising.
 */
#include "RegistryFixture.h"

#include "ExpectRaises.h"

namespace {

using namespace RegistryFixture;
using BraskCoreLib::ProjSetting::BuildStage;

// Stage 1 is KR and stage 6 is JP; both refer to object 3, so one configuration can serve several
// stages.
constexpr const char* kKrAndJp = R"({"stage": 1, "configs": [{"ref": 2}, {"ref": 3}]},
                                    {"stage": 6, "configs": [{"ref": 3}]})";
constexpr const char* kTwoConfigs = R"({"id": 2, "type": "RegistryFixture.LoginConfig", "fields": {"accounts": [2, 3]}},
                                       {"id": 3, "type": "RegistryFixture.AdConfig", "fields": {"sdkName": "ads", "module": "test"}})";

// Walks the query afresh on each call, so calling it twice with the same query shows changes made
// in between.
std::vector<std::string> Names(const Sys::Enumerable<std::shared_ptr<SdkConfig>>& configs) {
  std::vector<std::string> names;
  for (const auto& c : configs) names.push_back(c->ToString());
  return names;
}

TEST_F(RegistryTest, LoadsTheFirstSeedInUpperCaseOrder) {
  // "SdkRegistry_A" orders before "sdkregistry_b"; "_ab" before "_a_x" once upper-cased.
  WriteSeed("sdkregistry_b.ab_1.bytes", R"({"stage": 2, "configs": []})");
  // Written second and with a higher bundle number, yet it must win: the choice goes by name, not
  // by writing order.
  WriteSeed("SdkRegistry_A.ab_2.bytes", R"({"stage": 1, "configs": []})");
  auto registry = SdkRegistry::Instance();
  ASSERT_TRUE(registry);
  EXPECT_EQ(registry->StageEntries().at(0)->stage, BuildStage::KR);
  EXPECT_EQ(SdkRegistry::Instance(), registry);  // kept
  EXPECT_TRUE(log_.empty());

  SdkRegistry::Preload(nullptr);
  // Without this the A seed would still come first and hide the two names compared next.
  std::filesystem::remove(root_ / "HotUpdate/_bundles/SdkRegistry_A.ab_2.bytes");
  WriteSeed("sdkregistry_a_x.ab_1.bytes", R"({"stage": 3, "configs": []})");
  // After the shared "SDKREGISTRY_A" the comparison is 'B' (66) against '_' (95), so this file
  // comes first and gives stage 4, KR_TEEN. In lower case 'b' is 98, and the other file would win
  // with stage 3.
  WriteSeed("sdkregistry_ab.ab_1.bytes", R"({"stage": 4, "configs": []})");
  EXPECT_EQ(SdkRegistry::Instance()->StageEntries().at(0)->stage, BuildStage::KR_TEEN);
}

TEST_F(RegistryTest, NoSeedLogsOnEveryReadAndIgnoresSubFoldersAndOtherNames) {
  WriteFile("HotUpdate/_bundles/sub/sdkregistry_x.ab_1.bytes", "TOVRA-BUNDLE 1\n{\"objects\": []}");
  WriteFile("HotUpdate/_bundles/sdkregistry_x.ab_1.bytes.bak", "TOVRA-BUNDLE 1\n{\"objects\": []}");
  EXPECT_FALSE(SdkRegistry::Instance());
  EXPECT_FALSE(SdkRegistry::Instance());
  // Two reads, two lines: a missing registry is not cached, so a seed that appears later can still
  // be found.
  EXPECT_EQ(log_, (std::vector<std::string>{kNoRegistry, kNoRegistry}));
}

TEST_F(RegistryTest, BrokenSeedsGiveTheErrorLinesAndNoRegistry) {
  // Not a bundle: the engine says so, then the registry's line.
  WriteFile("HotUpdate/_bundles/sdkregistry_a.ab_1.bytes", "TOVRA-BUNDLE 1\n{\"objects\": [{\"id\": 1,");
  EXPECT_FALSE(SdkRegistry::Instance());
  ASSERT_EQ(log_.size(), 2u);
  // rfind with position 0 is a prefix test; the rest of the line varies, as it depends on the
  // temporary folder.
  EXPECT_EQ(log_[0].rfind("E Unable to open asset bundle '", 0), 0u);
  EXPECT_EQ(log_[1], kNoRegistry);

  // A bundle whose objects do not read: the full error text, then the line.
  log_.clear();
  // Stages are stored as integers. The text "KR" makes the read fail, and the message names the
  // exact place in the bundle.
  WriteSeed("sdkregistry_a.ab_1.bytes", R"({"stage": "KR"})");
  EXPECT_FALSE(SdkRegistry::Instance());
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[0].rfind("E [SdkRegistry] LoadFromEmbeddedBundle 실패: System.ArgumentException: JSON value at "
                          "'objects[id 1].fields._stageEntries[0].stage' is string; expected an integer.",
                          0),
            0u)
      << log_[0];
  EXPECT_NE(log_[0].find("\n   at "), std::string::npos);  // the call stack
  EXPECT_EQ(log_[1], kNoRegistry);

  // A bundle without a registry.
  log_.clear();
  // Overwrites the same file and reads it again with no Preload in between, which works because
  // the failed load left nothing behind. An empty bundle is valid, so only the registry's own line
  // is logged.
  WriteFile("HotUpdate/_bundles/sdkregistry_a.ab_1.bytes", "TOVRA-BUNDLE 1\n{\"objects\": []}");
  EXPECT_FALSE(SdkRegistry::Instance());
  EXPECT_EQ(log_, std::vector<std::string>{kNoRegistry});
}

TEST_F(RegistryTest, ReloadsAfterPreloadNullAndAfterTheRegistryWasDestroyed) {
  WriteSeed("sdkregistry_a.ab_1.bytes", kKrAndJp, kTwoConfigs);
  auto first = SdkRegistry::Instance();
  ASSERT_TRUE(first);

  // The seed is already open; opening it again must still find the registry.
  SdkRegistry::Preload(nullptr);
  auto second = SdkRegistry::Instance();
  ASSERT_TRUE(second);
  // Both are still held here, so different pointers mean a second object was really loaded.
  EXPECT_NE(second, first);
  EXPECT_EQ(Names(first->GetConfigsForStage(BuildStage::KR)).size(), 2u);  // the first bundle stays open

  // The test's shared pointer still holds the object, so it is destruction, not a null pointer,
  // that makes the next read load again.
  Tovra::Object::Destroy(second.get());
  auto third = SdkRegistry::Instance();
  ASSERT_TRUE(third);
  EXPECT_NE(third, second);

  auto made = Tovra::ScriptableObject::CreateInstance<SdkRegistry>();
  SdkRegistry::Preload(made);
  // A preloaded registry is answered as it is, although a good seed with entries lies in the
  // folder.
  EXPECT_EQ(SdkRegistry::Instance(), made);
  EXPECT_TRUE(made->StageEntries().empty());
  EXPECT_TRUE(log_.empty());
}

// A read that finds no registry closes what it opened; a reload closes the bundles of
// registries that nobody holds any more or that were destroyed.
TEST_F(RegistryTest, ReadsAndReloadsKeepAtMostOneOpenBundleOfTheSeed) {
  // Bundles are matched by their path text, so this must be spelled just as the registry opens it,
  // from the same root.
  const std::string seed = (root_ / "HotUpdate/_bundles/sdkregistry_a.ab_1.bytes").string();
  auto openOfSeed = [&] {
    int open = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& bundle : Tovra::AssetBundle::GetAllLoadedAssetBundles()) open += bundle->Path() == seed;
    return open;
  };
  WriteFile("HotUpdate/_bundles/sdkregistry_a.ab_1.bytes", "TOVRA-BUNDLE 1\n{\"objects\": []}");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(SdkRegistry::Instance());
  // Four failed reads would leave four bundles open if each did not close its own.
  EXPECT_EQ(openOfSeed(), 0);
  EXPECT_EQ(log_, std::vector<std::string>(4, kNoRegistry));  // each read still retries and says so

  WriteSeed("sdkregistry_a.ab_1.bytes", kKrAndJp, kTwoConfigs);
  // Nobody holds the registry between rounds, so each reload can close the previous bundle. The
  // test above keeps its first registry, and there that bundle has to stay open.
  for (int i = 0; i < 4; ++i) {
    SdkRegistry::Preload(nullptr);
    ASSERT_TRUE(SdkRegistry::Instance());
    EXPECT_EQ(openOfSeed(), 1);
  }
  Tovra::Object::Destroy(SdkRegistry::Instance().get());
  auto reloaded = SdkRegistry::Instance();
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(openOfSeed(), 1);
  // The configurations must come from the newly opened bundle, since the old one was closed during
  // the reload.
  EXPECT_EQ(Names(reloaded->GetConfigsForStage(BuildStage::KR)).size(), 2u);
  // Still the four lines of the failed reads; the successful loads added none.
  EXPECT_EQ(log_.size(), 4u);
}

TEST_F(RegistryTest, OnlyTheFirstEntryOfAStageCounts) {
  WriteSeed("sdkregistry_a.ab_1.bytes", R"({"stage": 1, "configs": []}, {"stage": 1, "configs": [{"ref": 2}]},
                                          {"stage": 6, "configs": [{"ref": 2}, {"ref": 3}]})",
            kTwoConfigs);
  auto registry = SdkRegistry::Instance();
  // The first KR entry is empty and hides the second, which does list a configuration. Entries of
  // the same stage are not merged.
  EXPECT_TRUE(Names(registry->GetConfigsForStage(BuildStage::KR)).empty());
  EXPECT_EQ(Names(registry->GetConfigsForStage(BuildStage::JP)), (std::vector<std::string>{"LoginConfig", "AdConfig"}));
  EXPECT_TRUE(Names(registry->GetConfigsForStage(BuildStage::TW)).empty());
  // The duplicate is ignored only by lookups; it remains in the entry list.
  EXPECT_EQ(registry->StageEntries().size(), 3u);
}

TEST_F(RegistryTest, MissingAndDestroyedConfigurationsAreSkipped) {
  // In order: an id that is not in the bundle, the login configuration, an explicit null, a type
  // nobody registered, and two ad configurations. The three unusable references load as absent and
  // do not fail the bundle.
  WriteSeed("sdkregistry_a.ab_1.bytes",
            R"({"stage": 1, "configs": [{"ref": 9}, {"ref": 2}, null, {"ref": 4}, {"ref": 3}, {"ref": 5}]})",
            std::string(kTwoConfigs) + R"(, {"id": 4, "type": "Gone.Type"},
                                             {"id": 5, "type": "RegistryFixture.AdConfig", "fields": {"sdkName": "b", "module": "test"}})");
  auto registry = SdkRegistry::Instance();
  auto configs = registry->GetConfigsForStage(BuildStage::KR);
  EXPECT_EQ(Names(configs), (std::vector<std::string>{"LoginConfig", "AdConfig", "AdConfig"}));
  // The text keeps a place for each absent reference, unlike the query: one empty place before
  // LoginConfig and two after it.
  EXPECT_EQ(registry->StageEntries()[0]->ToString(), "KR ;LoginConfig;;;AdConfig;AdConfig");

  // Index 4 counts the absent references too, so this is id 3, named "ads". The query made earlier
  // drops it on its next walk, and only the module of "b" is left.
  Tovra::Object::Destroy(registry->StageEntries()[0]->configs[4].get());
  EXPECT_EQ(Names(configs), (std::vector<std::string>{"LoginConfig", "AdConfig"}));
  std::vector<std::string> modules;
  for (const auto& m : registry->GetModules<TestModule>(BuildStage::KR)) modules.push_back(m->SdkName());
  EXPECT_EQ(modules, std::vector<std::string>{"b"});
}

TEST_F(RegistryTest, QueriesAreLazyAndSeeChangesMadeBeforeTheWalk) {
  WriteSeed("sdkregistry_a.ab_1.bytes", R"({"stage": 1, "configs": [{"ref": 2}]})", kTwoConfigs);
  auto registry = SdkRegistry::Instance();
  auto configs = registry->GetConfigsForStage(BuildStage::KR);
  // A reference into the entry itself, so the edits below change the very list the query walks.
  auto& list = registry->StageEntries()[0]->configs;
  auto extra = Tovra::ScriptableObject::CreateInstance<AdConfig>();
  list.push_back(Tovra::Ref<SdkConfig>(extra.get()));
  EXPECT_EQ(Names(configs), (std::vector<std::string>{"LoginConfig", "AdConfig"}));

  // The list changing under a walk raises at the next step.
  auto walk = configs.GetEnumerator();
  ASSERT_TRUE(walk.MoveNext());
  // The removed element had not been reached yet, but the walk still raises instead of ending
  // early.
  list.pop_back();
  EXPECT_RAISES(walk.MoveNext(), Sys::InvalidOperationException,
                "Collection was modified; enumeration operation may not execute.");
  EXPECT_RAISES(configs.GetEnumerator().Reset(), Sys::NotSupportedException, "Specified method is not supported.");
}

TEST_F(RegistryTest, ModulesOfTheAskedKindAreMadeOnEveryWalk) {
  // KR mixes four cases: a login configuration without a module, a TestModule, an OtherModule, and
  // an ad configuration that makes none. Null modules are left out, so two remain.
  WriteSeed("sdkregistry_a.ab_1.bytes", R"({"stage": 1, "configs": [{"ref": 2}, {"ref": 3}, {"ref": 4}, {"ref": 5}]},
                                          {"stage": 6, "configs": [{"ref": 2}, {"ref": 6}]},
                                          {"stage": 8, "configs": [{"ref": 7}]})",
            R"({"id": 2, "type": "RegistryFixture.LoginConfig"},
               {"id": 3, "type": "RegistryFixture.AdConfig", "fields": {"sdkName": "t1", "module": "test"}},
               {"id": 4, "type": "RegistryFixture.AdConfig", "fields": {"sdkName": "o1", "module": "other"}},
               {"id": 5, "type": "RegistryFixture.AdConfig", "fields": {"sdkName": "n", "module": ""}},
               {"id": 6, "type": "RegistryFixture.AdConfig", "fields": {"module": ""}},
               {"id": 7, "type": "RegistryFixture.AdConfig", "fields": {"module": "raise"}})");
  auto registry = SdkRegistry::Instance();
  auto modules = registry->GetModules<TestModule>(BuildStage::KR);
  auto first = modules.ToVector();
  ASSERT_EQ(first.size(), 2u);  // an OtherModule is a TestModule too
  EXPECT_EQ(first[0]->SdkName(), "t1");
  EXPECT_EQ(first[1]->SdkName(), "o1");
  // first keeps the earlier modules alive, so the new one cannot reuse their address and differing
  // pointers prove a new object.
  EXPECT_NE(modules.ToVector()[0], first[0]);
  EXPECT_EQ(registry->GetModules<OtherModule>(BuildStage::KR).ToVector().size(), 1u);
  EXPECT_TRUE(registry->GetModules<TestModule>(BuildStage::JP).ToVector().empty());
  // An exception from CreateModule ends the walk and reaches the caller; it is not treated like a
  // missing module.
  EXPECT_RAISES(registry->GetModules<ISdkModule>(BuildStage::TW).ToVector(), Sys::InvalidOperationException,
                "no module today");
}

TEST(BuildStageEntryTest, TextIsTheStageThenTheConfigurations) {
  BuildStageEntry entry;
  entry.stage = BuildStage::KR;
  // The space after the stage is written even when no configuration follows.
  EXPECT_EQ(entry.ToString(), "KR ");
  entry.stage = static_cast<BuildStage>(77);
  EXPECT_EQ(entry.ToString(), "77 ");
  auto wexlo = Tovra::ScriptableObject::CreateInstance<WexloWebSdkConfig>();
  wexlo->sdkName = "ignored";
  // The null reference adds an empty place after the separator, hence the closing semicolon.
  entry.configs = {Tovra::Ref<SdkConfig>(wexlo.get()), nullptr};
  EXPECT_EQ(entry.ToString(), "77 WexloWebSdkConfig;");
}

}  // namespace
