// Default equality, hashing and natural ordering, as a managed runtime gives
// them to generic code (EqualityComparer<T>.Default, Comparer<T>.Default).
//
//   Sys::DefaultEquals(a, b);  Sys::DefaultHashCode(v);  Sys::DefaultCompare(a, b);
//   std::unordered_map<Key, V, Sys::DefaultHasher<Key>, Sys::DefaultEqualTo<Key>> map;
//   std::sort(v.begin(), v.end(), Sys::DefaultLess<T>{});
//
// Rules (one per kind of T):
// - integers, bool, characters, enums: by value (enums by their number);
// - float/double: NaN equals NaN, 0 equals -0; in order NaN is lowest, below -infinity;
// - text (std::string, std::string_view): ordinal, i.e. UTF-16 code unit order;
//   equality and hash by the bytes (the same thing for well-formed UTF-8);
// - a class with `bool Equals(const T&) const` (and `int32_t GetHashCode() const`)
//   or `int CompareTo(const T&) const`: those members;
// - other classes: operator== / std::hash / operator<;
// - pointers and shared_ptr to a class with Equals/CompareTo: by the pointee, null
//   equal only to null and lowest in order; to anything else: by identity;
// - std::optional: empty equal to empty and lowest.
// Compare answers -1, 0 or 1.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Sys/Text.h"
#include "Sys/TypeTraits.h"

namespace Sys {

template <class T>
class IEqualityComparer {
 public:
  virtual ~IEqualityComparer() = default;
  virtual bool Equals(const T& x, const T& y) const = 0;
  virtual int32_t GetHashCode(const T& obj) const = 0;
};

template <class T>
class IComparer {
 public:
  virtual ~IComparer() = default;
  // <0, 0 or >0.
  virtual int Compare(const T& x, const T& y) const = 0;
};

namespace detail {

template <class T>
concept HasEquals = requires(const T& a, const T& b) {
  { a.Equals(b) } -> std::convertible_to<bool>;
};
template <class T>
concept HasGetHashCode = requires(const T& a) {
  { a.GetHashCode() } -> std::convertible_to<int32_t>;
};
template <class T>
concept HasCompareTo = requires(const T& a, const T& b) {
  { a.CompareTo(b) } -> std::convertible_to<int>;
};
template <class T>
concept StdHashable = requires(const T& a) {
  { std::hash<T>{}(a) } -> std::convertible_to<std::size_t>;
};

template <class T>
struct PointeeOf {
  using type = void;
};
template <class U>
struct PointeeOf<U*> {
  using type = U;
};
template <class U>
struct PointeeOf<std::shared_ptr<U>> {
  using type = U;
};
template <class U>
struct PointeeOf<std::unique_ptr<U>> {
  using type = U;
};
template <class T>
concept PointerLike = !std::is_void_v<typename PointeeOf<T>::type>;
template <class T>
using Pointee = std::remove_cv_t<typename PointeeOf<T>::type>;

template <class T>
concept TextLike = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>;

inline int32_t FoldHash(uint64_t bits) {
  return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

inline int32_t TextHash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return static_cast<int32_t>(h);
}

template <class F>
int32_t FloatHash(F v) {
  if (v == 0) return 0;  // 0 and -0 are equal
  if (std::isnan(v)) return 0x7FF80000;
  if constexpr (sizeof(F) == 4) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return static_cast<int32_t>(bits);
  } else {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return FoldHash(bits);
  }
}

}  // namespace detail

template <class T>
bool DefaultEquals(const T& a, const T& b);
template <class T>
int32_t DefaultHashCode(const T& v);
template <class T>
int DefaultCompare(const T& a, const T& b);

template <class T>
bool DefaultEquals(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || (std::isnan(a) && std::isnan(b));
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || detail::TextLike<T>) {
    return a == b;
  } else if constexpr (IsOptional<T>::value) {
    if (!a.has_value() || !b.has_value()) return a.has_value() == b.has_value();
    return DefaultEquals(*a, *b);
  } else if constexpr (detail::PointerLike<T>) {
    if constexpr (detail::HasEquals<detail::Pointee<T>>) {
      if (a == nullptr || b == nullptr) return a == nullptr && b == nullptr;
      return a == b || static_cast<bool>((*a).Equals(*b));
    } else {
      return a == b;
    }
  } else if constexpr (detail::HasEquals<T>) {
    return static_cast<bool>(a.Equals(b));
  } else {
    return static_cast<bool>(a == b);
  }
}

template <class T>
int32_t DefaultHashCode(const T& v) {
  if constexpr (std::is_floating_point_v<T>) {
    return detail::FloatHash(v);
  } else if constexpr (std::is_enum_v<T>) {
    return DefaultHashCode(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (sizeof(T) <= 4) {
      return static_cast<int32_t>(v);
    } else {
      return detail::FoldHash(static_cast<uint64_t>(v));
    }
  } else if constexpr (detail::TextLike<T>) {
    return detail::TextHash(v);
  } else if constexpr (IsOptional<T>::value) {
    return v.has_value() ? DefaultHashCode(*v) : 0;
  } else if constexpr (detail::PointerLike<T>) {
    if constexpr (detail::HasEquals<detail::Pointee<T>>) {
      return v == nullptr ? 0 : static_cast<int32_t>((*v).GetHashCode());
    } else {
      const void* address;
      if constexpr (std::is_pointer_v<T>) {
        address = v;
      } else {
        address = v.get();
      }
      return detail::FoldHash(reinterpret_cast<uintptr_t>(address) * 0x9E3779B97F4A7C15ull);
    }
  } else if constexpr (detail::HasGetHashCode<T>) {
    return static_cast<int32_t>(v.GetHashCode());
  } else {
    static_assert(detail::StdHashable<T>, "the type defines neither GetHashCode() nor std::hash");
    return detail::FoldHash(static_cast<uint64_t>(std::hash<T>{}(v)));
  }
}

template <class T>
int DefaultCompare(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    return 1;
  } else if constexpr (detail::TextLike<T>) {
    int c = CompareOrdinal(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  } else if constexpr (IsOptional<T>::value) {
    if (!a.has_value() || !b.has_value()) return a.has_value() ? 1 : b.has_value() ? -1 : 0;
    return DefaultCompare(*a, *b);
  } else if constexpr (detail::PointerLike<T> && detail::HasCompareTo<detail::Pointee<T>>) {
    if (a == nullptr || b == nullptr) return a != nullptr ? 1 : b != nullptr ? -1 : 0;
    int c = static_cast<int>((*a).CompareTo(*b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  } else if constexpr (detail::HasCompareTo<T>) {
    int c = static_cast<int>(a.CompareTo(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  } else {
    // Integers, enums and any other type with `<`.
    return a < b ? -1 : b < a ? 1 : 0;
  }
}

// The default comparers as interface objects, for code that takes an optional
// custom comparer (null meaning the default). They are immortal and stateless:
// any thread may use them.
template <class T>
class EqualityComparer final : public IEqualityComparer<T> {
 public:
  static const EqualityComparer& Default() {
    static const auto* instance = new EqualityComparer();
    return *instance;
  }
  bool Equals(const T& x, const T& y) const override { return DefaultEquals(x, y); }
  int32_t GetHashCode(const T& obj) const override { return DefaultHashCode(obj); }
};

template <class T>
class Comparer final : public IComparer<T> {
 public:
  static const Comparer& Default() {
    static const auto* instance = new Comparer();
    return *instance;
  }
  int Compare(const T& x, const T& y) const override { return DefaultCompare(x, y); }
};

// Function objects for the standard containers and algorithms.
template <class T>
struct DefaultHasher {
  std::size_t operator()(const T& v) const { return static_cast<uint32_t>(DefaultHashCode(v)); }
};
template <class T>
struct DefaultEqualTo {
  bool operator()(const T& a, const T& b) const { return DefaultEquals(a, b); }
};
template <class T>
struct DefaultLess {
  bool operator()(const T& a, const T& b) const { return DefaultCompare(a, b) < 0; }
};

// The same over a caller's comparer; a null comparer means the default.
template <class T>
struct HasherBy {
  const IEqualityComparer<T>* comparer = nullptr;
  std::size_t operator()(const T& v) const {
    return static_cast<uint32_t>(comparer ? comparer->GetHashCode(v) : DefaultHashCode(v));
  }
};
template <class T>
struct EqualToBy {
  const IEqualityComparer<T>* comparer = nullptr;
  bool operator()(const T& a, const T& b) const { return comparer ? comparer->Equals(a, b) : DefaultEquals(a, b); }
};
template <class T>
struct LessBy {
  const IComparer<T>* comparer = nullptr;
  bool operator()(const T& a, const T& b) const {
    return (comparer ? comparer->Compare(a, b) : DefaultCompare(a, b)) < 0;
  }
};

}  // namespace Sys
