// ContainerExtention's removing helpers: the first, the last, the first match
// and every null element.
//
//   std::vector<int> queue{1, 2};
//   ContainerExtention::GetAndRemoveFirst(queue);   // 1; queue is [2]
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "ContainerExtentionArgs.h"
#include "ContainerExtentionRead.h"

namespace ContainerExtention {

// Removes the last element: true, or false for an absent or empty list.
template <MutableListArg L>
bool RemoveLast(L&& list) {
  auto* target = detail::Target(list);
  if (target == nullptr || target->empty()) return false;
  target->pop_back();
  return true;
}

// Removes and answers the first element; the default for an empty list.
// Null-reference error for an absent list.
template <MutableListArg L>
ElementOf<L> GetAndRemoveFirst(L&& list) {
  auto& target = detail::Deref(list);
  if (target.empty()) return ElementOf<L>{};
  ElementOf<L> first = std::move(target.front());
  target.erase(target.begin());
  return first;
}

// Removes and answers the last element; the default for an absent or empty list.
template <MutableListArg L>
ElementOf<L> GetAndRemoveLast(L&& list) {
  auto* target = detail::Target(list);
  if (target == nullptr || target->empty()) return ElementOf<L>{};
  ElementOf<L> last = std::move(target->back());
  target->pop_back();
  return last;
}

// Removes and answers the first element. General error "List is empty" for an
// absent or empty list.
template <MutableListArg L>
ElementOf<L> RemoveAndGetFirst(L&& list) {
  if (IsEmpty(list)) Sys::ThrowListEmpty();
  return GetAndRemoveFirst(list);
}

// Removes and answers the last element. General error "List is empty" for an
// absent or empty list.
template <MutableListArg L>
ElementOf<L> RemoveAndGetLast(L&& list) {
  if (IsEmpty(list)) Sys::ThrowListEmpty();
  return GetAndRemoveLast(list);
}

// Removes and answers the first element satisfying `predicate`; the default when
// none does or the list is absent or empty.
template <MutableListArg L, class Pred>
ElementOf<L> FindAndRemove(L&& list, Pred&& predicate) {
  if (IsEmpty(list)) return ElementOf<L>{};
  auto& target = *detail::Target(list);
  for (std::size_t i = 0; i < target.size(); ++i) {
    auto&& element = detail::ForCall<ElementOf<L>>(target[i]);
    if (detail::Call(predicate, std::as_const(element))) {
      ElementOf<L> found = std::move(detail::LiveAt(target, i));
      target.erase(target.begin() + static_cast<std::ptrdiff_t>(i));
      return found;
    }
  }
  return ElementOf<L>{};
}

// Removes every null element in one pass, keeping the order of the others. A list
// whose elements cannot be null is unchanged. Null-reference error for an absent list.
template <MutableListArg L>
void Compact(L&& source) {
  auto& target = detail::Deref(source);
  if constexpr (detail::CanBeNull<ElementOf<L>>) {
    std::size_t w = 0;
    for (std::size_t i = 0; i < target.size(); ++i) {
      if (detail::IsNull(target[i])) continue;
      if (i != w) target[w] = std::move(target[i]);
      ++w;
    }
    target.erase(target.begin() + static_cast<std::ptrdiff_t>(w), target.end());
  }
}

}  // namespace ContainerExtention
