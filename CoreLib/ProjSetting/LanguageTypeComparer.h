// Equality of languages by number, as an equality-comparer object and as the
// hash and key equality of a hash map:
//
//   std::unordered_map<LanguageType, V, LanguageTypeComparer, LanguageTypeComparer> byLanguage;
#pragma once

#include "ProjSetting/EnumNumberComparer.h"
#include "ProjSetting/LanguageType.h"

namespace CommonLib {

struct LanguageTypeComparer final : EnumNumberComparer<LanguageType> {};

}  // namespace CommonLib
