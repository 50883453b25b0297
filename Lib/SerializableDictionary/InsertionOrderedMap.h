// A map that walks its entries in the order they were first added, so what is written
// from it (a scene, an asset) comes out the same every time. Keys compare and hash by
// the runtime's default equality; a null key is refused.
//
//   InsertionOrderedMap<int, std::string> m;
//   m.Set(2, "b");
//   m.Set(1, "a");
//   for (const auto& [key, value] : m) { ... }   // 2 first, then 1
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ContainerAccess.h"
#include "Sys/Equality.h"
#include "Sys/Exception.h"

template <class K, class V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  std::size_t Count() const { return entries_.size(); }
  // Room for `count` entries without growing.
  void Reserve(std::size_t count) {
    entries_.reserve(count);
    index_.reserve(count);
  }

  // Stores `value` under `key`: a new key goes last, a known one keeps its place.
  // A null key raises Sys::ArgumentNullException("key").
  void Set(const K& key, V value) {
    ContainerAccess::CheckKey(key);
    auto [it, inserted] = index_.try_emplace(key, entries_.size());
    if (inserted) entries_.emplace_back(key, std::move(value));
    else entries_[it->second].second = std::move(value);
  }
  // Adds a new key last; a known key raises Sys::ArgumentException("An item with the same
  // key has already been added.", "key") and changes nothing.
  void Add(const K& key, V value) {
    ContainerAccess::CheckKey(key);
    if (index_.count(key)) Sys::ThrowDuplicateKey();
    Set(key, std::move(value));
  }
  // Removes the key; the others keep their order. False when it was not there.
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, position] : index_)
      if (position > at) --position;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
  // The value under `key`; an unknown key raises Sys::KeyNotFoundException.
  const V& At(const K& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw Sys::KeyNotFoundException();
    return entries_[it->second].second;
  }
  // The value under `key` into `value`; false, leaving it as it was, for an unknown key.
  bool TryGetValue(const K& key, V& value) const {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    value = entries_[it->second].second;
    return true;
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t, Sys::DefaultHasher<K>, Sys::DefaultEqualTo<K>> index_;
};
