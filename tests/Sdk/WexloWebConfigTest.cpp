/*
 * Checks the stored shop settings, the mapping from account types to channel codes, and the
 * configuration object the client is built from. The stored asset holds three groups of keys and
 * addresses, and a static ServerGroup picks one whenever a value is read. Since that group and the
 * log sink are shared by the whole process, the fixture resets both around each test.
 */
#include "WexloWeb/WexloWebSdkConfig.h"

#include <gtest/gtest.h>

#include "ExpectRaises.h"
#include "Tovra/Debug.h"
#include "WexloWeb/WexloWebChannelType.h"
#include "WexloWeb/WexloWebConfig.h"

namespace {

using BraskCoreLib::ProjSetting::AccountType;
using Ketta::Sdk::WexloWeb::WexloWebConfig;
namespace Channel = Ketta::Sdk::WexloWeb::WexloWebChannelType;

// Every test starts with ServerGroup unset and the engine log captured.
class WexloWebConfigTest : public ::testing::Test {
 protected:
  WexloWebConfigTest() {
    WexloWebSdkConfig::ServerGroup.reset();
    previous_ = Tovra::Debug::SetSink([this](Tovra::LogType type, const std::string& line) {
      log_.push_back((type == Tovra::LogType::Error ? "E " : type == Tovra::LogType::Warning ? "W " : "I ") + line);
    });
  }
  ~WexloWebConfigTest() override {
    WexloWebSdkConfig::ServerGroup.reset();
    Tovra::Debug::SetSink(previous_);
  }
  // An asset as its stored data fills it (dummy values).
  static std::shared_ptr<WexloWebSdkConfig> Stored(const std::string& json) {
    // Fills the settings by their stored field names, so renaming a field in the class would lose
    // its value here and in stored assets.
    return Tovra::JsonUtility::FromJson<WexloWebSdkConfig>(json);
  }
  std::vector<std::string> log_;
  Tovra::Debug::Sink previous_;
};

// The match is exact: only REVIEW and LIVE leave the test group, while "live" or "LIVE " with a
// trailing space fall back to it without any error. One object serves all rows, so a value
// remembered from an earlier read would fail. The channel id does not depend on the group.
TEST_F(WexloWebConfigTest, ServerGroupPicksTheGroupAtEachRead) {
  auto config = Stored(R"({"_accessKey_test":"kt","_gameKey_test":"gt","_sdkUrl_test":"ut",
                           "_accessKey_review":"kr","_gameKey_review":"gr","_sdkUrl_review":"ur",
                           "_accessKey_live":"kl","_gameKey_live":"gl","_sdkUrl_live":"ul","_channelId":"7"})");
  struct Case {
    std::optional<std::string> group;
    const char* suffix;
  };
  const Case cases[] = {{std::nullopt, "t"}, {"", "t"},       {"QA", "t"},   {"live", "t"},
                        {"Live", "t"},       {"REVIEW", "r"}, {"LIVE", "l"}, {"LIVE ", "t"}};
  for (const Case& c : cases) {
    WexloWebSdkConfig::ServerGroup = c.group;
    const std::string label = c.group.value_or("(null)");
    EXPECT_EQ(config->AccessKey(), std::string("k") + c.suffix) << label;
    EXPECT_EQ(config->GameKey(), std::string("g") + c.suffix) << label;
    EXPECT_EQ(config->SdkUrl(), std::string("u") + c.suffix) << label;
    EXPECT_EQ(config->ChannelId(), "7") << label;
  }
}

// An asset without stored data has channel "0" and an empty live address. CreateModule returns
// null here, so callers must allow for that.
TEST_F(WexloWebConfigTest, FreshConfigurationDefaults) {
  auto config = Tovra::ScriptableObject::CreateInstance<WexloWebSdkConfig>();
  EXPECT_EQ(config->ChannelId(), "0");
  WexloWebSdkConfig::ServerGroup = "LIVE";
  EXPECT_EQ(config->ChannelId(), "0");
  EXPECT_EQ(config->SdkUrl(), "");
  EXPECT_EQ(config->WexloAccountType(), AccountType::WexloWebPramo);
  EXPECT_EQ(config->CreateModule(), nullptr);
  EXPECT_TRUE(config->ScriptingDefines()->empty());
  EXPECT_EQ(config->ToString(), "WexloWebSdkConfig");
}

TEST_F(WexloWebConfigTest, OffersAppleOnlyForTheWexloWebAccountType) {
  auto fresh = Tovra::ScriptableObject::CreateInstance<WexloWebSdkConfig>();
  ASSERT_NE(fresh->SupportedAccountTypes(), nullptr);
  EXPECT_TRUE(fresh->SupportedAccountTypes()->empty());
  // Compares the pointers, not the contents.
  EXPECT_EQ(fresh->SupportedAccountTypes(), fresh->SupportedAccountTypes());  // the shared empty array

  // Of the numbers tried, only 22 offers Apple; its neighbours 21 and 23 show that this is no
  // range check. Reading through the interface has to give the same answer as the class. As each
  // read returns a new array, a caller that changes one does not affect the next.
  auto web = Stored(R"({"_wexloAccountType":22})");
  const ILoginAccountProvider& provider = *web;
  auto first = provider.SupportedAccountTypes();
  auto second = provider.SupportedAccountTypes();
  EXPECT_EQ(*first, std::vector<AccountType>{AccountType::Apple});
  EXPECT_EQ(*first, *second);
  EXPECT_NE(first, second);  // a new array each read
  for (int other : {-1, 2, 3, 21, 23, 100})
    EXPECT_TRUE(Stored(R"({"_wexloAccountType":)" + std::to_string(other) + "}")->SupportedAccountTypes()->empty())
        << other;
}

// Every listed type has its own code. Names differ between the two sides: Mi gives 3, which the
// channel constants call Xiaomi, and Pilsk gives 9, called Dellun.
TEST_F(WexloWebConfigTest, ChannelCodesOfTheMappedAccountTypes) {
  const std::pair<AccountType, int32_t> mapped[] = {
      {AccountType::Apple, 1},   {AccountType::Huawei, 2},  {AccountType::China, 100}, {AccountType::Quorv, 16},
      {AccountType::Oppo, 4},    {AccountType::Vivo, 5},    {AccountType::Honor, 6},   {AccountType::Stovo, 10},
      {AccountType::Zorvane, 7}, {AccountType::Mi, 3},      {AccountType::Gorm, 12},   {AccountType::CnTarsk, 14},
      {AccountType::Pilsk, 9},   {AccountType::CnMirsk, 15}};
  for (auto [type, code] : mapped) EXPECT_EQ(Channel::FromAccountType(type), code) << Sys::EnumName(type);
  EXPECT_EQ(Channel::Xiaomi, 3);
  EXPECT_EQ(Channel::Dellun, 9);
}

// An unmapped type raises instead of yielding a default code, and that includes WexloWeb and
// WexloWebPramo themselves.
TEST_F(WexloWebConfigTest, AccountTypesWithoutAChannelRaiseNotSupported) {
  for (AccountType type :
       {AccountType::None, AccountType::PGS, AccountType::Guest, AccountType::Google, AccountType::Facebook,
        AccountType::Metamask, AccountType::Pavomel, AccountType::Strovan, AccountType::Firebase, AccountType::WexloWeb,
        AccountType::WexloWebPramo, AccountType::FakeClient}) {
    EXPECT_RAISES(Channel::FromAccountType(type), Sys::NotSupportedException,
                  "AccountType " + Sys::EnumName(type) + " has no wexlo channel type mapping");
  }
  // A number without a name in the enumeration appears in the message as the number itself.
  EXPECT_RAISES(Channel::FromAccountType(static_cast<AccountType>(21)), Sys::NotSupportedException,
                "AccountType 21 has no wexlo channel type mapping");
}

// A missing key is reported by the constructor but does not stop it, and the value stays as given:
// empty remains empty and null remains null.
TEST_F(WexloWebConfigTest, EmptyAccessKeyIsLoggedOnceAndKept) {
  WexloWebConfig empty("https://shop.example.test", "g", "0", "");
  EXPECT_EQ(empty.AccessKey(), "");
  WexloWebConfig null(std::nullopt, "g", "0", std::nullopt);
  EXPECT_EQ(null.AccessKey(), std::nullopt);
  EXPECT_EQ(null.SdkUrl(), std::nullopt);
  WexloWebConfig keyed("u", "g", "c", "dummy-key");
  EXPECT_EQ(keyed.SdkUrl(), "u");
  EXPECT_EQ(keyed.GameKey(), "g");
  EXPECT_EQ(keyed.ChannelId(), "c");
  const std::string tail = " — sign will not match server. Fill _accessKey in WexloWebSdkConfig.asset.";
  // Comparing the whole log proves that the keyed object wrote nothing and that reading AccessKey
  // adds no line. A null address is printed as empty text.
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "E [WexloWeb] WexloWebConfig has empty AccessKey for sdkUrl=https://shop.example.test" + tail,
                      "E [WexloWeb] WexloWebConfig has empty AccessKey for sdkUrl=" + tail}));
}

}  // namespace
