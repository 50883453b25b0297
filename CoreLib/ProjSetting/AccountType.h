// The login account kinds and publisher channels.
//
//   Sys::EnumName(BraskCoreLib::ProjSetting::AccountType::Google) == "Google";
//   Sys::ParseEnum<BraskCoreLib::ProjSetting::AccountType>("WexloWeb");
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

namespace BraskCoreLib::ProjSetting {

// No member has the value 21; FakeClient stands apart at 100.
enum class AccountType : int32_t {
  None = -1,
  PGS = 0,
  Guest = 1,
  Google = 2,
  Apple = 3,
  Facebook = 4,
  Metamask = 5,
  Pavomel = 6,
  Strovan = 7,
  Firebase = 8,
  Huawei = 9,
  China = 10,
  Quorv = 11,
  Oppo = 12,
  Vivo = 13,
  Honor = 14,
  Stovo = 15,
  Zorvane = 16,
  Mi = 17,
  Gorm = 18,
  CnTarsk = 19,
  Pilsk = 20,
  WexloWeb = 22,
  WexloWebPramo = 23,
  CnMirsk = 24,
  FakeClient = 100,
};

}  // namespace BraskCoreLib::ProjSetting

SYS_ENUM(BraskCoreLib::ProjSetting::AccountType, None, PGS, Guest, Google, Apple, Facebook, Metamask, Pavomel, Strovan,
         Firebase, Huawei, China, Quorv, Oppo, Vivo, Honor, Stovo, Zorvane, Mi, Gorm, CnTarsk, Pilsk, WexloWeb,
         WexloWebPramo, CnMirsk, FakeClient)
