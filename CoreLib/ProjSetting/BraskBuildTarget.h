// The build targets and target groups by which the build tools name a platform
// (the numbers are the build tools' own).
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

enum class BraskBuildTarget : int32_t {
  StandaloneWindows = 5,
  iOS = 9,
  Android = 13,
  StandaloneWindows64 = 19,
};

enum class BraskBuildTargetGroup : int32_t {
  Standalone = 1,
  iOS = 4,
  Android = 7,
};

SYS_ENUM(BraskBuildTarget, StandaloneWindows, iOS, Android, StandaloneWindows64)
SYS_ENUM(BraskBuildTargetGroup, Standalone, iOS, Android)
