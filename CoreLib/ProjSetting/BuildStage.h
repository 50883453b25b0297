// The program's editions: a region code, optionally with a store, publisher
// channel or age-rating suffix.
//
//   Sys::EnumName(BraskCoreLib::ProjSetting::BuildStage::KR_ONESTORE) == "KR_ONESTORE";
//
// A member's name, exactly as declared, is the first path segment of the
// edition's remote documents, its lower-cased name the edition's default
// override folder, and the SDK registry keys its entries by the member: the
// names and numbers below are part of the stored and remote formats.
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

namespace BraskCoreLib::ProjSetting {

// DEV (0) is the internal development edition and the default of every stage field.
enum class BuildStage : int32_t {
  DEV = 0,
  KR = 1,
  KR_ONESTORE = 2,
  KR_GALAXY = 3,
  KR_TEEN = 4,
  KR_PC = 5,
  JP = 6,
  JP_PC = 7,
  TW = 8,
  TW_PC = 9,
  HK = 10,
  CN = 11,
  CN_TARSK = 12,
  CN_MIRSK = 13,
  CN_PILSK = 14,
  SEA = 15,
  SEA_PC = 16,
  TH = 17,
  VN = 18,
  ID = 19,
  PH = 20,
  MY = 21,
  NA = 22,
  NA_PC = 23,
  EU = 24,
  EU_PC = 25,
  GL = 26,
  GL_WEXLO = 27,
  GL_HUAWEI = 28,
  GL_PC = 29,
  RU = 30,
  BR = 31,
  LATAM = 32,
  ME = 33,
  IN = 34,
  TR = 35,
  QA_FAKE = 100,
};

}  // namespace BraskCoreLib::ProjSetting

SYS_ENUM(BraskCoreLib::ProjSetting::BuildStage, DEV, KR, KR_ONESTORE, KR_GALAXY, KR_TEEN, KR_PC, JP, JP_PC, TW, TW_PC,
         HK, CN, CN_TARSK, CN_MIRSK, CN_PILSK, SEA, SEA_PC, TH, VN, ID, PH, MY, NA, NA_PC, EU, EU_PC, GL, GL_WEXLO,
         GL_HUAWEI, GL_PC, RU, BR, LATAM, ME, IN, TR, QA_FAKE)
