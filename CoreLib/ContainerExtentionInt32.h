// ContainerExtention's helpers on lists of 32-bit integers: a wrapping sum and
// position-by-position equality.
//
//   ContainerExtention::Sum(std::vector<int32_t>{1, 2});   // 3
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "ContainerExtentionArgs.h"

namespace ContainerExtention {

// Sum in list order, wrapping around on overflow; 0 for an empty list.
// Null-reference error for an absent list.
int32_t Sum(const std::vector<int32_t>* list);
// True when both are absent, or both present with equal elements position by position.
bool ListEquals(const std::vector<int32_t>* a, const std::vector<int32_t>* b);

template <ListArg L>
  requires std::same_as<ElementOf<L>, int32_t> && (!std::is_pointer_v<std::remove_cvref_t<L>>)
int32_t Sum(L&& list) {
  return Sum(static_cast<const std::vector<int32_t>*>(detail::Target(list)));
}

template <ListArg A, ListArg B>
  requires std::same_as<ElementOf<A>, int32_t> && std::same_as<ElementOf<B>, int32_t> &&
           (!(std::is_pointer_v<std::remove_cvref_t<A>> && std::is_pointer_v<std::remove_cvref_t<B>>))
bool ListEquals(A&& a, B&& b) {
  return ListEquals(static_cast<const std::vector<int32_t>*>(detail::Target(a)),
                    static_cast<const std::vector<int32_t>*>(detail::Target(b)));
}

}  // namespace ContainerExtention
