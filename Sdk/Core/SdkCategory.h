// The kinds of run-time SDK modules.
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

enum class SdkCategory : int32_t { Analytics = 0, Login = 1, IAP = 2, Ads = 3, Native = 4 };

SYS_ENUM(SdkCategory, Analytics, Login, IAP, Ads, Native)
