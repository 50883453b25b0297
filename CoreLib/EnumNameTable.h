// The name table of EnumUtil: lower-case member names to values, filled once
// by a table build and only read afterwards. Open addressing over a power-of-two
// slot array sized for every name up front, so a lookup is one hash and
// usually one probe, with no division.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "StringKeyHash.h"

namespace KettaBattleLib::Detail {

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
  std::pair<const T*, bool> TryAdd(std::string name, T value) {
    std::size_t hash = BraskCoreLib::StringKeyHash{}(name);
    std::size_t i = hash & (slots_.size() - 1);
    for (; slots_[i].entry != 0; i = (i + 1) & (slots_.size() - 1)) {
      const auto& held = entries_[slots_[i].entry - 1];
      if (slots_[i].hash == hash && held.first == name) return {&held.second, false};
    }
    entries_.emplace_back(std::move(name), value);
    slots_[i] = {hash, static_cast<uint32_t>(entries_.size())};
    return {&entries_.back().second, true};
  }

  // The value of `name`, null when the table does not hold it.
  const T* Find(std::string_view name) const {
    std::size_t hash = BraskCoreLib::StringKeyHash{}(name);
    for (std::size_t i = hash & (slots_.size() - 1); slots_[i].entry != 0; i = (i + 1) & (slots_.size() - 1)) {
      const auto& held = entries_[slots_[i].entry - 1];
      if (slots_[i].hash == hash && held.first == name) return &held.second;
    }
    return nullptr;
  }

  // The number of names held.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Slot {
    std::size_t hash = 0;
    uint32_t entry = 0;  // index into entries_ plus one; 0 is an empty slot
  };
  std::vector<Slot> slots_;
  std::vector<std::pair<std::string, T>> entries_;
};

}  // namespace KettaBattleLib::Detail
