// ContainerExtention's reading helpers: emptiness, one element (with a default
// where the list is absent or the index outside it), ranges and searches.
//
//   std::vector<int> hp{10, 20};
//   ContainerExtention::Get(hp, 5, 99);   // 99: index outside the list
//   ContainerExtention::IsEmpty(&hp);     // false; a null pointer is empty
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "ContainerExtentionArgs.h"
#include "Sys/Exception.h"

namespace ContainerExtention {

// True when the list is absent or has no elements.
template <ListArg L>
bool IsEmpty(L&& list) noexcept {
  auto* target = detail::Target(list);
  return target == nullptr || target->empty();
}

// True when the list is present and has at least one element.
template <ListArg L>
bool IsNotEmpty(L&& list) noexcept {
  return !IsEmpty(list);
}

// --- Reading one element ---------------------------------------------------

// Element idx; `defVal` for an absent list or an index outside it.
template <ListArg L>
ElementOf<L> Get(L&& list, int32_t idx, const ElementOf<L>& defVal) {
  auto* target = detail::Target(list);
  if (target == nullptr || idx < 0 || idx >= detail::CountOf(*target)) return defVal;
  return (*target)[static_cast<std::size_t>(idx)];
}

// Element idx; the element type's default for an absent list or an index outside it.
template <ListArg L>
ElementOf<L> Get(L&& list, int32_t idx) {
  return Get(list, idx, ElementOf<L>{});
}

// Element idx clamped into the list (below 0 reads the first, past the end the
// last); the default for an absent or empty list.
template <ListArg L>
ElementOf<L> GetClamp(L&& list, int32_t idx) {
  auto* target = detail::Target(list);
  if (target == nullptr || target->empty()) return ElementOf<L>{};
  idx = std::clamp(idx, 0, detail::CountOf(*target) - 1);
  return (*target)[static_cast<std::size_t>(idx)];
}

// The first element; the default for an absent or empty list.
template <ListArg L>
ElementOf<L> GetFirstSafe(L&& list) {
  return Get(list, 0);
}

// The last element; the default for an absent or empty list.
template <ListArg L>
ElementOf<L> GetLastSafe(L&& list) {
  auto* target = detail::Target(list);
  if (target == nullptr || target->empty()) return ElementOf<L>{};
  return target->back();
}

// The last element. Raises the general error "List is empty" for an absent or empty list.
template <ListArg L>
decltype(auto) Last(L&& list) {
  auto* target = detail::Target(list);
  if (target == nullptr || target->empty()) Sys::ThrowListEmpty();
  return target->back();
}

// A new list of up to `count` elements from `startIndex` on; empty for an absent
// list or a start at or past the end. Otherwise a negative start or count is an
// argument error.
template <ListArg L>
std::vector<ElementOf<L>> GetRangeSafe(L&& source, int32_t startIndex, int32_t count) {
  auto* target = detail::Target(source);
  if (target == nullptr || startIndex >= detail::CountOf(*target)) return {};
  if (startIndex < 0) Sys::ThrowNegativeNumber("startIndex");
  if (count < 0) Sys::ThrowNegativeNumber("count");
  int32_t take = std::min(count, detail::CountOf(*target) - startIndex);
  auto first = target->begin() + startIndex;
  return std::vector<ElementOf<L>>(first, first + take);
}

// The last `count` elements. For a shared list no longer than `count` the answer is
// that same list object; otherwise a new list. Null-reference error for an absent
// list; a negative count is an argument error.
template <class T, class A>
std::shared_ptr<std::vector<T, A>> GetLastRange(const std::shared_ptr<std::vector<T, A>>& list, int32_t count) {
  auto& target = detail::Deref(list);
  if (detail::CountOf(target) <= count) return list;
  if (count < 0) Sys::ThrowNegativeNumber("count");
  return std::make_shared<std::vector<T, A>>(target.end() - count, target.end());
}

// The last `count` elements of a plain list, as a value (C++ values have no
// identity to hand back, so this is always a copy). A negative count is an
// argument error.
template <class T, class A>
std::vector<T, A> GetLastRange(const std::vector<T, A>& list, int32_t count) {
  if (detail::CountOf(list) <= count) return list;
  if (count < 0) Sys::ThrowNegativeNumber("count");
  return std::vector<T, A>(list.end() - count, list.end());
}

// The last `count` elements of a list passed by pointer, as a new list.
// Null-reference error for an absent list; a negative count is an argument error.
template <class T, class A>
std::vector<T, A> GetLastRange(const std::vector<T, A>* list, int32_t count) {
  return GetLastRange(detail::Deref(list), count);
}

// Index of the first element satisfying `check`, or -1. Null-reference error for an absent list.
template <ListArg L, class Pred>
int32_t IndexOf2(L&& list, Pred&& check) {
  auto& target = detail::Deref(list);
  for (std::size_t i = 0; i < target.size(); ++i) {
    auto&& element = detail::ForCall<ElementOf<L>>(target[i]);
    if (detail::Call(check, element)) return static_cast<int32_t>(i);
  }
  return -1;
}

// Index of the first element that is the very object `val` (identity), or -1;
// a null `val` finds the first null element. Null-reference error for an absent list.
template <ListArg L>
  requires detail::IsObjectRef<ElementOf<L>>
int32_t FindIndexValue(L&& list, const ElementOf<L>& val) {
  auto& target = detail::Deref(list);
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] == val) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace ContainerExtention
