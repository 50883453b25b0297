// The nationalities a player can show. Member names overlap LanguageType's but
// the numbers do not (English is 2 there and 13 here); nothing converts one into
// the other.
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

namespace CommonLib {

enum class Nationality : int32_t {
  None = 0,
  Korean = 1,
  Philippine = 2,
  Taiwanese = 3,
  French = 4,
  German = 5,
  Indian = 6,
  Japanese = 7,
  Russian = 8,
  Portuguese = 9,
  Spanish = 10,
  Thai = 11,
  Singapore = 12,
  English = 13,
  Malaysia = 14,
  Indonesia = 15,
  Chinese = 16,
  USA = 17,
  Canada = 18,
  Nepal = 19,
  Myanmar = 20,
  Bangladesh = 21,
  SriLanka = 22,
  Australia = 23,
  Pakistan = 24,
};

}  // namespace CommonLib

SYS_ENUM(CommonLib::Nationality, None, Korean, Philippine, Taiwanese, French, German, Indian, Japanese, Russian,
         Portuguese, Spanish, Thai, Singapore, English, Malaysia, Indonesia, Chinese, USA, Canada, Nepal, Myanmar,
         Bangladesh, SriLanka, Australia, Pakistan)
