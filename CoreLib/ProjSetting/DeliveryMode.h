// How a group of asset bundles reaches the device.
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

namespace BraskCoreLib::ProjSetting {

enum class DeliveryMode : int32_t {
  DoNotPackage = 0,
  InstallTime = 1,
  FastFollow = 2,
  OnDemand = 3,
};

}  // namespace BraskCoreLib::ProjSetting

SYS_ENUM(BraskCoreLib::ProjSetting::DeliveryMode, DoNotPackage, InstallTime, FastFollow, OnDemand)
