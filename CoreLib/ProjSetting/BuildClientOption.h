// What a client build produces.
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

namespace BraskCoreLib::ProjSetting {

enum class BuildClientOption : int32_t {
  DontBuild = 0,
  APK = 1,
  AAB = 2,
  Export = 3,
};

}  // namespace BraskCoreLib::ProjSetting

SYS_ENUM(BraskCoreLib::ProjSetting::BuildClientOption, DontBuild, APK, AAB, Export)
