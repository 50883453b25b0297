// ContainerExtention's helpers over sequences (any range walked once, typed or
// of Sys::Object): counting, sorted copies and lists built from untyped entries.
//
//   ContainerExtention::CreateSorted(hp, [](int a, int b) { return b - a; });   // descending
//   ContainerExtention::CreateList<int>(std::vector<Sys::Object>{1, std::vector<int>{2, 3}});   // [1, 2, 3]
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ContainerExtentionArgs.h"
#include "ContainerExtentionSort.h"
#include "Sys/Culture.h"
#include "Sys/Exception.h"
#include "Sys/Format.h"
#include "Sys/Generator.h"
#include "Sys/Object.h"
#include "Sys/Reflection.h"
#include "Sys/Text.h"

namespace ContainerExtention {

namespace detail {

// An untyped element taken as a T: an invalid-cast error for another type; an
// empty box is a null T, or a null-reference error where T cannot be null.
template <class T>
T TakeAs(const Sys::Object& box) {
  if constexpr (std::is_same_v<T, Sys::Object>) {
    return box;
  } else {
    if constexpr (CanBeNull<T>) {
      if (!box.has_value()) return T{};
    }
    return Sys::Unbox<T>(box);
  }
}

// Appends the elements of `entry` when it is a typed sequence of T: a
// std::vector<T> (held directly or by shared_ptr), a Sys::Enumerable<T>, or a
// text where T is char (its bytes) or char16_t (its UTF-16 code units).
template <class T>
bool AppendSequenceOf(std::vector<T>& out, const Sys::Object& entry) {
  auto appendAll = [&out](const auto& seq) {
    for (const auto& element : seq) out.push_back(element);
    return true;
  };
  if (auto* list = std::any_cast<std::vector<T>>(&entry)) return appendAll(*list);
  if (auto* shared = std::any_cast<std::shared_ptr<std::vector<T>>>(&entry); shared && *shared) {
    return appendAll(**shared);
  }
  if (auto* shared = std::any_cast<std::shared_ptr<const std::vector<T>>>(&entry); shared && *shared) {
    return appendAll(**shared);
  }
  if (auto* lazy = std::any_cast<Sys::Enumerable<T>>(&entry)) return appendAll(*lazy);
  if constexpr (std::is_same_v<T, char>) {
    if (auto* text = std::any_cast<std::string>(&entry)) return appendAll(*text);
  } else if constexpr (std::is_same_v<T, char16_t>) {
    if (auto* text = std::any_cast<std::string>(&entry)) return appendAll(Sys::ToUtf16(*text));
    if (auto* units = std::any_cast<std::u16string>(&entry)) return appendAll(*units);
  }
  return false;
}

}  // namespace detail

// The number of elements that are not null and satisfy `predicate`; null
// elements are passed over without asking it. Null-reference error for an
// absent sequence; invalid-operation error when `predicate` adds or removes
// elements of an indexed sequence.
template <SequenceArg S, class Pred>
int32_t Count(S&& arr, Pred&& predicate) {
  int32_t count = 0;
  detail::ForEachChecked(detail::Deref(arr), [&](const auto& element) {
    if (detail::IsNull(element)) return;
    auto&& handed = detail::ForCall<SequenceElementOf<S>>(element);
    if (detail::Call(predicate, std::as_const(handed))) ++count;
  });
  return count;
}

// The same over an untyped sequence, each element first taken as a T (see TakeAs).
template <class T, SequenceArg S, class Pred>
  requires std::same_as<SequenceElementOf<S>, Sys::Object>
int32_t Count(S&& arr, Pred&& predicate) {
  int32_t count = 0;
  detail::ForEachChecked(detail::Deref(arr), [&](const Sys::Object& box) {
    T element = detail::TakeAs<T>(box);
    if (!detail::IsNull(element) && detail::Call(predicate, std::as_const(element))) ++count;
  });
  return count;
}

// A new list of the elements of `src`, sorted ascending by `comparison` (negative,
// zero, positive); not stable. Any comparison is safe: the sort stays inside the
// list and ends even when the comparison is no strict order. Null-argument errors
// "src" and "comparison" for an absent source or comparison, also when the source
// is empty.
template <SequenceArg S, class Comparison>
std::vector<SequenceElementOf<S>> CreateSorted(S&& src, Comparison&& comparison) {
  auto* target = detail::Target(src);
  if (target == nullptr) Sys::ThrowArgumentNull("src");
  if (detail::IsNullCallable(comparison)) Sys::ThrowArgumentNull("comparison");
  std::vector<SequenceElementOf<S>> sorted;
  for (auto&& element : *target) sorted.push_back(element);
  detail::SortUnstable(sorted, comparison);
  return sorted;
}

// A new list of T from `args`, entry by entry: an entry that is a T is appended
// (a null entry never is; where T is Sys::Object every other entry is one);
// otherwise a typed sequence of T (see AppendSequenceOf) adds its elements;
// anything else is the general error "Invalid type of list<{0}> element {1}"
// with T's short type name ("Int32", "String") and the entry's text form (empty
// for a null entry). Null-reference error for an absent `args`.
template <class T, ListArg A>
  requires std::same_as<ElementOf<A>, Sys::Object>
std::vector<T> CreateList(A&& args) {
  std::vector<T> list;
  for (const Sys::Object& entry : detail::Deref(args)) {
    bool isNull = !entry.has_value();
    if constexpr (std::is_same_v<T, Sys::Object>) {
      if (!isNull) {
        list.push_back(entry);
        continue;
      }
    } else {
      if (const T* value = std::any_cast<T>(&entry)) {
        isNull = detail::IsNull(*value);
        if (!isNull) {
          list.push_back(*value);
          continue;
        }
      } else if (detail::AppendSequenceOf(list, entry)) {
        continue;
      }
    }
    throw Sys::Exception("Invalid type of list<" + Sys::TypeOf<T>()->Name() + "> element " +
                         (isNull ? std::string() : Sys::TextOf(entry, {}, Sys::CultureInfo::CurrentCulture())));
  }
  return list;
}

}  // namespace ContainerExtention
