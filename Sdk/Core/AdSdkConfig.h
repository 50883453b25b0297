// The configuration asset of an advertising SDK.
#pragma once

#include "Core/SdkConfig.h"

class AdSdkConfig : public SdkConfig {
 protected:
  AdSdkConfig() = default;
};
