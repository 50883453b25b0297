#include "WexloWeb/WexloWebSdkConfig.h"

#include <vector>

using BraskCoreLib::ProjSetting::AccountType;

std::optional<std::string> WexloWebSdkConfig::ServerGroup;

const std::string& WexloWebSdkConfig::Pick(const std::string& test, const std::string& review,
                                           const std::string& live) {
  if (ServerGroup == "LIVE") return live;
  if (ServerGroup == "REVIEW") return review;
  return test;
}

std::string WexloWebSdkConfig::AccessKey() const { return Pick(_accessKey_test, _accessKey_review, _accessKey_live); }
std::string WexloWebSdkConfig::GameKey() const { return Pick(_gameKey_test, _gameKey_review, _gameKey_live); }
std::string WexloWebSdkConfig::SdkUrl() const { return Pick(_sdkUrl_test, _sdkUrl_review, _sdkUrl_live); }

WexloWebSdkConfig::AccountTypes WexloWebSdkConfig::SupportedAccountTypes() const {
  static const auto* none = new AccountTypes(std::make_shared<const std::vector<AccountType>>());
  if (_wexloAccountType == AccountType::WexloWeb)
    return std::make_shared<const std::vector<AccountType>>(1, AccountType::Apple);
  return *none;
}

std::shared_ptr<ISdkModule> WexloWebSdkConfig::CreateModule() { return nullptr; }

WexloWebSdkConfig::TextList WexloWebSdkConfig::ScriptingDefines() const { return EmptyTexts(); }
