// Reaching the container behind a container argument, for the core library's own
// containers (pools, arrays, the ordered map) as for the ContainerExtention helpers.
// An argument is a container itself, a pointer to one or a std::shared_ptr to one;
// a null pointer is an absent container.
//
//   std::shared_ptr<std::vector<int>> shared = ...;
//   std::vector<int>& list = ContainerAccess::Deref(shared);  // null-reference error if absent
//   int32_t n = ContainerAccess::CountOf(list);
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "Sys/Exception.h"
#include "Sys/TypeTraits.h"

namespace ContainerAccess {

// The container `arg` refers to, as a pointer: the pointer itself, the shared_ptr's
// pointee or the address of the container. Null when the container is absent.
template <class A>
auto Target(A&& arg) noexcept {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_pointer_v<D>) {
    return arg;
  } else if constexpr (Sys::IsSharedPtr<D>::value) {
    return arg.get();
  } else {
    return std::addressof(arg);
  }
}

// The container type an argument refers to, with its const (TargetOf) or without (ContainerOf).
template <class A>
using TargetOf = std::remove_pointer_t<decltype(Target(std::declval<A>()))>;
template <class A>
using ContainerOf = std::remove_cv_t<TargetOf<A>>;

// The container `arg` refers to; an absent one raises Sys::NullReferenceException.
template <class A>
TargetOf<A>& Deref(A&& arg) {
  auto* target = Target(arg);
  if (target == nullptr) Sys::ThrowNullReference();
  return *target;
}

// The element count as the managed Count reads it (int32_t; containers stay below 2^31).
template <class Container>
int32_t CountOf(const Container& container) noexcept {
  return static_cast<int32_t>(container.size());
}

// Object references: the elements that have identity (raw and shared pointers).
template <class T>
inline constexpr bool IsObjectRef = std::is_pointer_v<T> || Sys::IsSharedPtr<T>::value;

// Element types whose values can be null: object references, unique_ptr, optional, any.
template <class T>
inline constexpr bool CanBeNull = IsObjectRef<T> || Sys::IsUniquePtr<T>::value || Sys::IsOptional<T>::value ||
                                  std::is_same_v<T, std::any> || std::is_null_pointer_v<T>;

// Whether `value` is null: a null pointer, an empty optional or any. Plain values never are.
template <class T>
bool IsNull(const T& value) noexcept {
  if constexpr (IsObjectRef<T> || Sys::IsUniquePtr<T>::value || std::is_null_pointer_v<T>) {
    return value == nullptr;
  } else if constexpr (Sys::IsOptional<T>::value || std::is_same_v<T, std::any>) {
    return !value.has_value();
  } else {
    return false;
  }
}

// A map's key check: a null key raises Sys::ArgumentNullException for "key".
template <class K>
void CheckKey(const K& key) {
  if constexpr (CanBeNull<K>) {
    if (IsNull(key)) Sys::ThrowArgumentNull("key");
  }
}

// A map's Add: inserts `key` with `value` and answers the stored value. A null key is
// refused as CheckKey does; a key already present raises Sys::ThrowDuplicateKey's
// argument error and leaves the map as it was.
template <class Map, class K, class V>
typename Map::mapped_type& AddNew(Map& map, K&& key, V&& value) {
  CheckKey(key);
  auto [it, inserted] = map.try_emplace(std::forward<K>(key), std::forward<V>(value));
  if (!inserted) Sys::ThrowDuplicateKey();
  return it->second;
}

}  // namespace ContainerAccess
