// ContainerExtention's map helpers: lookups with a default, stores, get-or-add
// and removing by value. A map is a std::unordered_map under any hash and key
// equality (for the core library's own, BraskCoreLib::Dictionary); a null key is
// refused with a null-argument error.
//
//   BraskCoreLib::Dictionary<std::string, int> hits;
//   ContainerExtention::Set(hits, "a", ContainerExtention::Get(hits, "a") + 1);
#pragma once

#include <cstddef>
#include <utility>

#include "ContainerExtentionArgs.h"
#include "ObjPool/ListPool.h"
#include "Sys/Exception.h"

namespace ContainerExtention {

// The value under `key`, or `def` when the key is absent. Null-reference error
// for an absent map.
template <MapArg M>
MappedOf<M> Get(M&& dic, const KeyOf<M>& key, const MappedOf<M>& def = MappedOf<M>{}) {
  auto& target = detail::Deref(dic);
  detail::CheckKey(key);
  auto it = target.find(key);
  return it == target.end() ? def : it->second;
}

// Stores `value` under `key`, overwriting or inserting. Null-reference error for
// an absent map.
template <MutableMapArg M>
void Set(M&& dic, const KeyOf<M>& key, MappedOf<M> value) {
  auto& target = detail::Deref(dic);
  detail::CheckKey(key);
  target.insert_or_assign(key, std::move(value));
}

// The value under `key`; when absent, calls `getDef` once and inserts its answer.
// Answers the stored value. An argument error when `getDef` itself stored a value
// under `key`. Null-reference error for an absent map.
template <MutableMapArg M, class GetDef>
MappedOf<M>& TryGetAndAdd(M&& dic, const KeyOf<M>& key, GetDef&& getDef) {
  auto& target = detail::Deref(dic);
  detail::CheckKey(key);
  auto it = target.find(key);
  if (it != target.end()) return it->second;
  MappedOf<M> made = detail::Call(getDef);
  return detail::AddNew(target, key, std::move(made));
}

// Removes every entry whose value satisfies `predicate`, called once per entry in
// the map's order before anything is removed; a failing predicate leaves the map
// unchanged. Null-argument error "dic" for an absent map; invalid-operation error
// when `predicate` adds or removes entries.
template <MutableMapArg M, class Pred>
void RemoveAll(M&& dic, Pred&& predicate) {
  using Map = detail::ContainerOf<M>;
  auto pooled = BraskCoreLib::ObjPool::ListPool<typename Map::iterator>::Get();
  auto* target = detail::Target(dic);
  if (target == nullptr) Sys::ThrowArgumentNull("dic");
  auto& found = pooled.GetList();
  const std::size_t count = target->size();
  for (auto it = target->begin(); it != target->end(); ++it) {
    auto&& value = detail::ForCall<MappedOf<M>>(it->second);
    bool remove = detail::Call(predicate, std::as_const(value));
    if (target->size() != count) Sys::ThrowCollectionModified();
    if (remove) found.push_back(it);
  }
  // Erasing one entry leaves the iterators to the others valid.
  for (auto it : found) target->erase(it);
}

}  // namespace ContainerExtention
