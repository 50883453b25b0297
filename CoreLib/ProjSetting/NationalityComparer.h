// Equality of nationalities by number, as an equality-comparer object and as
// the hash and key equality of a hash map:
//
//   std::unordered_map<Nationality, V, NationalityComparer, NationalityComparer> byNation;
#pragma once

#include "ProjSetting/EnumNumberComparer.h"
#include "ProjSetting/Nationality.h"

namespace CommonLib {

struct NationalityComparer final : EnumNumberComparer<Nationality> {};

}  // namespace CommonLib
