// A chained accumulator of the CRC-16/ARC checksum (reflected polynomial 0xA001,
// start 0, no final XOR) over bytes, integers and text.
//
//   uint16_t sum = KettaBattleLib::Crc16().Compute(int32_t{7}).Compute("name").Build();
//
// Each Compute feeds its value and answers the accumulator. Build() reads the
// checksum without resetting it; a fresh checksum needs a new accumulator.
// Integers are fed least significant byte first, at the width of their overload:
// pass an int32_t (4 bytes), a uint64_t (8 bytes) or a uint8_t (1 byte); any
// other integer type is refused at compile time, so the width is never a
// silent promotion. A bare nullptr picks the byte-array form (a null-reference
// error); an absent text is passed as a TextArg or an empty std::optional.
//
// The tables are filled at compile time and only read, so threads may checksum
// with accumulators of their own; one accumulator is not guarded.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "StringExtention.h"

namespace KettaBattleLib {

class Crc16 {
 public:
  Crc16() = default;

  // Feeds the bytes in order. Raises Sys::NullReferenceException for a null array.
  Crc16& Compute(const std::vector<uint8_t>* bytes);
  Crc16& Compute(const std::vector<uint8_t>& bytes) { return Compute(&bytes); }
  // The 4 bytes of val, least significant first.
  Crc16& Compute(int32_t val);
  // The 8 bytes of val, least significant first.
  Crc16& Compute(uint64_t val);
  // One byte.
  Crc16& Compute(uint8_t val);
  // The UTF-8 bytes of the text; an absent or empty text feeds nothing.
  Crc16& Compute(StringExtention::TextArg val);
  // Other integer widths must be named (see above).
  template <std::integral T>
    requires(!std::same_as<T, int32_t> && !std::same_as<T, uint64_t> && !std::same_as<T, uint8_t>)
  Crc16& Compute(T val) = delete;

  // The checksum so far (0 for a new accumulator).
  uint16_t Build() const { return crc; }

 private:
  static constexpr uint16_t polynomial = 40961;

  void Feed(const uint8_t* bytes, std::size_t count);
  void Feed(uint8_t b);

  uint16_t crc = 0;
};

}  // namespace KettaBattleLib
