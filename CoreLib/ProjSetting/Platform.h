// The stores and distribution forms of a package.
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

namespace BraskCoreLib {

enum class Platform : int32_t {
  None = 0,
  Android = 100,
  iOS = 200,
  OneStore = 300,
  GalaxyStore = 400,
  Huawei = 500,
  Exe = 600,
  Free = 10000,
  Character = 20000,
  Standalone = 30000,
};

}  // namespace BraskCoreLib

SYS_ENUM(BraskCoreLib::Platform, None, Android, iOS, OneStore, GalaxyStore, Huawei, Exe, Free, Character, Standalone)
