// ContainerExtention's adding and storing helpers: conditional, unique and
// sorted appends, replace-or-add, storing at an index and resizing.
//
//   std::vector<int> hp{10, 20};
//   ContainerExtention::AddSorted(hp, 15, [](int a, int b) { return a - b; });  // [10, 15, 20]
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ContainerExtentionArgs.h"
#include "Sys/Equality.h"
#include "Sys/Exception.h"

namespace ContainerExtention {

// Appends `val` when `check` is true. With `check` false nothing happens, and an
// absent list is no error; otherwise it is a null-reference error.
template <MutableListArg L>
void AddIf(L&& source, ElementOf<L> val, bool check) {
  if (!check) return;
  detail::Deref(source).push_back(std::move(val));
}

// Appends `val` unless it is null; a null `val` does nothing even with an absent
// list. Null-reference error for an absent list otherwise.
template <MutableListArg L>
  requires detail::IsObjectRef<ElementOf<L>>
void AddNotNull(L&& source, ElementOf<L> val) {
  if (val == nullptr) return;
  detail::Deref(source).push_back(std::move(val));
}

// Appends `val` unless an equal element is there already (the element type's
// default equality, Sys::DefaultEquals). Null-reference error for an absent list.
template <MutableListArg L>
void AddUnique(L&& source, ElementOf<L> val) {
  auto& target = detail::Deref(source);
  auto equal = [&val](const ElementOf<L>& element) { return Sys::DefaultEquals(element, val); };
  if (std::none_of(target.begin(), target.end(), equal)) target.push_back(std::move(val));
}

// Inserts `item` into a list kept ascending by `comparer(element, item)` (negative,
// zero, positive): after an equal last element, before an equal first one, else
// where a binary search puts it. At most two comparisons for either end. The
// comparer is not called for an empty list. Null-reference error for an absent list.
template <MutableListArg L, class Comparer>
void AddSorted(L&& list, ElementOf<L> item, Comparer&& comparer) {
  auto& target = detail::Deref(list);
  if (target.empty()) {
    target.push_back(std::move(item));
    return;
  }
  using E = ElementOf<L>;
  auto&& last = detail::ForCall<E>(target.back());
  if (detail::Call(comparer, last, item) <= 0) {
    target.push_back(std::move(item));
    return;
  }
  // The comparer may have emptied the list: the first element is read checked.
  auto&& first = detail::ForCall<E>(detail::LiveAt(target, 0));
  if (detail::Call(comparer, first, item) >= 0) {
    target.insert(target.begin(), std::move(item));
    return;
  }
  int32_t lo = 0;
  int32_t hi = detail::CountOf(target) - 1;
  int32_t at = -1;
  while (lo <= hi) {
    int32_t i = lo + (hi - lo) / 2;
    auto&& element = detail::ForCall<E>(detail::LiveAt(target, static_cast<std::size_t>(i)));
    int order = detail::Call(comparer, element, item);
    if (order == 0) {
      at = i;
      break;
    }
    if (order < 0) {
      lo = i + 1;
    } else {
      hi = i - 1;
    }
  }
  if (at < 0) at = lo;
  if (at > detail::CountOf(target)) detail::LiveAt(target, static_cast<std::size_t>(at));
  target.insert(target.begin() + at, std::move(item));
}

// Overwrites the first element for which `check(element, val)` is true with `val`,
// or appends `val` when none is. Null-reference error for an absent list.
template <MutableListArg L, class Check>
void ReplaceOrAdd(L&& source, ElementOf<L> val, Check&& check) {
  auto& target = detail::Deref(source);
  for (std::size_t i = 0; i < target.size(); ++i) {
    auto&& element = detail::ForCall<ElementOf<L>>(target[i]);
    if (detail::Call(check, element, std::as_const(val))) {
      detail::LiveAt(target, i) = std::move(val);
      return;
    }
  }
  target.push_back(std::move(val));
}

// Stores `val` at `idx`, first growing the list with defaults until it has more
// than `idx` elements. A negative `idx` is an argument error and changes nothing.
// Null-reference error for an absent list.
template <MutableListArg L>
void Set(L&& list, int32_t idx, ElementOf<L> val) {
  auto& target = detail::Deref(list);
  if (idx < 0) {
    Sys::ThrowIndexOutOfCollection("idx");
  }
  if (detail::CountOf(target) <= idx) target.resize(static_cast<std::size_t>(idx) + 1);
  target[static_cast<std::size_t>(idx)] = std::move(val);
}

// Overwrites the first element satisfying `test` with `val`, or appends `val`.
// Null-reference error for an absent list.
template <MutableListArg L, class Test>
  requires std::predicate<Test&, const ElementOf<L>&>
void Set(L&& list, ElementOf<L> val, Test&& test) {
  auto& target = detail::Deref(list);
  for (std::size_t i = 0; i < target.size(); ++i) {
    auto&& element = detail::ForCall<ElementOf<L>>(target[i]);
    if (detail::Call(test, std::as_const(element))) {
      detail::LiveAt(target, i) = std::move(val);
      return;
    }
  }
  target.push_back(std::move(val));
}

// With `setDefaultAll`, first resets the elements below `count` to the default;
// then grows the list to `count` elements with defaults. Never shortens. An
// absent list: no effect.
template <MutableListArg L>
void Resize(L&& list, int32_t count, bool setDefaultAll) {
  auto* target = detail::Target(list);
  if (target == nullptr || count <= 0) return;
  if (setDefaultAll) {
    auto reset = std::min(count, detail::CountOf(*target));
    std::fill(target->begin(), target->begin() + reset, ElementOf<L>{});
  }
  if (detail::CountOf(*target) < count) target->resize(static_cast<std::size_t>(count));
}

}  // namespace ContainerExtention
