// Small helpers on arrays: bounds-tolerant read, write and append for any element
// type, and helpers on arrays of 32-bit integers in which 0 marks an empty slot.
//
//   auto slots = ArrayExtention::SafeSet(std::shared_ptr<std::vector<int>>(), 2, 7);  // {0, 0, 7}
//   slots = ArrayExtention::SafeRemove(slots, 7);                                      // {0, 0}
//   ArrayExtention::SafeGet(slots, 9);                                                 // 0
//
// An array is a std::vector. Arrays are passed like the containers of
// ContainerExtention (directly, by pointer or by shared_ptr, null meaning absent).
// The helpers that answer "the array itself or a new one" take and answer a
// std::shared_ptr, which keeps that identity; every array they answer is one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "ContainerExtention.h"

namespace ArrayExtention {

template <class T>
using Array = std::shared_ptr<std::vector<T>>;

// The element at `idx`; the element type's default for an absent array or an
// index outside it.
template <ContainerExtention::ListArg A>
ContainerExtention::ElementOf<A> SafeGet(A&& arr, int32_t idx) {
  return ContainerExtention::Get(arr, idx);
}

// The array to keep using: `arr` itself, changed in place, when it is present and
// `idx` is below its length; otherwise a new array of `idx` + 1 elements holding
// `arr`'s elements in their places, defaults between, and `val` at `idx`.
// A negative `idx` is an index-out-of-range error and changes nothing.
template <class T>
Array<T> SafeSet(const Array<T>& arr, int32_t idx, std::type_identity_t<T> val) {
  if (idx < 0) throw Sys::IndexOutOfRangeException();
  if (arr != nullptr && idx < ContainerAccess::CountOf(*arr)) {
    (*arr)[static_cast<std::size_t>(idx)] = std::move(val);
    return arr;
  }
  auto grown = std::make_shared<std::vector<T>>(static_cast<std::size_t>(idx) + 1);
  if (arr != nullptr) std::copy(arr->begin(), arr->end(), grown->begin());
  (*grown)[static_cast<std::size_t>(idx)] = std::move(val);
  return grown;
}

// Always a new array: `arr`'s elements (none for an absent array), then `val`.
template <ContainerExtention::ListArg A>
Array<ContainerExtention::ElementOf<A>> SafeAdd(A&& arr, ContainerExtention::ElementOf<A> val) {
  auto* target = ContainerAccess::Target(arr);
  auto grown = std::make_shared<std::vector<ContainerExtention::ElementOf<A>>>();
  grown->reserve((target != nullptr ? target->size() : 0) + 1);
  if (target != nullptr) grown->assign(target->begin(), target->end());
  grown->push_back(std::move(val));
  return grown;
}

template <class A>
concept IntArrayArg = ContainerExtention::ListArg<A> && std::same_as<ContainerExtention::ElementOf<A>, int32_t>;

// The sum, wrapping around on overflow; 0 for an absent or empty array.
template <IntArrayArg A>
int32_t Sum(A&& arr) {
  auto* target = ContainerAccess::Target(arr);
  return target == nullptr ? 0 : ContainerExtention::Sum(target);
}

// True when some element equals `val`; false for an absent or empty array.
template <IntArrayArg A>
bool Contains(A&& arr, int32_t val) {
  auto* target = ContainerAccess::Target(arr);
  return target != nullptr && std::find(target->begin(), target->end(), val) != target->end();
}

// The same as Contains.
template <IntArrayArg A>
bool SafeContains(A&& arr, int32_t val) {
  return Contains(arr, val);
}

// `arr` itself when it is absent or holds no `val`; otherwise a new array one
// shorter holding, in order, every element unequal to `val`, then zeros.
Array<int32_t> SafeRemove(const Array<int32_t>& arr, int32_t val);

// A new empty array.
Array<int32_t> Clear();

// `vals` itself.
Array<int32_t> ToArray(const Array<int32_t>& vals);
Array<uint8_t> ToArray(const Array<uint8_t>& vals);

// A new array of the values, 0 for an element without one. Null-reference error
// for an absent array.
Array<int32_t> ToArray(const std::vector<std::optional<int32_t>>* vals);

template <ContainerExtention::ListArg A>
  requires std::same_as<ContainerExtention::ElementOf<A>, std::optional<int32_t>> &&
           (!std::is_pointer_v<std::remove_cvref_t<A>>)
Array<int32_t> ToArray(A&& vals) {
  return ToArray(static_cast<const std::vector<std::optional<int32_t>>*>(ContainerAccess::Target(vals)));
}

// A new array of the non-zero elements in order. Null-reference error for an
// absent array.
Array<int32_t> TrimZero(const std::vector<int32_t>* vals);

template <IntArrayArg A>
  requires(!std::is_pointer_v<std::remove_cvref_t<A>>)
Array<int32_t> TrimZero(A&& vals) {
  return TrimZero(static_cast<const std::vector<int32_t>*>(ContainerAccess::Target(vals)));
}

}  // namespace ArrayExtention
