// Short helpers on lists, maps and sequences, most of them tolerant of an absent
// container: reading, ranges, searching, adding, storing, removing, map lookups,
// copies, conversions and sorting.
//
//   std::vector<int> hp{10, 20};
//   ContainerExtention::Get(hp, 5, 99);          // 99: index outside the list
//   ContainerExtention::IsEmpty(&hp);            // false; a null pointer is empty
//   ContainerExtention::AddSorted(hp, 15, [](int a, int b) { return a - b; });  // [10, 15, 20]
//   BraskCoreLib::Dictionary<std::string, int> hits;
//   ContainerExtention::Set(hits, "a", ContainerExtention::Get(hits, "a") + 1);
//
// Container arguments. A list is a std::vector<T>, a map a std::unordered_map
// (the core library's own is BraskCoreLib::Dictionary). Every helper takes its
// container as any of:
//   - the container itself (a reference): never absent;
//   - a pointer to it: nullptr is an absent container;
//   - a std::shared_ptr to it: nullptr is an absent container.
// Each helper says what an absent container does; "null-reference error" means
// Sys::NullReferenceException. Since a bare `nullptr` names no element type,
// an absent list is passed typed: `IsEmpty(static_cast<std::vector<int>*>(nullptr))`.
//
// Elements that can be null: raw pointers, std::shared_ptr, std::unique_ptr,
// std::optional and Sys::Object (an empty box). Plain values are never null.
//
// Caller functions (predicates, comparers) are any callables; a std::function
// or a function pointer may be empty, which raises a null-reference error at
// the moment it would be called. They receive a copy of the element, so one
// that changes the list meanwhile still holds a valid argument.
#pragma once

#include <algorithm>
#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ObjPool/NodeCacheAllocator.h"
#include "Sys/Equality.h"
#include "Sys/Exception.h"
#include "Sys/Format.h"
#include "Sys/Generator.h"
#include "Sys/Object.h"
#include "Sys/Reflection.h"
#include "Sys/Text.h"

namespace BraskCoreLib {

// The map of the core library: a hash map under the runtime's default key
// equality and hashing, whose nodes are recycled (see NodeCacheAllocator). Its
// walk order is the hash table's own order, which no caller may rely on. The
// pools hand out this type and the map copies answer it.
template <class K, class V>
using Dictionary = std::unordered_map<K, V, Sys::DefaultHasher<K>, Sys::DefaultEqualTo<K>,
                                      ObjPool::NodeCacheAllocator<std::pair<const K, V>>>;

}  // namespace BraskCoreLib

namespace BraskCoreLib::ObjPool {
template <class T>
class ListPool;
}  // namespace BraskCoreLib::ObjPool

namespace ContainerExtention {
namespace Detail {

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T, class D> struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdFunction : std::false_type {};
template <class S> struct IsStdFunction<std::function<S>> : std::true_type {};
template <class T> struct IsUnorderedMap : std::false_type {};
template <class K, class V, class H, class E, class A>
struct IsUnorderedMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// The container an argument refers to, as a pointer (null when absent).
template <class A>
auto Target(A&& arg) noexcept {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_pointer_v<D>) {
    return arg;
  } else if constexpr (IsSharedPtr<D>::value) {
    return arg.get();
  } else {
    return std::addressof(arg);
  }
}

template <class A> using TargetOf = std::remove_pointer_t<decltype(Target(std::declval<A>()))>;
template <class A> using ContainerOf = std::remove_cv_t<TargetOf<A>>;

[[noreturn]] void ThrowNullReference();
[[noreturn]] void ThrowListEmpty();
[[noreturn]] void ThrowArgument(const char* message, const char* paramName);
[[noreturn]] void ThrowArgumentNull(const char* paramName);

// The container, or a null-reference error when it is absent.
template <class A>
TargetOf<A>& Deref(A&& arg) {
  auto* target = Target(arg);
  if (target == nullptr) ThrowNullReference();
  return *target;
}

// Object references: the elements that have identity.
template <class T>
inline constexpr bool IsObjectRef = std::is_pointer_v<T> || IsSharedPtr<T>::value;

template <class T>
inline constexpr bool CanBeNull = IsObjectRef<T> || IsUniquePtr<T>::value || IsOptional<T>::value ||
                                  std::is_same_v<T, std::any> || std::is_null_pointer_v<T>;

template <class T>
bool IsNull(const T& value) noexcept {
  if constexpr (IsObjectRef<T> || IsUniquePtr<T>::value || std::is_null_pointer_v<T>) {
    return value == nullptr;
  } else if constexpr (IsOptional<T>::value || std::is_same_v<T, std::any>) {
    return !value.has_value();
  } else {
    return false;
  }
}

template <class F>
bool IsNullCallable(const F& f) noexcept {
  if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value) {
    return f == nullptr;
  } else {
    return false;
  }
}

// Calls a caller's function; an empty one is a null-reference error.
template <class F, class... Args>
decltype(auto) Call(F& f, Args&&... args) {
  if (IsNullCallable(f)) ThrowNullReference();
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

template <class Container>
int32_t CountOf(const Container& container) noexcept {
  return static_cast<int32_t>(container.size());
}

// Caller functions may change the list they are handed. Loops over a list that
// call them go by index against the live count, and an index read or written
// after such a call is checked: a list shortened meanwhile is an argument error,
// as the list's own indexer raises it, never a read outside the list.
template <class List>
auto& LiveAt(List& list, std::size_t index) {
  if (index >= list.size()) {
    ThrowArgument("Index was out of range. Must be non-negative and less than the size of the collection.", "index");
  }
  return list[index];
}

// A container that a caller function changed while it was being walked.
[[noreturn]] void ThrowCollectionChanged();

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
      if (std::ranges::size(seq) != count) ThrowCollectionChanged();
    }
  } else {
    for (const auto& element : seq) fn(element);
  }
}

// A map refuses a null key with a null-argument error.
template <class K>
void CheckKey(const K& key) {
  if constexpr (CanBeNull<K>) {
    if (IsNull(key)) ThrowArgumentNull("key");
  }
}

// The map's insert: a key already present is an argument error.
template <class Map, class K, class V>
typename Map::mapped_type& AddNew(Map& map, K&& key, V&& value) {
  CheckKey(key);
  auto [it, inserted] = map.try_emplace(std::forward<K>(key), std::forward<V>(value));
  if (!inserted) ThrowArgument("An item with the same key has already been added.", "key");
  return it->second;
}

// Sorts [first, first + n) by less(a, b) without ever leaving the range and in
// bounded steps, also for a comparison that is not a strict order: every scan
// is fenced by index, every partition shrinks both sides, and recursion depth
// is capped before falling back to heap sort. Not stable.
template <class T, class Less>
void InsertionSort(T* a, std::ptrdiff_t lo, std::ptrdiff_t hi, Less& less) {
  for (std::ptrdiff_t i = lo + 1; i <= hi; ++i) {
    std::ptrdiff_t j = i;
    while (j > lo && less(a[j], a[j - 1])) {
      std::swap(a[j], a[j - 1]);
      --j;
    }
  }
}

template <class T, class Less>
void SiftDown(T* a, std::ptrdiff_t root, std::ptrdiff_t n, Less& less) {
  for (;;) {
    std::ptrdiff_t child = 2 * root + 1;
    if (child >= n) return;
    if (child + 1 < n && less(a[child], a[child + 1])) ++child;
    if (!less(a[root], a[child])) return;
    std::swap(a[root], a[child]);
    root = child;
  }
}

template <class T, class Less>
void HeapSort(T* a, std::ptrdiff_t n, Less& less) {
  for (std::ptrdiff_t i = n / 2 - 1; i >= 0; --i) SiftDown(a, i, n, less);
  for (std::ptrdiff_t end = n - 1; end > 0; --end) {
    std::swap(a[0], a[end]);
    SiftDown(a, 0, end, less);
  }
}

template <class T, class Less>
void IntroSort(T* a, std::ptrdiff_t lo, std::ptrdiff_t hi, int depth, Less& less) {
  while (hi - lo >= 16) {
    if (depth-- == 0) {
      HeapSort(a + lo, hi - lo + 1, less);
      return;
    }
    std::ptrdiff_t mid = lo + (hi - lo) / 2;
    if (less(a[mid], a[lo])) std::swap(a[lo], a[mid]);
    if (less(a[hi], a[lo])) std::swap(a[lo], a[hi]);
    if (less(a[hi], a[mid])) std::swap(a[mid], a[hi]);
    // The pivot waits at hi - 1; the scans below never pass it or lo.
    std::swap(a[mid], a[hi - 1]);
    const T& pivot = a[hi - 1];
    std::ptrdiff_t left = lo;
    std::ptrdiff_t right = hi - 1;
    while (left < right) {
      while (left < hi - 1 && less(a[++left], pivot)) {
      }
      while (right > lo && less(pivot, a[--right])) {
      }
      if (left >= right) break;
      std::swap(a[left], a[right]);
    }
    if (left != hi - 1) std::swap(a[left], a[hi - 1]);
    // Recurse into the smaller side, loop on the larger: both exclude left.
    if (left - lo < hi - left) {
      IntroSort(a, lo, left - 1, depth, less);
      lo = left + 1;
    } else {
      IntroSort(a, left + 1, hi, depth, less);
      hi = left - 1;
    }
  }
  if (hi > lo) InsertionSort(a, lo, hi, less);
}

template <class T, class Compare>
void SortUnstable(std::vector<T>& list, Compare& comparison) {
  if (list.size() < 2) return;
  auto less = [&comparison](const T& x, const T& y) { return Call(comparison, x, y) < 0; };
  int depth = 0;
  for (std::size_t n = list.size(); n > 1; n >>= 1) depth += 2;
  IntroSort(list.data(), 0, static_cast<std::ptrdiff_t>(list.size()) - 1, depth, less);
}

}  // namespace Detail

// A list argument: a std::vector, a pointer to one or a shared_ptr to one.
template <class A>
concept ListArg = Detail::IsVector<Detail::ContainerOf<A>>::value;
// A list argument that may be changed.
template <class A>
concept MutableListArg = ListArg<A> && !std::is_const_v<Detail::TargetOf<A>>;
// The element type of a list argument.
template <ListArg A> using ElementOf = typename Detail::ContainerOf<A>::value_type;

// --- Emptiness -------------------------------------------------------------

// True when the list is absent or has no elements.
template <ListArg L>
bool IsEmpty(L&& list) noexcept {
  auto* target = Detail::Target(list);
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
  auto* target = Detail::Target(list);
  if (target == nullptr || idx < 0 || idx >= Detail::CountOf(*target)) return defVal;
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
  auto* target = Detail::Target(list);
  if (target == nullptr || target->empty()) return ElementOf<L>{};
  idx = std::clamp(idx, 0, Detail::CountOf(*target) - 1);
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
  auto* target = Detail::Target(list);
  if (target == nullptr || target->empty()) return ElementOf<L>{};
  return target->back();
}

// The last element. Raises the general error "List is empty" for an absent or empty list.
template <ListArg L>
decltype(auto) Last(L&& list) {
  auto* target = Detail::Target(list);
  if (target == nullptr || target->empty()) Detail::ThrowListEmpty();
  return target->back();
}

// --- Ranges ----------------------------------------------------------------

// A new list of up to `count` elements from `startIndex` on; empty for an absent
// list or a start at or past the end. Otherwise a negative start or count is an
// argument error.
template <ListArg L>
std::vector<ElementOf<L>> GetRangeSafe(L&& source, int32_t startIndex, int32_t count) {
  auto* target = Detail::Target(source);
  if (target == nullptr || startIndex >= Detail::CountOf(*target)) return {};
  if (startIndex < 0) Detail::ThrowArgument("Non-negative number required.", "startIndex");
  if (count < 0) Detail::ThrowArgument("Non-negative number required.", "count");
  int32_t take = std::min(count, Detail::CountOf(*target) - startIndex);
  auto first = target->begin() + startIndex;
  return std::vector<ElementOf<L>>(first, first + take);
}

// The last `count` elements. For a shared list no longer than `count` the answer is
// that same list object; otherwise a new list. Null-reference error for an absent
// list; a negative count is an argument error.
template <class T, class A>
std::shared_ptr<std::vector<T, A>> GetLastRange(const std::shared_ptr<std::vector<T, A>>& list, int32_t count) {
  auto& target = Detail::Deref(list);
  if (Detail::CountOf(target) <= count) return list;
  if (count < 0) Detail::ThrowArgument("Non-negative number required.", "count");
  return std::make_shared<std::vector<T, A>>(target.end() - count, target.end());
}

// The last `count` elements of a plain list, as a value (C++ values have no
// identity to hand back, so this is always a copy).
template <class T, class A>
std::vector<T, A> GetLastRange(const std::vector<T, A>& list, int32_t count) {
  if (Detail::CountOf(list) <= count) return list;
  if (count < 0) Detail::ThrowArgument("Non-negative number required.", "count");
  return std::vector<T, A>(list.end() - count, list.end());
}

// --- Searching -------------------------------------------------------------

// Index of the first element satisfying `check`, or -1. Null-reference error for an absent list.
template <ListArg L, class Pred>
int32_t IndexOf2(L&& list, Pred&& check) {
  auto& target = Detail::Deref(list);
  for (std::size_t i = 0; i < target.size(); ++i) {
    auto&& element = Detail::ForCall<ElementOf<L>>(target[i]);
    if (Detail::Call(check, element)) return static_cast<int32_t>(i);
  }
  return -1;
}

// Index of the first element that is the very object `val` (identity), or -1;
// a null `val` finds the first null element. Null-reference error for an absent list.
template <ListArg L>
  requires Detail::IsObjectRef<ElementOf<L>>
int32_t FindIndexValue(L&& list, const ElementOf<L>& val) {
  auto& target = Detail::Deref(list);
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] == val) return static_cast<int32_t>(i);
  }
  return -1;
}

// --- Adding ----------------------------------------------------------------

// Appends `val` when `check` is true. With `check` false nothing happens, and an
// absent list is no error; otherwise it is a null-reference error.
template <MutableListArg L>
void AddIf(L&& source, ElementOf<L> val, bool check) {
  if (!check) return;
  Detail::Deref(source).push_back(std::move(val));
}

// Appends `val` unless it is null; a null `val` does nothing even with an absent
// list. Null-reference error for an absent list otherwise.
template <MutableListArg L>
  requires Detail::IsObjectRef<ElementOf<L>>
void AddNotNull(L&& source, ElementOf<L> val) {
  if (val == nullptr) return;
  Detail::Deref(source).push_back(std::move(val));
}

// Appends `val` unless an equal element is there already (the element type's
// default equality, Sys::DefaultEquals). Null-reference error for an absent list.
template <MutableListArg L>
void AddUnique(L&& source, ElementOf<L> val) {
  auto& target = Detail::Deref(source);
  auto equal = [&val](const ElementOf<L>& element) { return Sys::DefaultEquals(element, val); };
  if (std::none_of(target.begin(), target.end(), equal)) target.push_back(std::move(val));
}

// Inserts `item` into a list kept ascending by `comparer(element, item)` (negative,
// zero, positive): after an equal last element, before an equal first one, else
// where a binary search puts it. At most two comparisons for either end. The
// comparer is not called for an empty list. Null-reference error for an absent list.
template <MutableListArg L, class Comparer>
void AddSorted(L&& list, ElementOf<L> item, Comparer&& comparer) {
  auto& target = Detail::Deref(list);
  if (target.empty()) {
    target.push_back(std::move(item));
    return;
  }
  using E = ElementOf<L>;
  auto&& last = Detail::ForCall<E>(target.back());
  if (Detail::Call(comparer, last, item) <= 0) {
    target.push_back(std::move(item));
    return;
  }
  // The comparer may have emptied the list: the first element is read checked.
  auto&& first = Detail::ForCall<E>(Detail::LiveAt(target, 0));
  if (Detail::Call(comparer, first, item) >= 0) {
    target.insert(target.begin(), std::move(item));
    return;
  }
  int32_t lo = 0;
  int32_t hi = Detail::CountOf(target) - 1;
  int32_t at = -1;
  while (lo <= hi) {
    int32_t i = lo + (hi - lo) / 2;
    auto&& element = Detail::ForCall<E>(Detail::LiveAt(target, static_cast<std::size_t>(i)));
    int order = Detail::Call(comparer, element, item);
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
  if (at > Detail::CountOf(target)) Detail::LiveAt(target, static_cast<std::size_t>(at));
  target.insert(target.begin() + at, std::move(item));
}

// Overwrites the first element for which `check(element, val)` is true with `val`,
// or appends `val` when none is. Null-reference error for an absent list.
template <MutableListArg L, class Check>
void ReplaceOrAdd(L&& source, ElementOf<L> val, Check&& check) {
  auto& target = Detail::Deref(source);
  for (std::size_t i = 0; i < target.size(); ++i) {
    auto&& element = Detail::ForCall<ElementOf<L>>(target[i]);
    if (Detail::Call(check, element, std::as_const(val))) {
      Detail::LiveAt(target, i) = std::move(val);
      return;
    }
  }
  target.push_back(std::move(val));
}

// --- Storing ---------------------------------------------------------------

// Stores `val` at `idx`, first growing the list with defaults until it has more
// than `idx` elements. A negative `idx` is an argument error and changes nothing.
// Null-reference error for an absent list.
template <MutableListArg L>
void Set(L&& list, int32_t idx, ElementOf<L> val) {
  auto& target = Detail::Deref(list);
  if (idx < 0) {
    Detail::ThrowArgument("Index was out of range. Must be non-negative and less than the size of the collection.",
                          "idx");
  }
  if (Detail::CountOf(target) <= idx) target.resize(static_cast<std::size_t>(idx) + 1);
  target[static_cast<std::size_t>(idx)] = std::move(val);
}

// Overwrites the first element satisfying `test` with `val`, or appends `val`.
// Null-reference error for an absent list.
template <MutableListArg L, class Test>
  requires std::predicate<Test&, const ElementOf<L>&>
void Set(L&& list, ElementOf<L> val, Test&& test) {
  auto& target = Detail::Deref(list);
  for (std::size_t i = 0; i < target.size(); ++i) {
    auto&& element = Detail::ForCall<ElementOf<L>>(target[i]);
    if (Detail::Call(test, std::as_const(element))) {
      Detail::LiveAt(target, i) = std::move(val);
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
  auto* target = Detail::Target(list);
  if (target == nullptr || count <= 0) return;
  if (setDefaultAll) {
    auto reset = std::min(count, Detail::CountOf(*target));
    std::fill(target->begin(), target->begin() + reset, ElementOf<L>{});
  }
  if (Detail::CountOf(*target) < count) target->resize(static_cast<std::size_t>(count));
}

// --- Removing --------------------------------------------------------------

// Removes the last element: true, or false for an absent or empty list.
template <MutableListArg L>
bool RemoveLast(L&& list) {
  auto* target = Detail::Target(list);
  if (target == nullptr || target->empty()) return false;
  target->pop_back();
  return true;
}

// Removes and answers the first element; the default for an empty list.
// Null-reference error for an absent list.
template <MutableListArg L>
ElementOf<L> GetAndRemoveFirst(L&& list) {
  auto& target = Detail::Deref(list);
  if (target.empty()) return ElementOf<L>{};
  ElementOf<L> first = std::move(target.front());
  target.erase(target.begin());
  return first;
}

// Removes and answers the last element; the default for an absent or empty list.
template <MutableListArg L>
ElementOf<L> GetAndRemoveLast(L&& list) {
  auto* target = Detail::Target(list);
  if (target == nullptr || target->empty()) return ElementOf<L>{};
  ElementOf<L> last = std::move(target->back());
  target->pop_back();
  return last;
}

// Removes and answers the first element. General error "List is empty" for an
// absent or empty list.
template <MutableListArg L>
ElementOf<L> RemoveAndGetFirst(L&& list) {
  if (IsEmpty(list)) Detail::ThrowListEmpty();
  return GetAndRemoveFirst(list);
}

// Removes and answers the last element. General error "List is empty" for an
// absent or empty list.
template <MutableListArg L>
ElementOf<L> RemoveAndGetLast(L&& list) {
  if (IsEmpty(list)) Detail::ThrowListEmpty();
  return GetAndRemoveLast(list);
}

// Removes and answers the first element satisfying `predicate`; the default when
// none does or the list is absent or empty.
template <MutableListArg L, class Pred>
ElementOf<L> FindAndRemove(L&& list, Pred&& predicate) {
  if (IsEmpty(list)) return ElementOf<L>{};
  auto& target = *Detail::Target(list);
  for (std::size_t i = 0; i < target.size(); ++i) {
    auto&& element = Detail::ForCall<ElementOf<L>>(target[i]);
    if (Detail::Call(predicate, std::as_const(element))) {
      ElementOf<L> found = std::move(Detail::LiveAt(target, i));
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
  auto& target = Detail::Deref(source);
  if constexpr (Detail::CanBeNull<ElementOf<L>>) {
    std::size_t w = 0;
    for (std::size_t i = 0; i < target.size(); ++i) {
      if (Detail::IsNull(target[i])) continue;
      if (i != w) target[w] = std::move(target[i]);
      ++w;
    }
    target.erase(target.begin() + static_cast<std::ptrdiff_t>(w), target.end());
  }
}

// --- Lists of 32-bit integers ---------------------------------------------

// Sum in list order, wrapping around on overflow; 0 for an empty list.
// Null-reference error for an absent list.
int32_t Sum(const std::vector<int32_t>* list);
// True when both are absent, or both present with equal elements position by position.
bool ListEquals(const std::vector<int32_t>* a, const std::vector<int32_t>* b);

template <ListArg L>
  requires std::same_as<ElementOf<L>, int32_t> && (!std::is_pointer_v<std::remove_cvref_t<L>>)
int32_t Sum(L&& list) {
  return Sum(static_cast<const std::vector<int32_t>*>(Detail::Target(list)));
}

template <ListArg A, ListArg B>
  requires std::same_as<ElementOf<A>, int32_t> && std::same_as<ElementOf<B>, int32_t> &&
           (!(std::is_pointer_v<std::remove_cvref_t<A>> && std::is_pointer_v<std::remove_cvref_t<B>>))
bool ListEquals(A&& a, B&& b) {
  return ListEquals(static_cast<const std::vector<int32_t>*>(Detail::Target(a)),
                    static_cast<const std::vector<int32_t>*>(Detail::Target(b)));
}

// --- Maps ------------------------------------------------------------------
//
// A map is a std::unordered_map under any hash and key equality (for the core
// library's own, BraskCoreLib::Dictionary). A null key is refused with a
// null-argument error.

template <class A>
concept MapArg = Detail::IsUnorderedMap<Detail::ContainerOf<A>>::value;
template <class A>
concept MutableMapArg = MapArg<A> && !std::is_const_v<Detail::TargetOf<A>>;
template <MapArg A> using KeyOf = typename Detail::ContainerOf<A>::key_type;
template <MapArg A> using MappedOf = typename Detail::ContainerOf<A>::mapped_type;

// The value under `key`, or `def` when the key is absent. Null-reference error
// for an absent map.
template <MapArg M>
MappedOf<M> Get(M&& dic, const KeyOf<M>& key, const MappedOf<M>& def = MappedOf<M>{}) {
  auto& target = Detail::Deref(dic);
  Detail::CheckKey(key);
  auto it = target.find(key);
  return it == target.end() ? def : it->second;
}

// Stores `value` under `key`, overwriting or inserting. Null-reference error for
// an absent map.
template <MutableMapArg M>
void Set(M&& dic, const KeyOf<M>& key, MappedOf<M> value) {
  auto& target = Detail::Deref(dic);
  Detail::CheckKey(key);
  target.insert_or_assign(key, std::move(value));
}

// The value under `key`; when absent, calls `getDef` once and inserts its answer.
// Answers the stored value. An argument error when `getDef` itself stored a value
// under `key`. Null-reference error for an absent map.
template <MutableMapArg M, class GetDef>
MappedOf<M>& TryGetAndAdd(M&& dic, const KeyOf<M>& key, GetDef&& getDef) {
  auto& target = Detail::Deref(dic);
  Detail::CheckKey(key);
  auto it = target.find(key);
  if (it != target.end()) return it->second;
  MappedOf<M> made = Detail::Call(getDef);
  return Detail::AddNew(target, key, std::move(made));
}

// Removes every entry whose value satisfies `predicate`, called once per entry in
// the map's order before anything is removed; a failing predicate leaves the map
// unchanged. Null-argument error "dic" for an absent map; invalid-operation error
// when `predicate` adds or removes entries.
template <MutableMapArg M, class Pred>
void RemoveAll(M&& dic, Pred&& predicate) {
  using Map = Detail::ContainerOf<M>;
  auto matches = BraskCoreLib::ObjPool::ListPool<typename Map::iterator>::Get();
  auto* target = Detail::Target(dic);
  if (target == nullptr) Detail::ThrowArgumentNull("dic");
  auto& found = matches.GetList();
  const std::size_t count = target->size();
  for (auto it = target->begin(); it != target->end(); ++it) {
    auto&& value = Detail::ForCall<MappedOf<M>>(it->second);
    bool matches = Detail::Call(predicate, std::as_const(value));
    if (target->size() != count) Detail::ThrowCollectionChanged();
    if (matches) found.push_back(it);
  }
  // Erasing one entry leaves the iterators to the others valid.
  for (auto it : found) target->erase(it);
}

// --- Copies ----------------------------------------------------------------
//
// The cloning interface: a type takes part when it has a member
// `Sys::Object Clone() const` answering its copy boxed as that same type; for
// pointers and shared_ptrs the pointee's Clone() is asked. Copies go one level
// deep: other values (nested containers included) are taken as they are.

namespace Detail {

template <class U>
concept HasClone = requires(const U& u) {
  { u.Clone() } -> std::same_as<Sys::Object>;
};

template <class T>
concept RefToCloneable =
    IsObjectRef<T> && HasClone<std::remove_cv_t<typename std::pointer_traits<T>::element_type>>;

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

}  // namespace Detail

// A new map under the default key equality (a custom one is not carried over)
// holding each value, or its clone. Null-reference error for an absent map;
// argument error when two keys are equal under the default key equality.
template <MapArg M>
BraskCoreLib::Dictionary<KeyOf<M>, MappedOf<M>> Clone(M&& dic) {
  auto& target = Detail::Deref(dic);
  BraskCoreLib::Dictionary<KeyOf<M>, MappedOf<M>> copy(target.size());
  const std::size_t count = target.size();
  for (const auto& [key, value] : target) {
    auto cloned = Detail::CloneValue(value);
    if (target.size() != count) Detail::ThrowCollectionChanged();
    // Keys distinct under the map's own equality may be equal under the default
    // one; the insert refuses such a key rather than drop a value.
    Detail::AddNew(copy, key, std::move(cloned));
  }
  return copy;
}

// A new list holding each element, or its clone; null for an absent list.
template <ListArg L>
std::shared_ptr<std::vector<ElementOf<L>>> Clone(L&& list) {
  auto* target = Detail::Target(list);
  if (target == nullptr) return nullptr;
  auto copy = std::make_shared<std::vector<ElementOf<L>>>();
  copy->reserve(target->size());
  Detail::ForEachChecked(*target, [&copy](const auto& element) { copy->push_back(Detail::CloneValue(element)); });
  return copy;
}

// --- Sequences -------------------------------------------------------------
//
// A sequence is any range walked once from start to end (a container, a
// Sys::Generator, ...), passed like a container: directly, by pointer or by
// shared_ptr. An untyped sequence is one of Sys::Object.

template <class A>
concept SequenceArg = std::ranges::input_range<Detail::TargetOf<A>>;
template <SequenceArg A> using SequenceElementOf = std::ranges::range_value_t<Detail::TargetOf<A>>;

namespace Detail {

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

}  // namespace Detail

// The number of elements that are not null and satisfy `predicate`; null
// elements are passed over without asking it. Null-reference error for an
// absent sequence; invalid-operation error when `predicate` adds or removes
// elements of an indexed sequence.
template <SequenceArg S, class Pred>
int32_t Count(S&& arr, Pred&& predicate) {
  int32_t count = 0;
  Detail::ForEachChecked(Detail::Deref(arr), [&](const auto& element) {
    if (Detail::IsNull(element)) return;
    auto&& handed = Detail::ForCall<SequenceElementOf<S>>(element);
    if (Detail::Call(predicate, std::as_const(handed))) ++count;
  });
  return count;
}

// The same over an untyped sequence, each element first taken as a T (see TakeAs).
template <class T, SequenceArg S, class Pred>
  requires std::same_as<SequenceElementOf<S>, Sys::Object>
int32_t Count(S&& arr, Pred&& predicate) {
  int32_t count = 0;
  Detail::ForEachChecked(Detail::Deref(arr), [&](const Sys::Object& box) {
    T element = Detail::TakeAs<T>(box);
    if (!Detail::IsNull(element) && Detail::Call(predicate, std::as_const(element))) ++count;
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
  auto* target = Detail::Target(src);
  if (target == nullptr) Detail::ThrowArgumentNull("src");
  if (Detail::IsNullCallable(comparison)) Detail::ThrowArgumentNull("comparison");
  std::vector<SequenceElementOf<S>> sorted;
  for (auto&& element : *target) sorted.push_back(element);
  Detail::SortUnstable(sorted, comparison);
  return sorted;
}

// --- Building lists from untyped entries ----------------------------------

namespace Detail {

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

}  // namespace Detail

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
  for (const Sys::Object& entry : Detail::Deref(args)) {
    bool isNull = !entry.has_value();
    if constexpr (std::is_same_v<T, Sys::Object>) {
      if (!isNull) {
        list.push_back(entry);
        continue;
      }
    } else {
      if (const T* value = std::any_cast<T>(&entry)) {
        isNull = Detail::IsNull(*value);
        if (!isNull) {
          list.push_back(*value);
          continue;
        }
      } else if (Detail::AppendSequenceOf(list, entry)) {
        continue;
      }
    }
    throw Sys::Exception("Invalid type of list<" + Sys::TypeOf<T>()->Name() + "> element " +
                         (isNull ? std::string() : Sys::TextOf(entry, {}, Sys::CultureInfo::CurrentCulture())));
  }
  return list;
}

// --- Conversions -----------------------------------------------------------

// An indexed collection: a vector or a std::array (or any sized random-access range).
template <class A>
concept IndexedArg = std::ranges::random_access_range<Detail::TargetOf<A>> &&
                     std::ranges::sized_range<Detail::TargetOf<A>>;

// A new list of `func` of each element, reading the source by index while the
// index is below its count, read afresh each step. Null-reference error for an
// absent source.
template <IndexedArg C, class Func>
auto ConvertAll(C&& list, Func&& func) {
  auto& target = Detail::Deref(list);
  using Source = Detail::TargetOf<C>;
  using Element = std::ranges::range_value_t<Source>;
  using Handed = decltype(Detail::ForCall<Element>(std::declval<std::ranges::range_reference_t<Source>>()));
  using Out = std::decay_t<std::invoke_result_t<Func&, Handed&>>;
  std::vector<Out> converted;
  converted.reserve(std::ranges::size(target));
  for (std::size_t i = 0; i < std::ranges::size(target); ++i) {
    auto&& element = Detail::ForCall<Element>(target[i]);
    converted.push_back(Detail::Call(func, element));
  }
  return converted;
}

// A new list of `converter` of every element; null for an absent list.
// Invalid-operation error when `converter` adds or removes elements.
template <ListArg L, class Converter>
auto ConvertAllSafe(L&& list, Converter&& converter) {
  using Out = std::decay_t<std::invoke_result_t<Converter&, const ElementOf<L>&>>;
  auto* target = Detail::Target(list);
  if (target == nullptr) return std::shared_ptr<std::vector<Out>>();
  auto converted = std::make_shared<std::vector<Out>>();
  converted->reserve(target->size());
  Detail::ForEachChecked(*target, [&](const auto& element) {
    auto&& handed = Detail::ForCall<ElementOf<L>>(element);
    converted->push_back(Detail::Call(converter, std::as_const(handed)));
  });
  return converted;
}

// A new list of `converter` of every element, null results left out.
// Null-reference error for an absent list; invalid-operation error when
// `converter` adds or removes elements.
template <ListArg L, class Converter>
auto ConvertAllWithoutNull(L&& list, Converter&& converter) {
  using Out = std::decay_t<std::invoke_result_t<Converter&, const ElementOf<L>&>>;
  auto& target = Detail::Deref(list);
  std::vector<Out> converted;
  converted.reserve(target.size());
  Detail::ForEachChecked(target, [&](const auto& element) {
    auto&& handed = Detail::ForCall<ElementOf<L>>(element);
    Out value = Detail::Call(converter, std::as_const(handed));
    if (!Detail::IsNull(value)) converted.push_back(std::move(value));
  });
  return converted;
}

}  // namespace ContainerExtention

// RemoveAll collects into a pooled list.
#include "ObjPool/ListPool.h"

// The selection family (Max, Pick, Shuffle, ...) belongs to the same helpers.
#include "ContainerExtentionSelection.h"
