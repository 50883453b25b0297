// The languages the game can be played in.
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

namespace CommonLib {

// LANGUAGETYPE_MAX counts the members before it and names no language.
enum class LanguageType : int32_t {
  None = 0,
  Korean = 1,
  English = 2,
  Chinese = 3,
  French = 4,
  German = 5,
  Indian = 6,
  Japanese = 7,
  Russian = 8,
  Portuguese = 9,
  Spanish = 10,
  Thai = 11,
  Indonesia = 12,
  Chinese_Simple = 13,
  LANGUAGETYPE_MAX = 14,
};

}  // namespace CommonLib

SYS_ENUM(CommonLib::LanguageType, None, Korean, English, Chinese, French, German, Indian, Japanese, Russian, Portuguese,
         Spanish, Thai, Indonesia, Chinese_Simple, LANGUAGETYPE_MAX)
