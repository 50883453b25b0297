/*
 * Checks which login types a build stage offers, from the seed bundle through the registry to the
 * answer. The fixture writes the bundle before each of its tests, and the first query that needs
 * the registry loads it. Queries merge the account types of the stage's login configurations, and
 * the region-setting form passes its stage on to the same lookup. The last test uses the base
 * fixture, which has no seed, to pin down the answers without a registry.
 */
#include "Core/LoginCapability.h"
#include "RegistryFixture.h"

namespace {

using namespace RegistryFixture;
using BraskCoreLib::ProjSetting::AccountType;
using BraskCoreLib::ProjSetting::BuildStage;
using BraskCoreLib::ProjSetting::RegionSetting;

// KR: {Google, Apple}, an ad SDK, a null list, {Apple, Guest}. JP: the web shop as the
// WexloWeb type. TW: the web shop with its default type.
constexpr const char* kEntries = R"({"stage": 1, "configs": [{"ref": 2}, {"ref": 3}, {"ref": 4}, {"ref": 5}]},
                                   {"stage": 6, "configs": [{"ref": 6}]},
                                   {"stage": 8, "configs": [{"ref": 7}]})";
// Account numbers are 1 Guest, 2 Google and 3 Apple. KR therefore reads [2, 3], nothing from the
// ad SDK, nothing from the null list, then [3, 1]: the second 3 is dropped, leaving Google, Apple,
// Guest.
constexpr const char* kConfigs = R"({"id": 2, "type": "RegistryFixture.LoginConfig", "fields": {"accounts": [2, 3]}},
                                   {"id": 3, "type": "RegistryFixture.AdConfig"},
                                   {"id": 4, "type": "RegistryFixture.LoginConfig", "fields": {"accounts": null}},
                                   {"id": 5, "type": "RegistryFixture.LoginConfig", "fields": {"accounts": [3, 1]}},
                                   {"id": 6, "type": "WexloWebSdkConfig", "fields": {"_wexloAccountType": 22}},
                                   {"id": 7, "type": "WexloWebSdkConfig"})";

class LoginCapabilityTest : public RegistryTest {
 protected:
  // The base constructor has already emptied the folder and forgotten the registry, so this seed
  // is the one the first read finds.
  LoginCapabilityTest() { WriteSeed("sdkregistry_a.ab_1.bytes", kEntries, kConfigs); }
};

TEST_F(LoginCapabilityTest, EnabledTypesAreDistinctInFirstSeenOrder) {
  EXPECT_EQ(LoginCapability::GetEnabledLoginTypes(BuildStage::KR).ToVector(),
            (std::vector<AccountType>{AccountType::Google, AccountType::Apple, AccountType::Guest}));
  struct Case {
    BuildStage stage;
    AccountType type;
    bool enabled;
  };
  // The JP row is the surprising one: a web shop set to WexloWeb enables Apple, and WexloWeb
  // itself stays disabled. TW's default type enables nothing, and CN has no entry at all.
  for (const Case& c : std::vector<Case>{{BuildStage::KR, AccountType::Guest, true},
                                         {BuildStage::KR, AccountType::Facebook, false},
                                         {BuildStage::JP, AccountType::Apple, true},
                                         {BuildStage::JP, AccountType::WexloWeb, false},
                                         {BuildStage::TW, AccountType::Apple, false},
                                         {BuildStage::CN, AccountType::Apple, false}})
    EXPECT_EQ(LoginCapability::IsLoginTypeEnabled(c.stage, c.type), c.enabled)
        << Sys::EnumName(c.stage) << " " << Sys::EnumName(c.type);
  EXPECT_EQ(LoginCapability::GetEnabledLoginTypes(BuildStage::JP).ToVector(),
            std::vector<AccountType>{AccountType::Apple});
  EXPECT_TRUE(LoginCapability::GetEnabledLoginTypes(BuildStage::TW).ToVector().empty());
  // A stage without an entry is an ordinary empty answer, not a logged error.
  EXPECT_TRUE(log_.empty());
}

TEST_F(LoginCapabilityTest, TheRegistryIsReadWhenTheWalkStarts) {
  auto types = LoginCapability::GetEnabledLoginTypes(BuildStage::KR);
  // Swaps in an empty registry after the query was made but before it is walked. Had the query
  // captured the seed's registry, KR would still list three types.
  SdkRegistry::Preload(Tovra::ScriptableObject::CreateInstance<SdkRegistry>());
  EXPECT_TRUE(types.ToVector().empty());
}

TEST_F(LoginCapabilityTest, RegionSettingsAskByTheirBuildStage) {
  auto setting = std::make_shared<RegionSetting>();
  // The two stages differ on purpose: Google is enabled for KR but not for JP, so the false answer
  // below shows that runtimeStage is not consulted.
  setting->buildStage = BuildStage::JP;
  setting->runtimeStage = BuildStage::KR;
  EXPECT_TRUE(RegionSettingLoginCapabilityExtensions::IsLoginEnabled(setting, AccountType::Apple));
  EXPECT_FALSE(RegionSettingLoginCapabilityExtensions::IsLoginEnabled(setting, AccountType::Google));
}

TEST_F(RegistryTest, WithoutARegistryNothingIsEnabled) {
  EXPECT_FALSE(RegionSettingLoginCapabilityExtensions::IsLoginEnabled(nullptr, AccountType::Apple));
  EXPECT_TRUE(log_.empty());  // a null setting never reads the registry

  EXPECT_FALSE(LoginCapability::IsLoginTypeEnabled(BuildStage::KR, AccountType::Apple));
  EXPECT_TRUE(LoginCapability::GetEnabledLoginTypes(BuildStage::KR).ToVector().empty());
  // One line for each of the two queries: a failed load is tried again, not remembered.
  EXPECT_EQ(log_, (std::vector<std::string>{kNoRegistry, kNoRegistry}));
}

}  // namespace
