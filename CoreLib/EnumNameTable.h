// The name table of EnumUtil: lower-case member names to values, filled once
// by a table build and only read afterwards. Open addressing over a power-of-two
// slot array sized for every name up front, so a lookup is one hash and
// usually one probe, with no division. Keys come hashed (EnumNameKey.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "EnumNameKey.h"

namespace KettaBattleLib::detail {

template <class T>
class EnumNameTable {
 public:
  // Room for `count` names (at most half the slots in use).
  explicit EnumNameTable(std::size_t count) {
    std::size_t slots = 2;
    while (slots < count * 2) slots *= 2;
    slots_.resize(slots);
    entries_.reserve(count);
  }

  // Adds `name` with `value` unless the table holds it; answers the value held
  // for it and whether it was added. At most `count` names may be added.
  std::pair<const T*, bool> TryAdd(const NameKey& name, T value) {
    std::size_t i = SlotOf(name);
    if (slots_[i].entry != 0) return {&entries_[slots_[i].entry - 1].second, false};
    entries_.emplace_back(std::string(name.text), value);
    slots_[i] = {name.hash, static_cast<uint32_t>(entries_.size())};
    return {&entries_.back().second, true};
  }

  // The value of `name`, null when the table does not hold it.
  const T* Find(const NameKey& name) const {
    std::size_t i = SlotOf(name);
    return slots_[i].entry == 0 ? nullptr : &entries_[slots_[i].entry - 1].second;
  }

  // The number of names held.
  std::size_t size() const { return entries_.size(); }

 private:
  // The slot that holds `name`, or the empty slot where it would go.
  std::size_t SlotOf(const NameKey& name) const {
    std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(name.hash) & mask;
    for (; slots_[i].entry != 0; i = (i + 1) & mask)
      if (slots_[i].hash == name.hash && entries_[slots_[i].entry - 1].first == name.text) break;
    return i;
  }

  struct Slot {
    uint64_t hash = 0;
    uint32_t entry = 0;  // index into entries_ plus one; 0 is an empty slot
  };
  std::vector<Slot> slots_;
  std::vector<std::pair<std::string, T>> entries_;
};

}  // namespace KettaBattleLib::detail
