// ContainerExtention's conversions: a new list of a function of each element,
// with an absent list raising, answering null, or null results left out.
//
//   auto names = ContainerExtention::ConvertAll(units, [](const auto& u) { return u->name; });
#pragma once

#include <cstddef>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "ContainerExtentionArgs.h"

namespace ContainerExtention {

// index is below its count, read afresh each step. Null-reference error for an
// absent source.
template <IndexedArg C, class Func>
auto ConvertAll(C&& list, Func&& func) {
  auto& target = detail::Deref(list);
  using Source = detail::TargetOf<C>;
  using Element = std::ranges::range_value_t<Source>;
  using Handed = decltype(detail::ForCall<Element>(std::declval<std::ranges::range_reference_t<Source>>()));
  using Out = std::decay_t<std::invoke_result_t<Func&, Handed&>>;
  std::vector<Out> converted;
  converted.reserve(std::ranges::size(target));
  for (std::size_t i = 0; i < std::ranges::size(target); ++i) {
    auto&& element = detail::ForCall<Element>(target[i]);
    converted.push_back(detail::Call(func, element));
  }
  return converted;
}

// A new list of `converter` of every element; null for an absent list.
// Invalid-operation error when `converter` adds or removes elements.
template <ListArg L, class Converter>
auto ConvertAllSafe(L&& list, Converter&& converter) {
  using Out = std::decay_t<std::invoke_result_t<Converter&, const ElementOf<L>&>>;
  auto* target = detail::Target(list);
  if (target == nullptr) return std::shared_ptr<std::vector<Out>>();
  auto converted = std::make_shared<std::vector<Out>>();
  converted->reserve(target->size());
  detail::ForEachChecked(*target, [&](const auto& element) {
    auto&& handed = detail::ForCall<ElementOf<L>>(element);
    converted->push_back(detail::Call(converter, std::as_const(handed)));
  });
  return converted;
}

// A new list of `converter` of every element, null results left out.
// Null-reference error for an absent list; invalid-operation error when
// `converter` adds or removes elements.
template <ListArg L, class Converter>
auto ConvertAllWithoutNull(L&& list, Converter&& converter) {
  using Out = std::decay_t<std::invoke_result_t<Converter&, const ElementOf<L>&>>;
  auto& target = detail::Deref(list);
  std::vector<Out> converted;
  converted.reserve(target.size());
  detail::ForEachChecked(target, [&](const auto& element) {
    auto&& handed = detail::ForCall<ElementOf<L>>(element);
    Out value = detail::Call(converter, std::as_const(handed));
    if (!detail::IsNull(value)) converted.push_back(std::move(value));
  });
  return converted;
}

}  // namespace ContainerExtention
