// How the ContainerExtention helpers take their arguments: a container directly,
// by pointer or by shared_ptr (null meaning absent), caller functions that may
// be empty, and elements that may be null. The helpers themselves are in the
// family headers that ContainerExtention.h gathers; detail is theirs alone (code
// outside the family reaches containers through ContainerAccess.h).
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ContainerAccess.h"
#include "Sys/Exception.h"
#include "Sys/TypeTraits.h"

namespace ContainerExtention {
namespace detail {

// The container access of ContainerAccess.h, under the names the helpers use.
using ContainerAccess::AddNew;
using ContainerAccess::CanBeNull;
using ContainerAccess::CheckKey;
using ContainerAccess::ContainerOf;
using ContainerAccess::CountOf;
using ContainerAccess::Deref;
using ContainerAccess::IsNull;
using ContainerAccess::IsObjectRef;
using ContainerAccess::Target;
using ContainerAccess::TargetOf;

template <class F>
bool IsNullCallable(const F& f) noexcept {
  if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || Sys::IsStdFunction<F>::value) {
    return f == nullptr;
  } else {
    return false;
  }
}

// Calls a caller's function; an empty one is a null-reference error.
template <class F, class... Args>
decltype(auto) Call(F& f, Args&&... args) {
  if (IsNullCallable(f)) Sys::ThrowNullReference();
  return std::invoke(f, std::forward<Args>(args)...);
}

// What a caller function is handed: a copy of the element (as E), so that a
// function which grows the list is not left holding a reference into storage
// the list has freed. Elements that cannot be copied are handed as they are.
template <class E, class Ref>
decltype(auto) ForCall(Ref&& element) {
  if constexpr (std::is_copy_constructible_v<E>) {
    return E(std::forward<Ref>(element));
  } else {
    return std::forward<Ref>(element);
  }
}

// Caller functions may change the list they are handed. Loops over a list that
// call them go by index against the live count, and an index read or written
// after such a call is checked: a list shortened meanwhile is an argument error,
// as the list's own indexer raises it, never a read outside the list.
template <class List>
auto& LiveAt(List& list, std::size_t index) {
  if (index >= list.size()) {
    Sys::ThrowIndexOutOfCollection("index");
  }
  return list[index];
}

// Calls `fn` with each element in order. An indexed container is walked by
// index, and a caller function that adds or removes elements meanwhile ends the
// walk with an invalid-operation error, as a managed list's walk does.
template <class Seq, class Fn>
void ForEachChecked(Seq& seq, Fn&& fn) {
  if constexpr (std::ranges::random_access_range<Seq> && std::ranges::sized_range<Seq>) {
    const auto count = std::ranges::size(seq);
    for (std::size_t i = 0; i < count; ++i) {
      // Bound to a const reference, so elements a view computes on the fly work too.
      const auto& element = std::ranges::begin(seq)[static_cast<std::ptrdiff_t>(i)];
      fn(element);
      if (std::ranges::size(seq) != count) Sys::ThrowCollectionModified();
    }
  } else {
    for (const auto& element : seq) fn(element);
  }
}

}  // namespace detail

// A list argument: a std::vector, a pointer to one or a shared_ptr to one.
template <class A>
concept ListArg = Sys::IsVector<detail::ContainerOf<A>>::value;
// A list argument that may be changed.
template <class A>
concept MutableListArg = ListArg<A> && !std::is_const_v<detail::TargetOf<A>>;
// The element type of a list argument.
template <ListArg A>
using ElementOf = typename detail::ContainerOf<A>::value_type;

// A map argument: a std::unordered_map under any hash and key equality (for the
// core library's own, BraskCoreLib::Dictionary), a pointer to one or a
// shared_ptr to one. A null key is refused with a null-argument error.
template <class A>
concept MapArg = Sys::IsUnorderedMap<detail::ContainerOf<A>>::value;
template <class A>
concept MutableMapArg = MapArg<A> && !std::is_const_v<detail::TargetOf<A>>;
template <MapArg A>
using KeyOf = typename detail::ContainerOf<A>::key_type;
template <MapArg A>
using MappedOf = typename detail::ContainerOf<A>::mapped_type;

// A sequence argument: any range walked once from start to end (a container, a
// Sys::Generator, ...), passed like a container: directly, by pointer or by
// shared_ptr. An untyped sequence is one of Sys::Object.
template <class A>
concept SequenceArg = std::ranges::input_range<detail::TargetOf<A>>;
template <SequenceArg A>
using SequenceElementOf = std::ranges::range_value_t<detail::TargetOf<A>>;

// An indexed collection: a vector or a std::array (or any sized random-access range).
template <class A>
concept IndexedArg =
    std::ranges::random_access_range<detail::TargetOf<A>> && std::ranges::sized_range<detail::TargetOf<A>>;

}  // namespace ContainerExtention
