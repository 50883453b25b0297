// The configuration asset of a login SDK, which lists the account types it logs in with.
#pragma once

#include "Core/ILoginAccountProvider.h"
#include "Core/SdkConfig.h"

class LoginSdkConfig : public SdkConfig, public ILoginAccountProvider {
 public:
  AccountTypes SupportedAccountTypes() const override = 0;

 protected:
  LoginSdkConfig() = default;
};
