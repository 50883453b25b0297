// A dense array with one slot per distinct number among an enumeration's values,
// indexed by the number:
//
//   BraskCoreLib::ArrayByEnum<Element, std::shared_ptr<std::vector<int>>> hits(
//       [] { return std::make_shared<std::vector<int>>(); });
//   hits.GetValue(static_cast<int32_t>(Element::Fire))->push_back(3);
//   for (const auto& list : hits) ...           // slots in value order
//
// Slots follow value order (KettaBattleLib::EnumUtil<TEnum>::GetValues): members
// that share a number share a slot, so for members 0, 1 and -1 the slots are 0 for
// 0, 1 for 1 and 2 for -1. The slot table is made once per pair of types, on first
// use; a value that does not fit a signed 32-bit number makes that use raise
// Sys::OverflowException ("Value was either too large or too small for an Int32.").
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "EnumUtil.h"
#include "Sys/Exception.h"
#include "Sys/Object.h"

namespace BraskCoreLib {

template <class TEnum, class TValue>
  requires std::is_enum_v<TEnum>
class ArrayByEnum {
 public:
  using Factory = Sys::Func<TValue>;

  // A walk over the slots in the managed iterator shape. It reads each slot when it
  // reaches it (changes of slots during a walk are not detected), and the array must
  // outlive it.
  class Enumerator {
   public:
    explicit Enumerator(const ArrayByEnum& array) : _array(&array) {}
    // When a slot is left, reads it into Current and answers true; otherwise sets
    // Current to TValue's default and answers false.
    bool MoveNext() {
      if (_index < Slots().Count) {
        _current = _array->_values[static_cast<std::size_t>(_index)];
        ++_index;
        return true;
      }
      _current = TValue{};
      return false;
    }
    const TValue& Current() const { return _current; }
    // Starts again at slot 0; Current keeps its value until the next MoveNext.
    void Reset() { _index = 0; }
    void Dispose() {}

   private:
    const ArrayByEnum* _array;
    int32_t _index = 0;
    TValue _current{};
  };

  // Range-for over one walk of an Enumerator.
  class Iterator {
   public:
    using value_type = TValue;
    using difference_type = std::ptrdiff_t;
    explicit Iterator(const ArrayByEnum& array) : walk_(array) { more_ = walk_.MoveNext(); }
    const TValue& operator*() const { return walk_.Current(); }
    Iterator& operator++() {
      more_ = walk_.MoveNext();
      return *this;
    }
    void operator++(int) { ++*this; }
    struct Sentinel {};
    bool operator==(Sentinel) const { return !more_; }

   private:
    Enumerator walk_;
    bool more_;
  };

  // Every slot holds TValue's default (null for shared pointers); with a factory,
  // InitValues(factory) fills them.
  explicit ArrayByEnum(const Factory& factory = nullptr) : _values(static_cast<std::size_t>(Slots().Count)) {
    if (factory) InitValues(factory);
  }

  // Calls `factory` once per slot, from slot 0 up, storing each result in its slot.
  // A null factory raises NullReferenceException.
  void InitValues(const Factory& factory) {
    for (std::size_t i = 0; i < _values.size(); ++i) _values[i] = Sys::Invoke(factory);
  }

  // The number of slots.
  int32_t Length() const { return Slots().Count; }

  // The slot of the number `key`. Raises KeyNotFoundException for a number no member has.
  TValue GetValue(int32_t key) const { return _values[static_cast<std::size_t>(ToIdx(key))]; }
  void SetValue(int32_t key, TValue value) { _values[static_cast<std::size_t>(ToIdx(key))] = std::move(value); }

  Enumerator GetEnumerator() const { return Enumerator(*this); }
  Iterator begin() const { return Iterator(*this); }
  typename Iterator::Sentinel end() const { return {}; }

 private:
  struct SlotTable {
    std::unordered_map<int32_t, int32_t> IdxTable;
    int32_t Count = 0;
  };

  static const SlotTable& Slots() {
    static const SlotTable table = MakeSlots();
    return table;
  }

  static SlotTable MakeSlots() {
    SlotTable table;
    for (TEnum value : KettaBattleLib::EnumUtil<TEnum>::GetValues()) {
      auto number = static_cast<std::underlying_type_t<TEnum>>(value);
      if (!std::in_range<int32_t>(number))
        throw Sys::OverflowException("Value was either too large or too small for an Int32.");
      if (table.IdxTable.try_emplace(static_cast<int32_t>(number), table.Count).second) ++table.Count;
    }
    return table;
  }

  static int32_t ToIdx(int32_t value) {
    const auto& idx = Slots().IdxTable;
    auto it = idx.find(value);
    if (it == idx.end())
      throw Sys::KeyNotFoundException("The given key '" + std::to_string(value) +
                                      "' was not present in the dictionary.");
    return it->second;
  }

  std::vector<TValue> _values;
};

}  // namespace BraskCoreLib
