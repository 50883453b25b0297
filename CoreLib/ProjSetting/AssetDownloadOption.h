// Which asset bundle groups a client downloads.
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

namespace BraskCoreLib::ProjSetting {

enum class AssetDownloadOption : int32_t {
  None = -1,
  Essencial = 0,
  Full = 1,
  FullWithVoice = 2,
};

}  // namespace BraskCoreLib::ProjSetting

SYS_ENUM(BraskCoreLib::ProjSetting::AssetDownloadOption, None, Essencial, Full, FullWithVoice)
