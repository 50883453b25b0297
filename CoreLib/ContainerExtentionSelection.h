// The selection family of ContainerExtention: the element with the largest or
// smallest key, key sums, and random picks, shuffles and draws with a
// caller-supplied MersenneTwister.
//
//   MersenneTwister rng(7);
//   std::vector<std::shared_ptr<Unit>> units = ...;
//   auto strongest = ContainerExtention::Max(units, [](const auto& u) { return u->power; });
//   auto target = ContainerExtention::PickByProb(units, rng, [](const auto& u) { return u->weight; });
//   auto order = ContainerExtention::Shuffle(units, rng);
//
// Lists are passed as in ContainerExtention.h (directly, by pointer or by
// shared_ptr); so is the generator, where an absent one is a null-reference
// error at its first draw (an empty list draws nothing). The default element is
// the element type's value-initialised value (null for references). A key,
// weight, condition or score function that is empty raises a null-reference
// error at the first element it is applied to; errors of caller functions pass
// through unchanged. Caller functions receive a copy of the element; list walks
// follow the live count, an index read after a caller function is checked
// (an argument error), and a selector that changes a list that MaxBy or MinBy
// walks is an invalid-operation error.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "ContainerExtentionArgs.h"
#include "ContainerExtentionRead.h"
#include "MersenneTwister.h"
#include "Sys/Equality.h"
#include "Sys/Exception.h"

namespace ContainerExtention {

// Scores an element for SelectOneOrderBy and SelectOneOrderByDesc.
template <class T>
class IEval {
 public:
  virtual ~IEval() = default;
  virtual float eval(T t) = 0;
};

namespace detail {

template <class T, class F>
using KeyFor = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
template <class L, class F>
using KeyOf = KeyFor<ElementOf<L>, F>;

// The key type of Max: 64-bit spellings (long, long long) taken as one.
template <class K>
using MaxKey = std::conditional_t<std::is_integral_v<K> && sizeof(K) == 8,
                                  std::conditional_t<std::is_signed_v<K>, int64_t, uint64_t>, K>;

// The start value of a running maximum: below every key that can win.
template <class K>
constexpr K MaxStart() {
  static_assert(std::is_same_v<K, int32_t> || std::is_same_v<K, int64_t> || std::is_same_v<K, uint64_t> ||
                    std::is_same_v<K, float>,
                "Max keys are 32-bit or 64-bit signed, 64-bit unsigned or single precision");
  if constexpr (std::is_same_v<K, float>) {
    return std::numeric_limits<float>::lowest();
  } else {
    return std::numeric_limits<K>::min();
  }
}

// Element i as a copy, checked against the live list (see LiveAt). Caller
// functions get the copy: one that grows the list cannot leave them holding a
// moved element.
template <class List>
typename List::value_type CopyAt(const List& list, int32_t i) {
  return LiveAt(list, static_cast<std::size_t>(i));
}

template <class Eval>
auto& EvalOf(Eval& eval) {
  auto* target = Target(eval);
  if (target == nullptr) Sys::ThrowNullReference();
  return *target;
}

template <class S, class Sel, class Better>
SequenceElementOf<S> BestBy(S& source, Sel& selector, const Sys::IComparer<KeyFor<SequenceElementOf<S>, Sel>>* comparer,
                            Better better) {
  auto* target = Target(source);
  if (target == nullptr) Sys::ThrowArgumentNull("source");
  if (IsNullCallable(selector)) Sys::ThrowArgumentNull("selector");
  // The walk (a lazy sequence's included) is released however it ends; a
  // selector that changes a list walked meanwhile is an invalid-operation error.
  std::optional<SequenceElementOf<S>> result;
  std::optional<KeyFor<SequenceElementOf<S>, Sel>> bestKey;
  auto visit = [&](const auto& current) {
    SequenceElementOf<S> element = current;
    auto key = std::invoke(selector, std::as_const(element));
    if (result.has_value()) {
      int order = comparer != nullptr ? comparer->Compare(key, *bestKey) : Sys::DefaultCompare(key, *bestKey);
      if (!better(order)) return;
    }
    result = std::move(element);
    bestKey = std::move(key);
  };
  using Walked = std::remove_cvref_t<decltype(*target)>;
  if constexpr (std::is_lvalue_reference_v<std::ranges::range_reference_t<Walked>>) {
    ForEachChecked(*target, visit);
  } else {
    // Computed elements (a view, a generator): nothing to change under the walk.
    for (auto&& current : *target) visit(current);
  }
  if (!result.has_value()) throw Sys::InvalidOperationException("Sequence contains no elements");
  return std::move(*result);
}

template <class L, class Eval, class Better>
ElementOf<L> SelectOne(L& list, Eval& eval, float best, Better better) {
  const auto& target = Deref(list);
  const int32_t count = CountOf(target);
  ElementOf<L> result{};
  for (int32_t i = 0; i < count; ++i) {
    ElementOf<L> element = CopyAt(target, i);
    float score = EvalOf(eval).eval(element);
    if (better(score, best)) {
      best = score;
      result = std::move(element);
    }
  }
  return result;
}

}  // namespace detail

// The first element with the largest key (keys: int32_t, int64_t, uint64_t or
// float). An element whose key is the key type's lowest value (0 for uint64_t,
// the most negative finite float) is never chosen, nor one with a NaN key: an
// empty list, or one of such keys only, answers the default. Null-reference
// error for an absent list.
template <ListArg L, class KeyFunc>
ElementOf<L> Max(L&& list, KeyFunc&& key) {
  using K = detail::MaxKey<detail::KeyOf<L, KeyFunc>>;
  const auto& target = detail::Deref(list);
  K best = detail::MaxStart<K>();
  ElementOf<L> result{};
  for (int32_t i = 0; i < detail::CountOf(target); ++i) {
    ElementOf<L> element = detail::CopyAt(target, i);
    K k = detail::Call(key, std::as_const(element));
    if (k > best) {
      best = k;
      result = std::move(element);
    }
  }
  return result;
}

// The element with the largest key by `comparer` (natural order when null);
// ties keep the earlier element. Null-argument errors "source" and "selector";
// InvalidOperationException "Sequence contains no elements" for an empty sequence.
template <SequenceArg S, class Sel>
SequenceElementOf<S> MaxBy(S&& source, Sel&& selector,
                           const Sys::IComparer<detail::KeyFor<SequenceElementOf<S>, Sel>>* comparer = nullptr) {
  return detail::BestBy(source, selector, comparer, [](int order) { return order > 0; });
}

// The element with the smallest key; as MaxBy otherwise.
template <SequenceArg S, class Sel>
SequenceElementOf<S> MinBy(S&& source, Sel&& selector,
                           const Sys::IComparer<detail::KeyFor<SequenceElementOf<S>, Sel>>* comparer = nullptr) {
  return detail::BestBy(source, selector, comparer, [](int order) { return order < 0; });
}

// The first element with the smallest score below the largest finite float
// (NaN never wins); the default when there is none. `eval` is an IEval<T>
// (directly, by pointer or shared_ptr); absent, a null-reference error at the
// first element. Null-reference error for an absent list.
template <ListArg L, class Eval>
ElementOf<L> SelectOneOrderBy(L&& list, Eval&& eval) {
  return detail::SelectOne(list, eval, std::numeric_limits<float>::max(), [](float s, float best) { return s < best; });
}

// The first element with the largest score above the most negative finite
// float; as SelectOneOrderBy otherwise.
template <ListArg L, class Eval>
ElementOf<L> SelectOneOrderByDesc(L&& list, Eval&& eval) {
  return detail::SelectOne(list, eval, std::numeric_limits<float>::lowest(),
                           [](float s, float best) { return s > best; });
}

// The sum of the keys in list order (int32_t keys wrap around, float keys add
// in single precision); 0 for an empty list. Null-reference error for an absent list.
template <ListArg L, class KeyFunc>
  requires std::is_same_v<detail::KeyOf<L, KeyFunc>, int32_t> || std::is_same_v<detail::KeyOf<L, KeyFunc>, float>
detail::KeyOf<L, KeyFunc> Sum(L&& list, KeyFunc&& key) {
  const auto& target = detail::Deref(list);
  if constexpr (std::is_same_v<detail::KeyOf<L, KeyFunc>, int32_t>) {
    uint32_t sum = 0;
    for (int32_t i = 0; i < detail::CountOf(target); ++i) {
      const ElementOf<L> element = detail::CopyAt(target, i);
      sum += static_cast<uint32_t>(detail::Call(key, element));
    }
    return static_cast<int32_t>(sum);
  } else {
    float sum = 0.0f;
    for (int32_t i = 0; i < detail::CountOf(target); ++i) {
      const ElementOf<L> element = detail::CopyAt(target, i);
      sum += detail::Call(key, element);
    }
    return sum;
  }
}

// One element drawn uniformly (one draw); the default, without drawing, for an
// absent or empty list.
template <ListArg L, class Rng>
ElementOf<L> Pick(L&& list, Rng&& random) {
  if (IsEmpty(list)) return ElementOf<L>{};
  const auto& target = *detail::Target(list);
  int32_t idx = detail::Deref(random).Next(detail::CountOf(target));
  return detail::CopyAt(target, idx);
}

// One element drawn by weight: r in [0, total) (single precision; the rounding
// can reach the total, which falls through to the last element), then the first
// element whose weight exceeds what is left of r. The last element when no
// weight takes it; the default, without drawing, for an absent or empty list.
template <ListArg L, class Rng, class ProbFunc>
ElementOf<L> PickByProb(L&& list, Rng&& random, ProbFunc&& getProb) {
  if (IsEmpty(list)) return ElementOf<L>{};
  const auto& target = *detail::Target(list);
  float total = Sum(target, getProb);
  float r = detail::Deref(random).Next(0.0f, total);
  for (int32_t i = 0; i < detail::CountOf(target); ++i) {
    ElementOf<L> element = detail::CopyAt(target, i);
    float p = detail::Call(getProb, std::as_const(element));
    if (r < p) return element;
    r -= p;
  }
  return Last(target);
}

// The first element whose chance beats a fresh NextFloat() (one draw per element
// examined); the last element when none does; the default, without drawing, for
// an absent or empty list.
template <ListArg L, class Rng, class ProbFunc>
ElementOf<L> PickCascade(L&& list, Rng&& random, ProbFunc&& getProb) {
  if (IsEmpty(list)) return ElementOf<L>{};
  const auto& target = *detail::Target(list);
  for (int32_t i = 0; i < detail::CountOf(target); ++i) {
    ElementOf<L> element = detail::CopyAt(target, i);
    float p = detail::Call(getProb, std::as_const(element));
    float u = detail::Deref(random).NextFloat();
    if (p > u) return element;
  }
  return Last(target);
}

// The first element satisfying `checker`, searched from a random start (one
// draw) to the end and then from the beginning; the default when none does or,
// without drawing, for an absent or empty list.
template <ListArg L, class Rng, class Checker>
ElementOf<L> PickIf(L&& list, Rng&& random, Checker&& checker) {
  if (IsEmpty(list)) return ElementOf<L>{};
  const auto& target = *detail::Target(list);
  int32_t start = detail::Deref(random).Next(detail::CountOf(target));
  for (int32_t i = start; i < detail::CountOf(target); ++i) {
    ElementOf<L> element = detail::CopyAt(target, i);
    if (detail::Call(checker, std::as_const(element))) return element;
  }
  for (int32_t i = 0; i < start && i < detail::CountOf(target); ++i) {
    ElementOf<L> element = detail::CopyAt(target, i);
    if (detail::Call(checker, std::as_const(element))) return element;
  }
  return ElementOf<L>{};
}

// A new list of the elements in random order (n draws for n elements, the i-th
// in i .. n - 1); the list passed in is unchanged. Null-argument error
// "collection" for an absent list.
template <ListArg L, class Rng>
std::vector<ElementOf<L>> Shuffle(L&& list, Rng&& random) {
  auto* source = detail::Target(list);
  if (source == nullptr) Sys::ThrowArgumentNull("collection");
  std::vector<ElementOf<L>> shuffled(source->begin(), source->end());
  const int32_t count = detail::CountOf(shuffled);
  for (int32_t i = 0; i < count; ++i) {
    int32_t j = detail::Deref(random).Next(i, count);
    // The draw stays in i .. count - 1; the index is checked all the same.
    std::swap(detail::LiveAt(shuffled, static_cast<std::size_t>(i)),
              detail::LiveAt(shuffled, static_cast<std::size_t>(j)));
  }
  return shuffled;
}

// A new list of `count` elements: whole shuffles of the list appended one after
// another, the last one cut short. Up to the list's size the elements are
// distinct. Empty, without drawing, for an absent or empty list or a count of 0
// or less.
template <ListArg L, class Rng>
std::vector<ElementOf<L>> PickN(L&& list, Rng&& random, int32_t count) {
  std::vector<ElementOf<L>> result;
  if (IsEmpty(list)) return result;
  const auto& target = *detail::Target(list);
  while (detail::CountOf(result) < count) {
    int32_t take = std::min(detail::CountOf(target), count - detail::CountOf(result));
    std::vector<ElementOf<L>> shuffled = Shuffle(target, random);
    result.insert(result.end(), shuffled.begin(), shuffled.begin() + take);
  }
  return result;
}

}  // namespace ContainerExtention
