// The web shop's SDK configuration asset: a service address, game key and access key for
// each server group (test, review, live), one channel id, and the account type that
// decides which login type it offers. The values live in the asset's data, never in code.
//
//   WexloWebSdkConfig::ServerGroup = "LIVE";        // set by the game code
//   auto url = config->SdkUrl();                    // the live address
//
// Editor: create-asset menu "Ketta/SDK/WexloWeb/WexloWebSdk", default file name
// "WexloWebSdkConfig". Inspector groups: "TEST (DEV / QA build)", "TEST (REVIEW)",
// "LIVE (LIVE build)", "Shared", "Account Type".
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "Core/LoginSdkConfig.h"
#include "ProjSetting/AccountType.h"
#include "Tovra/JsonUtility.h"

class WexloWebSdkConfig : public LoginSdkConfig {
 public:
  // The server group in effect: "LIVE" and "REVIEW" (exact) pick those values, anything
  // else (null included) the test values. Nothing in the system sets it.
  static std::optional<std::string> ServerGroup;

  WexloWebSdkConfig() = default;

  // The values of the group ServerGroup names at this read.
  std::string AccessKey() const;
  std::string GameKey() const;
  std::string SdkUrl() const;
  // The same for every server group.
  const std::string& ChannelId() const { return _channelId; }
  BraskCoreLib::ProjSetting::AccountType WexloAccountType() const { return _wexloAccountType; }

  // A new array holding Apple when the account type is WexloWeb; the shared empty array otherwise.
  AccountTypes SupportedAccountTypes() const override;
  // Null: the web shop has no run-time module.
  std::shared_ptr<ISdkModule> CreateModule() override;
  // Empty, as in the base.
  TextList ScriptingDefines() const override;

  // The serialized fields, as the asset's data fills them.
  static constexpr auto JsonFields() {
    return std::tuple{
        TOVRA_FIELD(WexloWebSdkConfig, sdkName),           TOVRA_FIELD(WexloWebSdkConfig, _accessKey_test),
        TOVRA_FIELD(WexloWebSdkConfig, _gameKey_test),     TOVRA_FIELD(WexloWebSdkConfig, _sdkUrl_test),
        TOVRA_FIELD(WexloWebSdkConfig, _accessKey_review), TOVRA_FIELD(WexloWebSdkConfig, _gameKey_review),
        TOVRA_FIELD(WexloWebSdkConfig, _sdkUrl_review),    TOVRA_FIELD(WexloWebSdkConfig, _accessKey_live),
        TOVRA_FIELD(WexloWebSdkConfig, _gameKey_live),     TOVRA_FIELD(WexloWebSdkConfig, _sdkUrl_live),
        TOVRA_FIELD(WexloWebSdkConfig, _channelId),        TOVRA_FIELD(WexloWebSdkConfig, _wexloAccountType)};
  }

 private:
  static const std::string& Pick(const std::string& test, const std::string& review, const std::string& live);

  // TEST (DEV / QA build)
  std::string _accessKey_test;
  std::string _gameKey_test;
  std::string _sdkUrl_test;
  // TEST (REVIEW)
  std::string _accessKey_review;
  std::string _gameKey_review;
  std::string _sdkUrl_review;
  // LIVE (LIVE build)
  std::string _accessKey_live;
  std::string _gameKey_live;
  std::string _sdkUrl_live;
  // Shared
  std::string _channelId = "0";
  // Account Type
  BraskCoreLib::ProjSetting::AccountType _wexloAccountType = BraskCoreLib::ProjSetting::AccountType::WexloWebPramo;
};
