// A map that the engine's serializer can store: before serialization the map is copied
// into two parallel arrays (keys, values), and after deserialization it is rebuilt
// from them. The game code derives one class per key and value type:
//
//   class ItemCounts : public SerializableDictionary<int, std::string> {};
//   auto counts = SerializableDictionary<int, std::string>::New<ItemCounts>();
//   counts->dictionary->Set(7, "seven");
//
// The map keeps insertion order, so the arrays (and the files written from them) come
// out the same every time.
#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "SerializableDictionary/InsertionOrderedMap.h"
#include "Sys/Exception.h"
#include "Tovra/ISerializationCallbackReceiver.h"
#include "Tovra/JsonUtility.h"

template <class K, class V>
class SerializableDictionary : public Tovra::ISerializationCallbackReceiver {
 public:
  using Map = InsertionOrderedMap<K, V>;

  // The live map; null until New or a deserialization sets it.
  std::shared_ptr<Map> dictionary;

  // A T with a new, empty map.
  template <class T>
  static std::shared_ptr<T> New() {
    static_assert(std::is_base_of_v<SerializableDictionary, T>, "T derives from this dictionary");
    auto made = std::make_shared<T>();
    made->dictionary = std::make_shared<Map>();
    return made;
  }

  // `keys` and `values` become new arrays of the map's entries in its order. A null map
  // raises Sys::NullReferenceException.
  void OnBeforeSerialize() override {
    if (!dictionary) throw Sys::NullReferenceException();
    auto k = std::make_shared<std::vector<K>>();
    auto v = std::make_shared<std::vector<V>>();
    k->reserve(dictionary->Count());
    v->reserve(dictionary->Count());
    for (const auto& [key, value] : *dictionary) {
      k->push_back(key);
      v->push_back(value);
    }
    keys = std::move(k);
    values = std::move(v);
  }

  // The map becomes keys[i] -> values[i] for every key (a repeated key takes its last
  // value; values beyond the keys are ignored), then `keys` and `values` become null.
  // Null keys raise Sys::NullReferenceException, fewer values than keys (or none)
  // Sys::IndexOutOfRangeException, a null key Sys::ArgumentNullException("key"); each
  // before anything changes.
  void OnAfterDeserialize() override {
    if (!keys) throw Sys::NullReferenceException();
    const std::size_t count = keys->size();
    if (count > 0 && (!values || values->size() < count)) throw Sys::IndexOutOfRangeException();
    auto map = std::make_shared<Map>();
    map->Reserve(count);
    for (std::size_t i = 0; i < count; ++i) map->Set((*keys)[i], (*values)[i]);
    dictionary = std::move(map);
    keys = nullptr;
    values = nullptr;
  }

  // The serialized fields, for the engine's serializer.
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(SerializableDictionary, keys), TOVRA_FIELD(SerializableDictionary, values)};
  }

 protected:
  SerializableDictionary() = default;

 private:
  std::shared_ptr<std::vector<K>> keys;
  std::shared_ptr<std::vector<V>> values;
};
