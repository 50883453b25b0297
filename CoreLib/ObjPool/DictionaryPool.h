// Pooled maps: one process-wide pool per key and value type (main thread only:
// there is no lock), handed out through the scoped handle DictionaryPooled, which
// gives its map back once, when it is disposed or destroyed.
//
//   auto seen = BraskCoreLib::ObjPool::DictionaryPool<std::string, int>::Get();
//   seen.Add("hp", 3);
//
// A handle moves but does not copy (see PooledHandle).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "ContainerAccess.h"
#include "Dictionary.h"
#include "ObjPool/ObjectPoolInternal.h"
#include "ObjPool/PooledHandle.h"
#include "Sys/Exception.h"

namespace BraskCoreLib::ObjPool {

template <class TKey, class TValue>
class DictionaryPooled;

template <class TKey, class TValue>
class DictionaryPool {
 public:
  using Map = BraskCoreLib::Dictionary<TKey, TValue>;

  DictionaryPool() = delete;

  // A map from the pool (a new one when it is empty), in a handle.
  static DictionaryPooled<TKey, TValue> Get() { return DictionaryPooled<TKey, TValue>(_poolInternal().Get()); }

  // Empties the map and keeps it for reuse. A null map is a null-reference error.
  static void Release(std::shared_ptr<Map> toRelease) {
    if (toRelease == nullptr) throw Sys::NullReferenceException();
    toRelease->clear();
    _poolInternal().Release(std::move(toRelease));
  }

 private:
  static ObjectPoolInternal<Map>& _poolInternal() {
    static auto* pool = new ObjectPoolInternal<Map>();
    return *pool;
  }
};

template <class TKey, class TValue>
class DictionaryPooled : public PooledHandle<BraskCoreLib::Dictionary<TKey, TValue>, DictionaryPool<TKey, TValue>> {
  using Base = PooledHandle<BraskCoreLib::Dictionary<TKey, TValue>, DictionaryPool<TKey, TValue>>;

 public:
  using Map = BraskCoreLib::Dictionary<TKey, TValue>;

  // DictionaryPooled() holds nothing; disposing it does nothing.
  using Base::Base;

  // The operations below forward to the map; on a disposed or empty-made handle
  // they are a null-reference error.

  // The map itself.
  Map& GetDictionary() const { return this->Held(); }
  int32_t Count() const { return ContainerAccess::CountOf(GetDictionary()); }
  // Adds the entry; a key already present is an argument error.
  void Add(TKey key, TValue val) { ContainerAccess::AddNew(GetDictionary(), std::move(key), std::move(val)); }
  // Whether the key is present; a null key is a null-argument error, as for Add.
  bool ContainsKey(const TKey& key) const {
    const Map& map = GetDictionary();
    ContainerAccess::CheckKey(key);
    return map.contains(key);
  }
};

}  // namespace BraskCoreLib::ObjPool
