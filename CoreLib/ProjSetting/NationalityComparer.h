// Equality of nationalities by number, as an equality-comparer object and as
// the hash and key equality of a hash map:
//
//   std::unordered_map<Nationality, V, NationalityComparer, NationalityComparer> byNation;
#pragma once

#include <cstddef>
#include <cstdint>

#include "ProjSetting/Nationality.h"
#include "Sys/Equality.h"

namespace CommonLib {

struct NationalityComparer final : Sys::IEqualityComparer<Nationality> {
  bool Equals(const Nationality& x, const Nationality& y) const override { return x == y; }
  // The member's number.
  int32_t GetHashCode(const Nationality& obj) const override { return static_cast<int32_t>(obj); }

  std::size_t operator()(Nationality obj) const { return static_cast<uint32_t>(GetHashCode(obj)); }
  bool operator()(Nationality x, Nationality y) const { return Equals(x, y); }
};

}  // namespace CommonLib
