// Equality of an enumeration's values by number, as an equality-comparer object
// and as the hash and key equality of a hash map, with no boxing or reflection.
// The language comparers derive from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Sys/Equality.h"

namespace CommonLib {

template <class E>
  requires std::is_enum_v<E>
struct EnumNumberComparer : Sys::IEqualityComparer<E> {
  bool Equals(const E& x, const E& y) const final { return x == y; }
  // The member's number.
  int32_t GetHashCode(const E& obj) const final { return static_cast<int32_t>(obj); }

  std::size_t operator()(E obj) const { return static_cast<uint32_t>(GetHashCode(obj)); }
  bool operator()(E x, E y) const { return Equals(x, y); }
};

}  // namespace CommonLib
