// The member names of one enum descriptor hashed for the enum parse: each name as
// written, and each name case-folded the way an ordinal comparison without regard
// to case folds it, to the number of the first member in declaration order that
// carries it. Open addressing over a power-of-two slot array at most half full,
// so a lookup is one hash of the text and usually one probe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Sys/Type.h"

namespace Sys::detail {

class EnumNameIndex {
 public:
  explicit EnumNameIndex(const std::vector<EnumMember>& members);

  // The number of the member named `name` (compared ordinally, without regard to
  // case when `ignoreCase`), null when no member carries that name.
  const int64_t* Find(std::string_view name, bool ignoreCase) const;

 private:
  class Table {
   public:
    explicit Table(std::size_t count);
    // Adds `key` unless the table holds it already (the first one stays).
    void Add(std::string_view key, uint64_t hash, int64_t number);
    const int64_t* Find(std::string_view key, uint64_t hash) const;

   private:
    std::size_t SlotOf(std::string_view key, uint64_t hash) const;
    struct Slot {
      uint64_t hash = 0;
      uint32_t entry = 0;  // index into entries_ plus one; 0 is an empty slot
    };
    std::vector<Slot> slots_;
    std::vector<std::pair<std::string, int64_t>> entries_;
  };
  Table exact_;
  Table folded_;
};

}  // namespace Sys::detail
