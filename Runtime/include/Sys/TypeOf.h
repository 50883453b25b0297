// Sys::TypeOf<T>(): the descriptor of a C++ type.
//
//   TypeOf<int>()->Name() == "Int32"; TypeOf<std::string>()->FullName() == "System.String";
//   TypeOf<std::vector<T>>() is "System.Collections.Generic.List`1" over TypeOf<T>();
//   an enum described with SYS_ENUM has its members; any other class gets a descriptor
//   named after its C++ name ("A::B::C" -> full name "A.B.C", name "C") unless a module
//   bound it with ModuleBuilder::TypeBuilder::Cpp<T>().
//
// The descriptors made here live for the whole process; making them is serialized
// by one lock, so TypeOf may be called from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Sys/Object.h"
#include "Sys/Type.h"
#include "Sys/TypeTraits.h"

namespace Sys {

// Per-enum member lists, written with SYS_ENUM.
template <class E>
struct EnumMembers;

// Opt-in for C++ classes and structs that are value types of the managed model
// (their default is T{}, boxed by value): template <> inline constexpr bool Sys::IsValueType<V> = true;
template <class T>
inline constexpr bool IsValueType = std::is_arithmetic_v<T> || std::is_enum_v<T>;

namespace detail {
template <class E>
concept DescribedEnum = requires { EnumMembers<E>::kNames; };

const Type* FindCppType(const std::type_info& type);
// Binds a C++ type to a descriptor (a later binding replaces an earlier one).
void BindCppType(const std::type_info& type, const Type* descriptor);
// A descriptor of the core module or the TypeOf module named after the C++ type.
EditableType* MakeCppType(const std::type_info& type, Type::Kind kind);
const Type* ListOf(const Type* element);
std::vector<EnumMember> ParseEnumMembers(const char* names, const std::vector<int64_t>& values);
// Serializes building descriptors made on first use.
std::recursive_mutex& TypeLock();
template <class T>
void DescribeCpp(EditableType* t) {
  t->SetCppType(&typeid(T));
  if constexpr (IsValueType<T>) {
    t->SetDefaultValue([] { return Object(T{}); });
    if constexpr (std::is_default_constructible_v<T>) t->SetFactory([] { return Object(T{}); });
  } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    t->SetFactory([] { return Object(std::make_shared<T>()); });
  }
}
// The text form of boxed enums for formatting; its table is locked by TypeLock().
void RegisterEnumFormatting(const std::type_info& type, const Type* (*typeOf)(), int64_t (*number)(const Object&));

template <class T>
const Type* TypeOfSlow();
}  // namespace detail

// The descriptor of a C++ type (see the header comment); never null.
template <class T>
const Type* TypeOf() {
  using U = std::remove_cvref_t<T>;
  if (const Type* known = detail::FindCppType(typeid(U))) return known;
  return detail::TypeOfSlow<U>();
}

namespace detail {
template <class T>
const Type* TypeOfSlow() {
  std::lock_guard<std::recursive_mutex> guard(TypeLock());
  if (const Type* known = FindCppType(typeid(T))) return known;
  if constexpr (IsSharedPtr<T>::value) {
    const Type* t = TypeOf<typename IsSharedPtr<T>::element_type>();
    BindCppType(typeid(T), t);
    return t;
  } else if constexpr (IsVector<T>::value) {
    const Type* t = ListOf(TypeOf<typename IsVector<T>::value_type>());
    BindCppType(typeid(T), t);
    return t;
  } else if constexpr (std::is_enum_v<T>) {
    EditableType* t = MakeCppType(typeid(T), Type::Kind::Enum);
    std::vector<EnumMember> members;
    if constexpr (DescribedEnum<T>) {
      std::vector<int64_t> values;
      for (T v : EnumMembers<T>::Values()) values.push_back(static_cast<int64_t>(v));
      members = ParseEnumMembers(EnumMembers<T>::kNames, values);
    }
    t->SetEnum(TypeOf<std::underlying_type_t<T>>(), std::move(members));
    DescribeCpp<T>(t);
    BindCppType(typeid(T), t);
    RegisterEnumFormatting(typeid(T), &TypeOf<T>,
                           [](const Object& box) { return static_cast<int64_t>(std::any_cast<T>(box)); });
    return t;
  } else {
    EditableType* t = MakeCppType(typeid(T), IsValueType<T> ? Type::Kind::Struct : Type::Kind::Class);
    if constexpr (std::is_abstract_v<T>) t->SetAbstract(true);
    DescribeCpp<T>(t);
    BindCppType(typeid(T), t);
    return t;
  }
}
}  // namespace detail

}  // namespace Sys

// Describes an enum's members for Sys::TypeOf, at global scope after the enum:
//   SYS_ENUM(CommonLib::LanguageType, None, Korean, English)
#define SYS_ENUM(EnumType, ...)                                              \
  template <>                                                                \
  struct Sys::EnumMembers<EnumType> {                                        \
    static constexpr const char* kNames = #__VA_ARGS__;                      \
    static auto Values() {                                                   \
      using enum EnumType;                                                   \
      return std::array{__VA_ARGS__};                                        \
    }                                                                        \
    /* Describes the enum at load time, so boxed values format by name. */   \
    static inline const bool kDescribed = (::Sys::TypeOf<EnumType>(), true); \
  };
