// What a login SDK configuration can log in with.
#pragma once

#include <memory>
#include <vector>

#include "ProjSetting/AccountType.h"

class ILoginAccountProvider {
 public:
  // An array of account types; null means the same as empty.
  using AccountTypes = std::shared_ptr<const std::vector<BraskCoreLib::ProjSetting::AccountType>>;

  virtual ~ILoginAccountProvider() = default;
  // The account types the SDK offers; null or empty when it offers none.
  virtual AccountTypes SupportedAccountTypes() const = 0;
};
