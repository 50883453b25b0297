// ContainerExtention's copies of maps and lists. The cloning interface: a type
// takes part when it has a member `Sys::Object Clone() const` answering its
// copy boxed as that same type; for pointers and shared_ptrs the pointee's
// Clone() is asked. Copies go one level deep: other values (nested containers
// included) are taken as they are.
//
//   auto copy = ContainerExtention::Clone(units);   // shared list of clones; null for an absent list
#pragma once

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "ContainerExtentionArgs.h"
#include "Dictionary.h"
#include "Sys/Exception.h"
#include "Sys/Object.h"

namespace ContainerExtention {

namespace detail {

template <class U>
concept HasClone = requires(const U& u) {
  { u.Clone() } -> std::same_as<Sys::Object>;
};

template <class T>
concept RefToCloneable = IsObjectRef<T> && HasClone<std::remove_cv_t<typename std::pointer_traits<T>::element_type>>;

// `value`, or its clone taken back as T (an invalid-cast error when the clone is
// of another type; an empty box is a null T).
template <class T>
T CloneValue(const T& value) {
  if constexpr (RefToCloneable<T>) {
    if (value == nullptr) return value;
    return Sys::Unbox<T>(value->Clone());
  } else if constexpr (HasClone<T>) {
    return Sys::Unbox<T>(value.Clone());
  } else {
    return value;
  }
}

}  // namespace detail

// A new map under the default key equality (a custom one is not carried over)
// holding each value, or its clone. Null-reference error for an absent map;
// argument error when two keys are equal under the default key equality.
template <MapArg M>
BraskCoreLib::Dictionary<KeyOf<M>, MappedOf<M>> Clone(M&& dic) {
  auto& target = detail::Deref(dic);
  BraskCoreLib::Dictionary<KeyOf<M>, MappedOf<M>> copy(target.size());
  const std::size_t count = target.size();
  for (const auto& [key, value] : target) {
    auto cloned = detail::CloneValue(value);
    if (target.size() != count) Sys::ThrowCollectionModified();
    // Keys distinct under the map's own equality may be equal under the default
    // one; the insert refuses such a key rather than drop a value.
    detail::AddNew(copy, key, std::move(cloned));
  }
  return copy;
}

// A new list holding each element, or its clone; null for an absent list.
template <ListArg L>
std::shared_ptr<std::vector<ElementOf<L>>> Clone(L&& list) {
  auto* target = detail::Target(list);
  if (target == nullptr) return nullptr;
  auto copy = std::make_shared<std::vector<ElementOf<L>>>();
  copy->reserve(target->size());
  detail::ForEachChecked(*target, [&copy](const auto& element) { copy->push_back(detail::CloneValue(element)); });
  return copy;
}

}  // namespace ContainerExtention
