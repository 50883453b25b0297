// Equality of languages by number, as an equality-comparer object and as the
// hash and key equality of a hash map:
//
//   std::unordered_map<LanguageType, V, LanguageTypeComparer, LanguageTypeComparer> byLanguage;
#pragma once

#include <cstddef>
#include <cstdint>

#include "ProjSetting/LanguageType.h"
#include "Sys/Equality.h"

namespace CommonLib {

struct LanguageTypeComparer final : Sys::IEqualityComparer<LanguageType> {
  bool Equals(const LanguageType& x, const LanguageType& y) const override { return x == y; }
  // The member's number.
  int32_t GetHashCode(const LanguageType& obj) const override { return static_cast<int32_t>(obj); }

  std::size_t operator()(LanguageType obj) const { return static_cast<uint32_t>(GetHashCode(obj)); }
  bool operator()(LanguageType x, LanguageType y) const { return Equals(x, y); }
};

}  // namespace CommonLib
